#pragma once
// Plausibility warnings: values the calculation accepts but no engineer means, mostly unit
// slips (a diameter in millimetres, a flow per second in a project per hour). They are
// found beside the calculation and change nothing of it: results, messages, report and
// files stay as they are. Each warning is worked out from the inputs and the project's
// basics alone, so it holds whether or not the network was calculated since.

#include "model/plausibilityranges.h"
#include "model/project.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace calc {

struct Plausibility {
    enum class Rule { Velocity, Millimetres, Laminar, Perimeter, ZeroLength, ZeroFlow };
    Rule rule = Rule::Velocity;
    qint16 strang = 0;
    qint16 section = 0;
    QString field; // the field's name as the records name it ("Dia", "Vv")
    double value = 0;
    QString reason; // German, numbers in the locale asked for
};

// Section n (1..50) of strang s (1..120), whatever it holds.
QList<Plausibility> sectionWarnings(const Project& p, const PlausibilityRanges& ranges, int s,
                                    int n, const QLocale& locale = QLocale());
// The sections 1..Nts of strang s; none when the strang is not in use.
QList<Plausibility> strangWarnings(const Project& p, const PlausibilityRanges& ranges, int s,
                                   const QLocale& locale = QLocale());
// Every strang in use.
QList<Plausibility> projectWarnings(const Project& p, const PlausibilityRanges& ranges,
                                    const QLocale& locale = QLocale());

// One line of `kalvex check`: strang, section, field, value (with a point) and reason,
// separated by tabs.
QString plausibilityLine(const Plausibility& w);

} // namespace calc
