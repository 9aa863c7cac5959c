#pragma once
// Recovery copies: while a project has unsaved changes, a copy of it (the project file,
// written whole) waits in the user's data folder, in "Wiederherstellung". A program that
// ends without saving (killed, the machine switched off) leaves it there, and the next
// start offers it. Each project has its own copy, named by its full path; a project
// without a file has one per program run. Beside each copy a small text names the
// project's file and the program that wrote it.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class Session;

// The folder of the copies: the session's, or the user's data folder.
QString recoveryFolder(const Session& s);

struct RecoveryCopy {
    QString copyPath; // the copy, a project file
    QString infoPath; // the text beside it
    QString original; // the project's file; empty for a project that had none
    QString name;     // the project's name (Obco) when it was written
    qint64 pid = 0;   // the program that wrote it
    QString host;
    QDateTime written;
};

// The copies in the folder that no running program keeps (their writer has ended), newest
// first.
QList<RecoveryCopy> leftCopies(const Session& s);
// The left copy of the project file at path, if there is one.
std::optional<RecoveryCopy> leftCopyOf(const Session& s, const QString& path);
void removeCopy(const RecoveryCopy& copy);

// Reads the copy into the cleared session as the unsaved state of its project: the
// project then belongs to its original file again and counts as changed. False when the
// copy cannot be read (reported as any project file is).
bool restoreCopy(Session& s, const RecoveryCopy& copy);

// Keeps the recovery copy of the session's project: a while after the last change (never
// on the keystroke path), the copy is written when the project has unsaved changes.
class RecoveryKeeper : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDefaultDelay = 25000; // ms: a copy follows a change within 30 s

    explicit RecoveryKeeper(Session& s, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    void setDelay(int ms) { timer_.setInterval(ms); }
    bool pending() const { return timer_.isActive(); }
    // The copy this program keeps now, or empty.
    QString copyPath() const { return copy_; }
    // The project was saved, or the user gave up its changes: the copy goes.
    void discard();
    // Writes the copy now (when the project has unsaved changes). True when one is there.
    bool writeNow();

  public Q_SLOTS:
    // The project changed: (re)starts the wait before the copy is written.
    void projectChanged();

  private:
    QString keyOf() const;

    Session& s;
    QTimer timer_;
    QString copy_;   // written by this program
    QString runKey_; // the name of a copy of a project without a file, for this run
};
