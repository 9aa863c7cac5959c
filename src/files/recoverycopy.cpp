#include "recoverycopy.h"

#include "projectfile.h"
#include "projectguard.h"
#include "recordio.h"

#include "model/session.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

const QString kInfoSuffix = QStringLiteral(".info");

bool alive(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

std::optional<RecoveryCopy> readInfo(const QString& infoPath) {
    QFile f(infoPath);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = QString::fromUtf8(f.read(64 * 1024)).split(u'\n');
    RecoveryCopy c;
    c.infoPath = infoPath;
    c.copyPath = infoPath.chopped(kInfoSuffix.size()) + QStringLiteral(".kx");
    c.original = lines.value(0);
    c.name = lines.value(1);
    c.pid = lines.value(2).toLongLong();
    c.host = lines.value(3);
    c.written = QDateTime::fromString(lines.value(4), Qt::ISODate);
    if (!QFileInfo(c.copyPath).isFile()) return std::nullopt;
    return c;
}

bool kept(const RecoveryCopy& c) {
    // A copy of this very program, or of a program that still runs on this machine; one
    // of another machine (a shared home folder) is left to that machine.
    if (c.host != hostName()) return true;
    return c.pid == QCoreApplication::applicationPid() || alive(c.pid);
}

} // namespace

QString recoveryFolder(const Session& s) {
    if (!s.recoveryDir.isEmpty()) return s.recoveryDir;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Kalvex-53/Wiederherstellung");
}

QList<RecoveryCopy> leftCopies(const Session& s) {
    QList<RecoveryCopy> out;
    const QDir dir(recoveryFolder(s));
    for (const QString& name : dir.entryList({u'*' + kInfoSuffix}, QDir::Files)) {
        const auto c = readInfo(dir.filePath(name));
        if (c && !kept(*c)) out << *c;
    }
    std::sort(out.begin(), out.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.written > b.written; });
    return out;
}

std::optional<RecoveryCopy> leftCopyOf(const Session& s, const QString& path) {
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const RecoveryCopy& c : leftCopies(s))
        if (!c.original.isEmpty() && QFileInfo(c.original).absoluteFilePath() == wanted) return c;
    return std::nullopt;
}

void removeCopy(const RecoveryCopy& copy) {
    QFile::remove(copy.copyPath);
    QFile::remove(copy.infoPath);
}

bool restoreCopy(Session& s, const RecoveryCopy& copy) {
    ClearProject(s);
    if (!ReadProject(s, copy.copyPath)) {
        ClearProject(s);
        return false;
    }
    s.SavePath = copy.original;
    s.Obco = copy.original.isEmpty() ? copy.name : ProjectName(copy.original);
    // Saving checks the project's file as it is now: changed since the copy, it asks.
    s.fileStamp = copy.original.isEmpty() ? FileStamp{} : stampOf(copy.original);
    s.history.markUnsaved();
    return true;
}

RecoveryKeeper::RecoveryKeeper(Session& session, QObject* parent) : QObject(parent), s(session) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDefaultDelay);
    connect(&timer_, &QTimer::timeout, this, [this] { writeNow(); });
    runKey_ = QStringLiteral("ohne-Datei-%1-%2")
                  .arg(QCoreApplication::applicationPid())
                  .arg(QDateTime::currentMSecsSinceEpoch());
}

RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::projectChanged() {
    // A wait already running takes this change with it: edits one after the other never
    // put the copy off beyond its delay.
    if (!timer_.isActive()) timer_.start();
}

QString RecoveryKeeper::keyOf() const {
    if (s.SavePath.isEmpty()) return runKey_;
    // The full path names the project: projects of the same name in different folders
    // never share a copy.
    const QString full = QFileInfo(s.SavePath).absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString name = ProjectName(full);
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_') c = u'_';
    return name.left(40) + u'-' + QString::fromLatin1(hash);
}

bool RecoveryKeeper::writeNow() {
    timer_.stop();
    if (!s.Changed) return !copy_.isEmpty();
    const QDir dir(recoveryFolder(s));
    if (!dir.mkpath(QStringLiteral("."))) return false;
    const QString key = keyOf();
    const QString copy = dir.filePath(key + QStringLiteral(".kx"));
    const QString info = dir.filePath(key + kInfoSuffix);
    // The project moved to another file (Speichern unter): its old copy goes.
    if (!copy_.isEmpty() && copy_ != copy) discard();
    try {
        saveProjectCopy(s, copy);
    } catch (const FileFailure&) {
        return false; // tried again after the next change; the work itself is untouched
    }
    const QString text =
        (s.SavePath.isEmpty() ? QString() : QFileInfo(s.SavePath).absoluteFilePath()) + u'\n' +
        s.Obco + u'\n' + QString::number(QCoreApplication::applicationPid()) + u'\n' + hostName() +
        u'\n' + QDateTime::currentDateTime().toString(Qt::ISODate) + u'\n';
    QSaveFile f(info);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        QFile::remove(copy);
        return false;
    }
    copy_ = copy;
    return true;
}

void RecoveryKeeper::discard() {
    timer_.stop();
    if (copy_.isEmpty()) return;
    QFile::remove(copy_);
    QFile::remove(copy_.chopped(3) + kInfoSuffix);
    copy_.clear();
}
