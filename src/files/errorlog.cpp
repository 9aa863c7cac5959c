#include "errorlog.h"

#include "cp1252.h"
#include "model/session.h"

#include <QFile>

void LogError(Session& s, const QString& tag, const QString& message) {
    const QString title = QStringLiteral("Kalvex");
    if (s.notify) s.notify(title, message);
    const QDateTime now = s.clock();
    const QString line = tag + message + QStringLiteral("  ") + s.Ptitel + u' ' + s.Obco + u' ' +
                         now.toString(QStringLiteral("d.M.yy hh:mm")) + QStringLiteral("\r\n");
    QFile log(s.programFile(QStringLiteral("Fehlerp.txt")));
    const QByteArray bytes = encodeCp1252(line);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write(bytes) != bytes.size() ||
        !log.flush()) {
        if (s.notify) s.notify(title, QStringLiteral("Fehler beim Speichern der Fehlerdatei"));
    }
}
