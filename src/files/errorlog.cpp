/*
 * Shows an error to the user and appends it, with its tag, the project title, the project name and
 * the time, as one CR LF line in Windows-1252 to the log in the program folder. Two helpers either
 * write control characters as \xHH or drop them.
 */
#include "errorlog.h"

#include "cp1252.h"
#include "model/session.h"

#include <QFile>

QString withoutControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control) out += c;
    return out;
}

QString visibleControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

void LogError(Session& s, const QString& tag, const QString& rawMessage) {
    const QString title = QStringLiteral("Kalvex");
    const QString message = visibleControls(rawMessage);
    if (s.notify) s.notify(title, message);
    const QDateTime now = s.clock();
    // Escaping the whole line again also covers the project title and name, which may come from a
    // file; the CR LF is added afterwards so that it stays a real line end.
    const QString line = visibleControls(tag + message + QStringLiteral("  ") + s.Ptitel + u' ' +
                                         s.Obco + u' ' + now.toString(QStringLiteral("d.M.yy hh:mm"))) +
                         QStringLiteral("\r\n");
    QFile log(s.programFile(QStringLiteral("Fehlerp.txt")));
    const QByteArray bytes = encodeCp1252(line);
    // A failing open, a short write or a failing flush only tells the user; nothing is thrown.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write(bytes) != bytes.size() ||
        !log.flush()) {
        if (s.notify) s.notify(title, QStringLiteral("Fehler beim Speichern der Fehlerdatei"));
    }
}
