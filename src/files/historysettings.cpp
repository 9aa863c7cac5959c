/*
 * Reads the number of undo steps from the settings file in the program folder. It falls back to
 * the default both when the file is absent and after reporting a refused file.
 */
#include "historysettings.h"

#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"
#include "settingslines.h"

#include <QFileInfo>

int loadHistorySteps(Session& s) {
    const QString path = s.programFile(kHistorySettingsFile);
    // A dangling symbolic link counts as present, so it is reported rather than passed over
    // silently.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return kDefaultHistorySteps;
    try {
        RecordReader in = settingsReader(path);
        const int steps = settingsRecord(in, 1).i();
        // Only blank text may follow the one number.
        if (!in.restIsBlank()) throw FileFailure{QStringLiteral("mehr als eine Zeile")};
        if (steps < 10 || steps > 30000)
            throw FileFailure{
                QStringLiteral("die Zahl der Schritte muss von 10 bis 30000 reichen")};
        return steps;
    } catch (const FileFailure& f) {
        LogError(s, QStringLiteral("Select/Load-"),
                 QStringLiteral("Fehler beim Oeffnen von ") + path + QStringLiteral(": ") +
                     f.description);
    }
    return kDefaultHistorySteps;
}
