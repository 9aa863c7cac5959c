#include "wholefile.h"

#include "recordio.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

QString saveFailureText(const QString& path, const QString& description) {
    return QStringLiteral("Fehler beim Speichern von ") + QFileInfo(path).absoluteFilePath() +
           QStringLiteral(": ") + description;
}

QString saveWholeFile(const QString& path, const QByteArray& bytes) {
    if (const QString why = outputTargetProblem(path); !why.isEmpty())
        return saveFailureText(path, why);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return saveFailureText(path, fileErrorText(file, errno));
    // flush() first: the save file's commit does not notice when its buffer cannot be
    // written out, and would put a cut file in place.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        const QString why = fileErrorText(file, errno);
        file.cancelWriting();
        return saveFailureText(path, why);
    }
    return {};
}
