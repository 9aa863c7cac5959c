#pragma once
// Nothing saved over a change made by someone else: the file as it was read or saved
// (its stamp), and the lock of a project that a running program has open.

#include <QDateTime>
#include <QString>
#include <optional>

struct FileStamp;

// The stamp of the file at path as it is now; size -1 when there is no file.
FileStamp stampOf(const QString& path);
// The stamp of bytes just written to path.
FileStamp stampOf(const QString& path, const QByteArray& bytes);

// How the file at stamp.path differs from the stamp, if it does.
struct DiskChange {
    bool gone = false;  // the file is no longer there
    QDateTime modified; // when it was changed, as the system says
};
std::optional<DiskChange> changeSince(const FileStamp& stamp);

// The German sentence that tells the user of the change.
QString diskChangeText(const QString& path, const DiskChange& change);

// Who holds a project: a running program, on this machine or another.
struct LockHolder {
    qint64 pid = 0;
    QString host;
    QString user;
    QDateTime since;
};

// The lock file of a project: hidden beside it, ".NAME.kx.lock".
QString lockPathOf(const QString& projectPath);

// The holder of the project's lock, unless that is this process or nobody. A lock left by
// a program that ended without removing it (same machine, its process gone) is stale: it
// is removed and counts as none. A lock of another machine cannot be checked and holds.
std::optional<LockHolder> lockHolder(const QString& projectPath);

// The German sentence "... ist geöffnet von ...".
QString lockHolderText(const QString& projectPath, const LockHolder& holder);

// The lock this program holds on its open project. Taking one releases the one before.
class ProjectLock {
  public:
    ProjectLock() = default;
    ~ProjectLock() { release(); }
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // Takes the lock of the project; false when another program holds it (or the folder
    // takes no file): the project is then open without a lock.
    bool take(const QString& projectPath);
    void release();
    QString project() const { return project_; }

  private:
    QString project_;
    QString lockFile_;
};

// This machine's name, as the lock files write it.
QString hostName();
