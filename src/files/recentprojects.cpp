/*
 * Keeps the recent-projects list as absolute, cleaned paths. Loading drops blank lines and repeats
 * and stops at kRecentCount entries, withRecentProject puts a path first, and saving writes one
 * path per line with CRLF endings.
 */
#include "recentprojects.h"

#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString cleanPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QStringList loadRecentProjects(const QString& file) {
    QFile in(file);
    // A list of eight paths is small; anything much larger is no list of ours.
    if (!in.open(QIODevice::ReadOnly) || in.size() > 64 * 1024) return {};
    QStringList out;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (QString line : lines) {
        // trimmed() also removes the "\r" of the CRLF endings that saveRecentProjects writes.
        line = line.trimmed();
        if (line.isEmpty()) continue;
        const QString path = cleanPath(line);
        if (!out.contains(path)) out << path;
        if (out.size() == kRecentCount) break;
    }
    return out;
}

// Entries that differ from the cleaned path keep their own form, and the loop stops once
// kRecentCount entries are in. A full list of eight that lacks the path therefore loses its oldest
// entry.
QStringList withRecentProject(const QStringList& list, const QString& path) {
    const QString clean = cleanPath(path);
    QStringList out{clean};
    for (const QString& p : list) {
        if (out.size() == kRecentCount) break;
        if (cleanPath(p) != clean) out << p;
    }
    return out;
}

bool saveRecentProjects(const QString& file, const QStringList& list) {
    QByteArray bytes;
    for (const QString& p : list) bytes += p.toUtf8() + "\r\n";
    return saveWholeFile(file, bytes).isEmpty();
}
