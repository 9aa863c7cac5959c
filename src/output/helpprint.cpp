#include "helpprint.h"

#include "model/project.h"
#include "ui/printsurface.h"

void printHelpText(PrintSurface& out, const Settings& st, const HelpLines& lines,
                   const QString& Ptitel, const QDate& today) {
    const int L = st.Rand[1] + 1;
    const double h = st.Fosi[0] / 60.0;
    const auto fewerThan = [&](int n) { return out.y() > st.Pglen - n * h; };
    const auto topMargin = [&] {
        for (int k = 0; k < st.Rand[0]; ++k) out.lineEnd();
    };
    out.setFont(st.Fona[0], st.Fobo[0], st.Fosi[0]);
    topMargin();
    for (int i = 1; i <= kHelpLines; ++i) {
        // A pair of empty lines and the three lines after them are read here, which is why the
        // array holds four empty lines past 380.
        if (lines[i].isEmpty() && lines[i + 1].isEmpty()) {
            const bool textFollows =
                !lines[i + 2].isEmpty() || !lines[i + 3].isEmpty() || !lines[i + 4].isEmpty();
            if (textFollows && fewerThan(4)) {
                // A gap at the foot of a page: the text goes on on the next page, without
                // the two empty lines at its top.
                out.newPage();
                topMargin();
                // The loop then prints line i+2, so the two empty lines are not printed at the top
                // of the new page.
                i += 2;
            } else if (!textFollows && out.y() < st.Pglen - 5 * h) {
                for (int k = 0; k < 4; ++k) out.lineEnd();
                out.tab(L);
                out.text(QStringLiteral("Software ") + Ptitel + QStringLiteral("      ") +
                         today.toString(QStringLiteral("dd.MM.yyyy")));
                out.lineEnd();
                break;
            }
        }
        if (fewerThan(1)) {
            out.newPage();
            topMargin();
        }
        out.tab(L);
        out.text(lines[i]);
        out.lineEnd();
    }
    out.end();
}
