#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef KALVEX_DATA_FROM_BIN
#define KALVEX_DATA_FROM_BIN "../share/kalvex-53"
#endif

namespace {

bool holdsSettings(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(kSettingsFileName)).isFile();
}

// The program's own files: settings, tables, lists, help texts and pictures, valve files.
// Not the error log, which belongs to whoever wrote it, and not the executable.
bool isProgramFile(const QFileInfo& file) {
    const QString suffix = file.suffix().toLower();
    if (suffix != u"txt" && suffix != u"hlp" && suffix != u"bmp") return false;
    return file.fileName().compare(QStringLiteral("Fehlerp.txt"), Qt::CaseInsensitive) != 0;
}

} // namespace

ProgramFolderChoice chooseProgramFolder(const ProgramFolderPlaces& places) {
    if (holdsSettings(places.exeDir)) {
        if (places.exeDirWritable) return {places.exeDir, {}};
        // A portable copy on a read-only medium: the user works on copies of its files.
        return {places.userFolder, places.exeDir};
    }
    if (holdsSettings(places.installedData)) return {places.userFolder, places.installedData};
    // Nothing to start from: the load step reports the missing files where they belong.
    return {places.exeDir, {}};
}

QString prepareProgramFolder(const ProgramFolderChoice& choice) {
    if (choice.seedFrom.isEmpty()) return choice.folder;
    const QDir target(choice.folder);
    if (!QDir().mkpath(choice.folder)) return choice.seedFrom;
    const QDir source(choice.seedFrom);
    const QFileInfoList files = source.entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo& file : files) {
        if (!isProgramFile(file)) continue;
        const QString copy = target.filePath(file.fileName());
        if (QFileInfo::exists(copy)) continue;
        // The installed files are read-only for the user; the copies are the user's own.
        if (QFile::copy(file.filePath(), copy))
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
    }
    // Without its settings the folder is no use; the installed files still are.
    if (!holdsSettings(choice.folder)) return choice.seedFrom;
    return choice.folder;
}

ProgramFolderPlaces runningProgramPlaces() {
    ProgramFolderPlaces places;
    places.exeDir = QCoreApplication::applicationDirPath();
    places.exeDirWritable = QFileInfo(places.exeDir).isWritable();
    places.installedData =
        QDir::cleanPath(QDir(places.exeDir).filePath(QStringLiteral(KALVEX_DATA_FROM_BIN)));
    places.userFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                            .filePath(kUserFolderName);
    return places;
}

QString programFolder() {
    return prepareProgramFolder(chooseProgramFolder(runningProgramPlaces()));
}
