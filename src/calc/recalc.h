#pragma once
// Recalculating a whole project outside the windows: the headless "calc" command, tests and
// the making of example projects (build the inputs, recalcNetwork, SaveProject).

#include "networkcalc.h"

#include <QList>
#include <QString>
#include <QStringList>

class Session;

namespace calc {

// One message line as a calculation left it.
struct CalcMessage {
    qint16 strang = 0;  // 0: the network calculation's own line
    qint16 section = 0; // 0: the strang's own lines
    bool error = true;  // error line (lblMeld) or warning line (lblMelo)
    QString caption;

    bool operator==(const CalcMessage&) const = default;
};

// Runs the network calculation twice, as the strang overview does after a structural change
// (a side strang numbered below its reference takes the reference's totals of the run
// before), and returns the non-empty message lines of the second run in calculation order:
// by strang, each section then the strang itself, the error line before the warning line,
// the network's own line last.
QList<CalcMessage> recalcNetwork(Session& ss, RunOptions options = {});

// The overview as text: the header for the project's time unit, one list line per strang,
// then one line per message: strang, section, E or W and the caption, tab-separated.
QStringList calcReport(const Session& ss, const QList<CalcMessage>& messages);

} // namespace calc
