#include "sizingsettings.h"

#include "cp1252.h"
#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"
#include "settingslines.h"

#include <QFileInfo>
#include <cmath>

SizingSettings loadSizingSettings(Session& s) {
    const QString path = s.programFile(kSizingSettingsFile);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return {};
    try {
        RecordReader in = settingsReader(path);
        SizingSettings read;
        Record limits = settingsRecord(in, 2);
        read.Rmax = limits.f();
        read.vmax = limits.f();
        if (!in.restIsBlank()) read.series = settingsRecord(in, 1).t();
        if (!in.restIsBlank())
            throw FileFailure{QStringLiteral("mehr Zeilen als die zwei erwarteten")};
        if (!(read.Rmax > 0) || !(read.vmax > 0) || !std::isfinite(read.Rmax) ||
            !std::isfinite(read.vmax))
            throw FileFailure{QStringLiteral("R max und v max müssen größer als 0 sein")};
        return read;
    } catch (const FileFailure& f) {
        LogError(s, QStringLiteral("Dimension/Load-"),
                 QStringLiteral("Fehler beim Oeffnen von ") + path + QStringLiteral(": ") +
                     f.description);
    }
    return {};
}

bool saveSizingSettings(Session& s, const SizingSettings& settings) {
    const QString path = s.programFile(kSizingSettingsFile);
    try {
        RecordWriter out;
        out.rec(float(settings.Rmax), float(settings.vmax));
        out.rec(settings.series);
        if (const QString why = cp1252Problem(out.bytes()); !why.isEmpty()) throw FileFailure{why};
        out.save(path);
        return true;
    } catch (const FileFailure& f) {
        LogError(s, QStringLiteral("Dimension/Save-"),
                 QStringLiteral("Fehler beim Speichern von ") + path + QStringLiteral(": ") +
                     f.description);
    }
    return false;
}
