/*
 * Parses the plausibility file into rows of FluidRange. Each row is checked for seven items,
 * values that are finite and not negative, v max above v min, a positive largest size, and
 * strictly falling density. parse drops the default rows first so that only the file's rows hold,
 * and it refuses a file without any. loadPlausibilityRanges stores the result in the session, and
 * on any failure puts the defaults back instead of keeping the ranges it held before.
 */
#include "plausibilityfile.h"

#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"
#include "settingslines.h"

#include <QFileInfo>
#include <cmath>

namespace {

[[noreturn]] void badRow(int line, const QString& why) {
    throw FileFailure{QStringLiteral("Zeile %1: %2").arg(line).arg(why)};
}

PlausibilityRanges parse(RecordReader& in) {
    PlausibilityRanges read;
    read.rows.clear();
    while (!in.atEnd()) {
        const QString text = in.line();
        const int number = in.lineNumber();
        if (text.trimmed().isEmpty() || text.trimmed().startsWith(u'\'')) continue;
        // The raw line is checked against seven items before any item is read, so a line with the
        // wrong count is refused with its own reason.
        if (const QString why = itemCountProblem(text, 7); !why.isEmpty()) badRow(number, why);
        Record r(text, number);
        FluidRange row;
        row.name = r.t();
        row.rhoFrom = r.f();
        row.vMin = r.f();
        row.vMax = r.f();
        row.sizeMax = r.f();
        row.laminarDh = r.f();
        row.source = r.t();
        // NaN and infinity are refused here along with negative values; zero is allowed.
        for (float v : {row.rhoFrom, row.vMin, row.vMax, row.sizeMax, row.laminarDh})
            if (!std::isfinite(v) || v < 0)
                badRow(number, QStringLiteral("Werte müssen 0 oder größer sein"));
        // Equal speeds are refused too, e.g. v min 2 and v max 2.
        if (!(row.vMax > row.vMin))
            badRow(number, QStringLiteral("v max muss größer als v min sein"));
        if (!(row.sizeMax > 0))
            badRow(number, QStringLiteral("die größte Abmessung muss größer als 0 sein"));
        // A row that could never hold is a slip in the file, not a choice.
        if (!read.rows.empty() && row.rhoFrom >= read.rows.back().rhoFrom)
            badRow(number, QStringLiteral("die Dichten müssen von Zeile zu Zeile fallen"));
        read.rows.push_back(row);
    }
    if (read.rows.empty()) throw FileFailure{QStringLiteral("keine Zeile mit Werten")};
    return read;
}

} // namespace

PlausibilityRanges parsePlausibilityRanges(const QString& content) {
    RecordReader in(content);
    return parse(in);
}

void loadPlausibilityRanges(Session& s) {
    const QString path = s.programFile(kPlausibilityFile);
    // A dangling symbolic link counts as present, so it is reported rather than ignored.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return;
    try {
        RecordReader in = settingsReader(path);
        s.plausibility = parse(in);
    } catch (const FileFailure& f) {
        // The session is assigned only when parse returns, so without this reset a failing file
        // would leave the earlier ranges in place.
        s.plausibility = PlausibilityRanges{};
        LogError(s, QStringLiteral("Plausi/Load-"),
                 QStringLiteral("Fehler beim Oeffnen von ") + path + QStringLiteral(": ") +
                     f.description);
    }
}
