#include "sizingsettings.h"

#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"

#include <QFileInfo>
#include <cmath>

SizingSettings loadSizingSettings(Session& s) {
    const QString path = s.programFile(kSizingSettingsFile);
    if (!QFileInfo::exists(path)) return {};
    try {
        RecordReader in = RecordReader::fromFile(path);
        SizingSettings read;
        Record limits = in.record();
        read.Rmax = limits.f();
        read.vmax = limits.f();
        if (!in.atEnd()) read.series = in.record().t();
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
        out.save(path);
        return true;
    } catch (const FileFailure& f) {
        LogError(s, QStringLiteral("Dimension/Save-"),
                 QStringLiteral("Fehler beim Speichern von ") + path + QStringLiteral(": ") +
                     f.description);
    }
    return false;
}
