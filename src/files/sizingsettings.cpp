/*
 * Loads and saves the sizing settings file. Loading fills a copy of the defaults line by line, R
 * max and v max first, then the optional series and the later groups in a fixed order; any
 * FileFailure is logged and the defaults come back whole, never a file taken in part. Saving
 * writes the same lines in the same order, so a saved file reads back in.
 */
#include "sizingsettings.h"

#include "cp1252.h"
#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"
#include "settingslines.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

namespace {

// Kept as 32-bit numbers in the file: a limit beyond them would be written as what it is not.
bool positive(double v) {
    // The comparisons are false for NaN, which is therefore refused too; 1e39 passes v > 0 but not
    // the float limit.
    return v > 0 && v <= std::numeric_limits<float>::max();
}

// Lines 3 and on, each read whole or not at all.
void readLaterLines(RecordReader& in, SizingSettings& read) {
    // The file may end, or hold only blank lines, after any group; the groups not reached keep
    // their defaults.
    if (in.restIsBlank()) return;
    Record gas = settingsRecord(in, 4);
    read.gasRmax = gas.f();
    read.gasVmax = gas.f();
    read.gasRmaxBranch = gas.f();
    read.gasVmaxBranch = gas.f();
    for (double v : {read.gasRmax, read.gasVmax, read.gasRmaxBranch, read.gasVmaxBranch})
        if (!positive(v))
            throw FileFailure{QStringLiteral("R max und v max müssen größer als 0 sein")};
    if (in.restIsBlank()) return;
    read.gasSeries = settingsRecord(in, 1).t();
    if (in.restIsBlank()) return;
    Record duct = settingsRecord(in, 2);
    read.aspectMax = duct.f();
    read.fixedHeight = duct.f();
    // Written as !(x >= 1) so that NaN fails the check as well.
    if (!(read.aspectMax >= 1) || !std::isfinite(read.aspectMax) || !(read.fixedHeight >= 0) ||
        !std::isfinite(read.fixedHeight))
        throw FileFailure{QStringLiteral("Seitenverhältnis ab 1, feste Höhe ab 0")};
    if (in.restIsBlank()) return;
    Record valve = settingsRecord(in, 3);
    read.valveMinLiquid = valve.f();
    read.valveMinGas = valve.f();
    read.useAvailable = valve.b();
    if (!(read.valveMinLiquid >= 0) || !(read.valveMinGas >= 0) ||
        !std::isfinite(read.valveMinLiquid) || !std::isfinite(read.valveMinGas))
        throw FileFailure{QStringLiteral("der Rest für das Ventil muss 0 oder größer sein")};
    // Every further line is a roughness pair, name then value, until only blank lines remain.
    while (!in.restIsBlank()) {
        Record r = settingsRecord(in, 2);
        const QString name = r.t();
        const double k = r.f();
        if (!(k >= 0) || !std::isfinite(k))
            throw FileFailure{QStringLiteral("die Rauigkeit muss 0 oder größer sein")};
        read.setRoughness(name, k);
    }
}

} // namespace

SizingSettings loadSizingSettings(Session& s, const SizingSettings& defaults) {
    const QString path = s.programFile(kSizingSettingsFile);
    // A missing file means the defaults, without an error; a link that leads nowhere does not
    // exist for QFileInfo::exists but is passed on, so settingsReader refuses it and the refusal
    // is logged.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return defaults;
    try {
        RecordReader in = settingsReader(path);
        SizingSettings read = defaults;
        Record limits = settingsRecord(in, 2);
        read.Rmax = limits.f();
        read.vmax = limits.f();
        if (!in.restIsBlank()) read.series = settingsRecord(in, 1).t();
        if (!positive(read.Rmax) || !positive(read.vmax))
            throw FileFailure{QStringLiteral("R max und v max müssen größer als 0 sein")};
        readLaterLines(in, read);
        return read;
    } catch (const FileFailure& f) {
        LogError(s, QStringLiteral("Dimension/Load-"),
                 QStringLiteral("Fehler beim Oeffnen von ") + path + QStringLiteral(": ") +
                     f.description);
    }
    return defaults;
}

bool saveSizingSettings(Session& s, const SizingSettings& settings) {
    const QString path = s.programFile(kSizingSettingsFile);
    try {
        RecordWriter out;
        // Stored as floats: positive() on reading keeps every loaded limit within float range.
        out.rec(float(settings.Rmax), float(settings.vmax));
        out.rec(settings.series);
        out.rec(float(settings.gasRmax), float(settings.gasVmax), float(settings.gasRmaxBranch),
                float(settings.gasVmaxBranch));
        out.rec(settings.gasSeries);
        out.rec(float(settings.aspectMax), float(settings.fixedHeight));
        out.rec(float(settings.valveMinLiquid), float(settings.valveMinGas), settings.useAvailable);
        for (const auto& r : settings.roughness) out.rec(r.first, float(r.second));
        // The same check settingsReader applies, so a file the next load would refuse for its
        // bytes is not written.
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
