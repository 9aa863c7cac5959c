/*
 * Guards an open project against changes made by others. A FileStamp records the size,
 * modification time and SHA-256 of the file as it was read or written, and changeSince compares
 * the disk against that stamp by content. A hidden lock file beside the project names the holding
 * process by pid, host, user and start time. lockHolder reports any other holder and clears locks
 * left by a process on this machine that has ended. ProjectLock::take writes this process's lock,
 * and release removes it only while it still names this process.
 */
#include "projectguard.h"

#include "model/session.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// An empty result stands for a file that could not be opened or read.
QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return h.result();
}

bool processAlive(qint64 pid) {
    if (pid <= 0) return false;
    // Signal 0 sends nothing and only probes for the process; EPERM means it exists under another
    // user, so it counts as alive.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString userName() {
    const QString u = qEnvironmentVariable("USER");
    return u.isEmpty() ? qEnvironmentVariable("LOGNAME") : u;
}

// Lines come in the order take writes them: pid, host, user, ISO time. A missing or malformed line
// gives pid 0, empty text or an invalid time instead of failing, and only a file that cannot be
// opened gives nullopt.
std::optional<LockHolder> readLock(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = QString::fromUtf8(f.read(4096)).split(u'\n');
    LockHolder h;
    h.pid = lines.value(0).trimmed().toLongLong();
    h.host = lines.value(1).trimmed();
    h.user = lines.value(2).trimmed();
    h.since = QDateTime::fromString(lines.value(3).trimmed(), Qt::ISODate);
    return h;
}

// Only a lock from this machine can be checked; pid 0 from an unreadable first line counts as
// dead, so such a lock is stale.
bool stale(const LockHolder& h) {
    return h.host == hostName() && !processAlive(h.pid);
}

} // namespace

QString hostName() {
    return QSysInfo::machineHostName();
}

FileStamp stampOf(const QString& path) {
    FileStamp st;
    st.path = path;
    const QFileInfo info(path);
    // Without a regular file the stamp keeps its default size, which the header gives as -1, so
    // changeSince has nothing to compare.
    if (!info.isFile()) return st;
    st.size = info.size();
    st.modified = info.lastModified();
    st.hash = hashOf(path);
    return st;
}

FileStamp stampOf(const QString& path, const QByteArray& bytes) {
    FileStamp st;
    st.path = path;
    const QFileInfo info(path);
    st.size = bytes.size();
    // Size and hash come from the bytes themselves, so the file just written need not be read
    // again; only the time is taken from disk.
    st.modified = info.lastModified();
    st.hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return st;
}

std::optional<DiskChange> changeSince(const FileStamp& stamp) {
    if (stamp.path.isEmpty() || stamp.size < 0) return std::nullopt;
    const QFileInfo info(stamp.path);
    // A missing file is reported as gone, with no time.
    if (!info.exists()) return DiskChange{true, {}};
    // The content decides: a file written again with the same bytes is no change, and one
    // changed within the same second with the same size is.
    if (info.size() == stamp.size && hashOf(stamp.path) == stamp.hash) return std::nullopt;
    return DiskChange{false, info.lastModified()};
}

QString diskChangeText(const QString& path, const DiskChange& change) {
    if (change.gone)
        return QStringLiteral("Die Datei %1 ist seit dem Öffnen gelöscht oder umbenannt worden.")
            .arg(path);
    return QStringLiteral("Die Datei %1 ist seit dem Öffnen geändert worden, am %2 um %3 Uhr "
                          "(von einem anderen Programm oder Fenster).")
        .arg(path, change.modified.toString(QStringLiteral("dd.MM.yyyy")),
             change.modified.toString(QStringLiteral("hh:mm:ss")));
}

// For "/p/Anlage.kx" this gives "/p/.Anlage.kx.lock", in the project's absolute folder.
QString lockPathOf(const QString& projectPath) {
    const QFileInfo info(projectPath);
    return info.absoluteDir().filePath(u'.' + info.fileName() + QStringLiteral(".lock"));
}

std::optional<LockHolder> lockHolder(const QString& projectPath) {
    const QString file = lockPathOf(projectPath);
    if (!QFileInfo::exists(file)) return std::nullopt;
    const auto h = readLock(file);
    if (!h) return std::nullopt;
    if (stale(*h)) {
        QFile::remove(file);
        return std::nullopt;
    }
    // This process's own lock counts as no holder, so opening the same project again is not
    // blocked.
    if (h->host == hostName() && h->pid == QCoreApplication::applicationPid()) return std::nullopt;
    return h;
}

QString lockHolderText(const QString& projectPath, const LockHolder& h) {
    return QStringLiteral("Das Projekt %1 ist in einem anderen Kalvex-Fenster geöffnet (Prozess "
                          "%2 auf %3%4, seit %5).")
        .arg(projectPath, QString::number(h.pid), h.host.isEmpty() ? QStringLiteral("?") : h.host,
             h.user.isEmpty() ? QString() : QStringLiteral(", Benutzer ") + h.user,
             h.since.isValid() ? h.since.toString(QStringLiteral("dd.MM.yyyy hh:mm"))
                               : QStringLiteral("?"));
}

bool ProjectLock::take(const QString& projectPath) {
    const QString path = QFileInfo(projectPath).absoluteFilePath();
    // Taking the lock that is already held keeps it as it is, without rewriting the file.
    if (path == project_ && !lockFile_.isEmpty()) return true;
    release();
    const QString file = lockPathOf(path);
    // Another holder makes take fail before any file is touched; this process's own earlier lock
    // gives nullopt here and is taken over below.
    if (lockHolder(path)) return false; // a stale one is gone after this
    QFile f(file);
    // Created only when no other program created it first.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Our own lock from before (the same project opened again) is taken over.
        const auto h = readLock(file);
        if (!h || h->pid != QCoreApplication::applicationPid() || h->host != hostName())
            return false;
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    }
    const QByteArray content =
        QString(QString::number(QCoreApplication::applicationPid()) + u'\n' + hostName() + u'\n' +
                userName() + u'\n' + QDateTime::currentDateTime().toString(Qt::ISODate) + u'\n')
            .toUtf8();
    // A lock that could not be written whole is removed, so no partial lock file is left for
    // readLock to misread.
    if (f.write(content) != content.size() || !f.flush()) {
        f.close();
        QFile::remove(file);
        return false;
    }
    // Set only on success, because release uses lockFile_ to decide whether there is anything to
    // remove.
    project_ = path;
    lockFile_ = file;
    return true;
}

void ProjectLock::release() {
    if (lockFile_.isEmpty()) return;
    // Only our own: another program may have taken over a lock we lost.
    if (const auto h = readLock(lockFile_);
        h && h->pid == QCoreApplication::applicationPid() && h->host == hostName())
        QFile::remove(lockFile_);
    // Cleared even when the file no longer names this process, so the object holds nothing
    // afterwards.
    lockFile_.clear();
    project_.clear();
}
