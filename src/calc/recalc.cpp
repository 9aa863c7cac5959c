/*
 * Recalculates a whole session's network and turns its message lines into report text.
 * recalcNetwork runs the network calculation twice and gathers the message blocks through the
 * observer of the second run; calcReport puts the overview heading and the strang list before
 * those lines.
 */
#include "recalc.h"

#include "model/session.h"
#include "networkcalc.h"
#include "strangoverview.h"

namespace calc {

namespace {

void collect(QList<CalcMessage>& out, qint16 strang, qint16 section, const LevelMessages& m) {
    if (!m.meld.caption.isEmpty()) out.append({strang, section, true, m.meld.caption});
    if (!m.melo.caption.isEmpty()) out.append({strang, section, false, m.melo.caption});
}

} // namespace

QList<CalcMessage> recalcNetwork(Session& ss, RunOptions options) {
    // This run's messages are discarded; it only gives side strangs numbered below their reference
    // that reference's totals before the second run.
    calcNetworkObserved(ss, CalcObserver(), options);
    QList<CalcMessage> out;
    calcNetworkObserved(
        ss,
        [&](qint16 strang, qint16 section) {
            collect(out, strang, section,
                    section == 0 ? ss.messages.strang
                                 : static_cast<LevelMessages&>(ss.messages.section));
        },
        options);
    collect(out, 0, 0, ss.messages.network);
    return out;
}

QStringList calcReport(const Session& ss, const QList<CalcMessage>& messages) {
    QStringList lines;
    lines << overviewHeading(ss.project.Tim);
    lines << ListStraenge(ss.project, ss.LastStrang);
    for (const CalcMessage& m : messages)
        lines << QString::number(m.strang) + u'\t' + QString::number(m.section) + u'\t' +
                     (m.error ? u'E' : u'W') + u'\t' + m.caption;
    return lines;
}

} // namespace calc
