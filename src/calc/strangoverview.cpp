/*
 * Finds the highest strang in use, gives duplicate names among reference strangs an apostrophe
 * suffix, and builds the overview's header and fixed-width list lines. ListStraenge calls
 * strangListLine for each strang, and each line reads the totals in slot 0 plus the first
 * section's flow. makeReferenceNamesUnique edits the project's names in place and returns the
 * strangs whose names could not grow.
 */
#include "strangoverview.h"

#include "files/numtext.h"
#include "limits.h"
#include "model/project.h"

#include <vector>

namespace calc {

qint16 findLastStrang(const Project& p) {
    for (int i = kStrangs; i >= 1; --i)
        if (p.strang[i].inUse()) return static_cast<qint16>(i);
    return 0;
}

QList<qint16> makeReferenceNamesUnique(Project& p, qint16 lastStrang) {
    // Clamping keeps any lastStrang inside the strang array; a strang that names itself as
    // reference is not counted.
    const int last = std::clamp<int>(lastStrang, 0, kStrangs);
    std::vector<bool> isReference(last + 1, false);
    for (int j = 1; j <= last; ++j) {
        const int r = p.strang[j].Stref;
        if (r >= 1 && r <= last && r != j) isReference[r] = true;
    }
    QList<qint16> tooLong;
    for (int i = 1; i <= last; ++i) {
        if (!isReference[i]) continue;
        // Names change as the loop runs, so with Nord in strangs 1, 2 and 3, pass i=1 makes both
        // later ones Nord', then pass i=2 makes strang 3 Nord''.
        for (int j = i + 1; j <= last; ++j) {
            if (!isReference[j] || p.strang[j].Rbez != p.strang[i].Rbez) continue;
            // A name already kRbezLength long stays unchanged and is listed once, however many
            // matches it has.
            if (p.strang[j].Rbez.size() < kRbezLength)
                p.strang[j].Rbez += u'\'';
            else if (!tooLong.contains(j))
                tooLong << static_cast<qint16>(j);
        }
    }
    return tooLong;
}

QString tooLongNameText(qint16 strang) {
    return QStringLiteral(" Zu lange Strang-Bez, in Strang ") + QString::number(strang) +
           QStringLiteral(".  ");
}

QString overviewHeading(qint16 Tim) {
    return Tim == 0 ? QStringLiteral("S    Strang-Bezeichnung                Sref     Punkte       "
                                     "L[m]    V[m3]   V'1[m3/s]   dp[Pa]")
                    : QStringLiteral("S    Strang-Bezeichnung                Sref     Punkte       "
                                     "L[m]    V[m3]   V'1[m3/h]   dp[Pa]");
}

namespace {

// Cut or filled with blanks to exactly w characters.
QString fit(const QString& text, int w) {
    return text.left(w).leftJustified(w, u' ');
}

} // namespace

QString strangListLine(const Project& p, int i) {
    const Strang& st = p.strang[i];
    QString line = NumText(float(i), 3, 0) + QStringLiteral("   ") + fit(st.Rbez, 35);
    if (!st.inUse()) return line;
    line += st.Stref == 0 ? QStringLiteral("   ") : NumText(float(st.Stref), 3, 0);
    line += QStringLiteral("    ");
    const Section& total = st.sec[0];
    // With Nts clamped to 0, both point columns show the start point sec[0].Pte.
    const int nts = std::clamp<int>(st.Nts, 0, kSections);
    line += fit(total.Pte, 4) + u'-' + fit(st.sec[nts].Pte, 4);
    line += NumText(total.Lang, 9, 1);
    line += NumText(total.Vol, 9, 3);
    line += QStringLiteral("  ");
    const float flow = st.sec[1].Vp;
    // Vp is per second, so the hour unit multiplies by 3600: 0.01 becomes 36.000.
    line += p.Tim == 0 ? NumText(flow, 8, 5) : NumText(float(double(flow) * 3600), 8, 3);
    line += NumText(total.Dp, 10, 0);
    if (!total.Ok) line += QStringLiteral("   -");
    return line;
}

QStringList ListStraenge(const Project& p, qint16 lastStrang) {
    QStringList lines;
    // lastStrang 0 still lists strang 1; the count never exceeds kStrangs.
    const int last = std::min(kStrangs, std::max<int>(lastStrang, 0) + 1);
    for (int i = 1; i <= last; ++i) lines << strangListLine(p, i);
    return lines;
}

} // namespace calc
