/*
 * Checks a section's entered data for slips that still let the calculation run: no flow, a size
 * over the fluid range's maximum, a perimeter shorter than a circle's, zero length, a velocity
 * outside the usual band and laminar flow where it is unlikely. SectionCheck collects the findings
 * for one section. sectionWarnings runs it, and strangWarnings and projectWarnings gather those
 * lists over sections and strangs. Velocity, Dh and Re come from flowsAndCrossSection on a copy,
 * so the project is never changed.
 */
#include "plausibility.h"

#include "calcfailure.h"
#include "flows.h"
#include "friction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calc {

namespace {

using Rule = Plausibility::Rule;

// A perimeter typed with the circle's value rounded down in its third digit is no slip.
constexpr double kPerimeterTolerance = 0.001;

// Holds references to the project and locale, so it lives only within one sectionWarnings call;
// range is null when no fluid range matches the density, and then the size, velocity and laminar
// checks are skipped.
struct SectionCheck {
    const Project& p;
    const FluidRange* range;
    const QLocale& locale;
    int s, n;
    QList<Plausibility> found;

    QString num(double v, int decimals) const { return locale.toString(v, 'f', decimals); }
    // Enough decimals to show a small value as what it is.
    QString num(double v) const {
        const double a = std::fabs(v);
        // Decimals shrink with size: 150 shows 0, 2.5 shows 2, 0.05 shows 3 and 0.004 shows 6, so
        // a tiny value never prints as zero.
        return num(v, a >= 100 ? 0 : a >= 1 ? 2 : a >= 0.01 ? 3 : 6);
    }

    void warn(Rule rule, const char* field, double value, const QString& reason) {
        found.push_back({rule, qint16(s), qint16(n), QString::fromLatin1(field), value, reason});
    }

    void run(const Section& given) {
        // Flow counts as missing only when both the mass flow and the volume flow are zero.
        if (given.Mpin == 0 && given.Vpin == 0)
            warn(Rule::ZeroFlow, "Mpin", 0, QStringLiteral("kein Durchfluss eingegeben"));
        if (range) dimensions(given);
        if (given.RK == 2 && given.Aka > 0 && given.Uka > 0) perimeter(given);

        // Velocity and flow as the calculation finds them, on a copy.
        Section x = given;
        // An error reported through the callback or thrown as CalcFailure both stop the checks
        // below, since x then holds no usable flow values.
        bool failed = false;
        try {
            flowsAndCrossSection(p, x, [&failed](const QString&) { failed = true; });
        } catch (const CalcFailure&) {
            failed = true; // the calculation reports that itself
        }
        if (failed) return;
        if (given.Lang == 0 && x.Dh > 0)
            warn(Rule::ZeroLength, "Lang", 0,
                 QStringLiteral("Länge 0 bei einem Querschnitt mit Dh %1 m").arg(num(x.Dh)));
        // The negated comparisons also reject NaN, so v is judged only with a positive area,
        // density and viscosity.
        if (!range || !(x.Aa > 0) || !(p.Rhof > 0) || !(p.Etaf > 0)) return;
        if (x.Vv < range->vMin || x.Vv > range->vMax)
            warn(Rule::Velocity, "Vv", x.Vv,
                 QStringLiteral("v %1 m/s %2 des Üblichen für %3 (%4 bis %5 m/s): Durchfluss "
                                "oder Maß in der falschen Einheit?")
                     .arg(num(x.Vv),
                          x.Vv < range->vMin ? QStringLiteral("unterhalb")
                                             : QStringLiteral("oberhalb"),
                          range->name, num(range->vMin), num(range->vMax)));
        // Laminar flow is flagged only from the range's laminarDh upward, where a small duct would
        // plausibly be laminar.
        if (x.Dh >= range->laminarDh && x.Re > 0 && x.Ks > 0 && laminar(x))
            warn(Rule::Laminar, "Re", x.Re,
                 QStringLiteral("laminar bei Re %1 und Dh %2 m, für %3 unwahrscheinlich: "
                                "Durchfluss, Maß oder Zähigkeit prüfen")
                     .arg(num(x.Re, 0), num(x.Dh), range->name));
    }

    static bool laminar(const Section& x) {
        try {
            return frictionFactor(x.Re, x.Ks, x.Dh).Flow == u"Laminar";
        } catch (const CalcFailure&) {
            return false; // the calculation reports that itself
        }
    }

    void dimension(const char* field, const QString& label, float value) {
        // Only an upper bound is checked: a value over sizeMax metres suggests it was typed in
        // millimetres.
        if (value > range->sizeMax)
            warn(Rule::Millimetres, field, value,
                 QStringLiteral("%1 %2 m größer als %3 m: in Millimetern eingegeben?")
                     .arg(label, num(value), num(range->sizeMax)));
    }

    void dimensions(const Section& x) {
        if (x.RK == 0) dimension("Dia", QStringLiteral("D"), x.Dia);
        if (x.RK == 1) {
            dimension("A1", QStringLiteral("a"), x.A1);
            dimension("A2", QStringLiteral("b"), x.A2);
        }
    }

    // No shape of a given area has a shorter perimeter than the circle: U >= 2 sqrt(pi A).
    void perimeter(const Section& x) {
        // Example: A = 1 m2 gives a circle of 3.545 m; the limit is 0.999 of that, 3.5415 m, so U
        // 3.54 warns and U 3.545 does not.
        const double circle = 2 * std::sqrt(std::numbers::pi * x.Aka);
        if (x.Uka < circle * (1 - kPerimeterTolerance))
            warn(Rule::Perimeter, "Uka", x.Uka,
                 QStringLiteral("U %1 m kleiner als der Umfang %2 m eines Kreises mit A %3 m2: "
                                "unmöglich")
                     .arg(num(x.Uka), num(circle, 3), num(x.Aka)));
    }
};

} // namespace

QList<Plausibility> sectionWarnings(const Project& p, const PlausibilityRanges& ranges, int s,
                                    int n, const QLocale& locale) {
    // Strangs and sections are numbered from 1; indices outside the tables give no findings.
    if (s < 1 || s > kStrangs || n < 1 || n > kSections) return {};
    SectionCheck check{p, ranges.forDensity(p.Rhof), locale, s, n, {}};
    check.run(p.strang[s].sec[n]);
    return check.found;
}

QList<Plausibility> strangWarnings(const Project& p, const PlausibilityRanges& ranges, int s,
                                   const QLocale& locale) {
    if (s < 1 || s > kStrangs || !p.strang[s].inUse()) return {};
    QList<Plausibility> all;
    // Nts is clamped so a negative or oversized count neither loops wrongly nor reads past the
    // section table.
    const int count = std::clamp<int>(p.strang[s].Nts, 0, kSections);
    for (int n = 1; n <= count; ++n) all += sectionWarnings(p, ranges, s, n, locale);
    return all;
}

QList<Plausibility> projectWarnings(const Project& p, const PlausibilityRanges& ranges,
                                    const QLocale& locale) {
    QList<Plausibility> all;
    for (int s = 1; s <= kStrangs; ++s) all += strangWarnings(p, ranges, s, locale);
    return all;
}

QString plausibilityLine(const Plausibility& w) {
    // Strang, section, field, value with up to 7 significant digits, and reason, separated by
    // tabs.
    return QStringLiteral("%1\t%2\t%3\t%4\t%5")
        .arg(w.strang)
        .arg(w.section)
        .arg(w.field, QString::number(w.value, 'g', 7), w.reason);
}

} // namespace calc
