#include "wholefile.h"

#include "recordio.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

QString saveFailureText(const QString& path, const QString& description) {
    return QStringLiteral("Fehler beim Speichern von ") + QFileInfo(path).absoluteFilePath() +
           QStringLiteral(": ") + description;
}

QString writeFailureDescription(const QFileDevice& file, int systemError) {
    switch (systemError) {
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case ENOSPC:
        return QStringLiteral("kein Speicherplatz auf dem Datenträger");
    case EDQUOT:
        return QStringLiteral("Speicherkontingent überschritten");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    default:
        return fileErrorText(file);
    }
}

QString saveWholeFile(const QString& path, const QByteArray& bytes) {
    if (const QString why = outputTargetProblem(path); !why.isEmpty())
        return saveFailureText(path, why);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return saveFailureText(path, fileErrorText(file));
    // flush() first: the save file's commit does not notice when its buffer cannot be
    // written out, and would put a cut file in place.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        const QString why = writeFailureDescription(file, errno);
        file.cancelWriting();
        return saveFailureText(path, why);
    }
    return {};
}
