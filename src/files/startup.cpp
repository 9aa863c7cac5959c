/*
 * Reads the start-up files in a fixed order (the user settings, the fluid and roughness tables,
 * then two help-text lists), and any FileFailure along the way becomes one logged message naming
 * the file then being read. `path` is set before each file is opened, so the catch always names
 * the right one. SaveSettings writes the settings in the record layout readSettings expects. It
 * refuses text that cannot be stored in Windows-1252, because a settings file the start-up could
 * not read would stop the next start.
 */
#include "startup.h"

#include "cp1252.h"
#include "errorlog.h"
#include "plausibilityfile.h"
#include "model/session.h"
#include "recordio.h"
#include "settingslines.h"

#include <cmath>

namespace {

void readSettings(RecordReader& in, Settings& st) {
    settingsRecord(in, 2).skip(2); // reserved
    for (int k = 0; k < 2; ++k) {
        Record r = settingsRecord(in, 3);
        st.Fona[k] = r.t();
        st.Fobo[k] = r.b();
        st.Fosi[k] = r.f();
        if (const QString why = fontSizeProblem(k, st.Fosi[k]); !why.isEmpty())
            throw FileFailure{why + QStringLiteral(" (Zeile %1)").arg(k + 2)};
    }
    Record margins = settingsRecord(in, 2);
    st.Rand[0] = margins.i();
    st.Rand[1] = margins.i();
    st.Pglen = settingsRecord(in, 1).f();
    st.PathKalvex = settingsRecord(in, 1).t();
    st.PathFbh = settingsRecord(in, 1).t();
    for (QString& line : st.Arpv) line = in.line();
}

// Tables with a header line: rows fill in file order until the file or the table ends.
template <class Rows, class Fill>
void readTable(RecordReader& in, Rows& rows, int items, Fill fill) {
    // Only the header line is skipped. A file with fewer data lines leaves the remaining rows as
    // they were, and lines beyond the table's size are never read.
    in.skipLines(1);
    for (auto& row : rows) {
        if (in.atEnd()) break;
        Record r = settingsRecord(in, items);
        fill(r, row);
    }
}

// Like readTable, but with no header and no record split: each entry takes one whole line until
// the file or the list ends.
template <class Lines> void readList(RecordReader& in, Lines& lines) {
    for (QString& line : lines) {
        if (in.atEnd()) break;
        line = in.line();
    }
}

} // namespace

// Font 0 needs a size above 1 and every other font needs one above 0. NaN and infinity fail
// isfinite. For example, font 0 at 1.0 is refused and at 1.5 accepted, while font 1 at 0.5 is
// accepted.
QString fontSizeProblem(int font, float size) {
    const float least = font == 0 ? 1.0f : 0.0f;
    if (std::isfinite(size) && size > least) return {};
    return QStringLiteral("die Schriftgröße %1 kann nicht gedruckt werden; die %2 braucht mehr "
                          "als %3 Punkt")
        .arg(QString::number(double(size)),
             font == 0 ? QStringLiteral("Normalschrift") : QStringLiteral("Titelschrift"),
             QString::number(double(least)));
}

bool LoadStartup(Session& s) {
    QString path;
    try {
        path = s.programFile(QStringLiteral("Userp.txt"));
        {
            RecordReader in = settingsReader(path);
            Settings st;
            readSettings(in, st);
            // s.settings is replaced only after the whole file has been read, so a failing
            // Userp.txt leaves the settings in memory untouched.
            s.settings = st;
        }
        path = s.programFile(QStringLiteral("Fluid.txt"));
        {
            RecordReader in = settingsReader(path);
            // The tables are filled in place, so a failure partway through leaves the rows read
            // before it already changed in s.tables.
            readTable(in, s.tables.fluid, 3, [](Record& r, FluidRow& row) {
                row.FluidName = r.t();
                row.FluidRho = r.f();
                row.FluidEta = r.f();
            });
        }
        path = s.programFile(QStringLiteral("Rauigkeit.txt"));
        {
            RecordReader in = settingsReader(path);
            readTable(in, s.tables.rough, 2, [](Record& r, RoughRow& row) {
                row.RauName = r.t();
                row.RauK = r.f();
            });
        }
        path = s.programFile(QStringLiteral("a_Rohre.hlp"));
        {
            RecordReader in = settingsReader(path);
            readList(in, s.tables.RohrHlp);
        }
        path = s.programFile(QStringLiteral("a_Zeta.hlp"));
        {
            RecordReader in = settingsReader(path);
            readList(in, s.tables.ZetaHlp);
        }
    } catch (const FileFailure& e) {
        // One tag covers all five files, and only the path tells them apart.
        LogError(s, QStringLiteral("Select/Form-"),
                 QStringLiteral("Fehler beim Oeffnen von ") + path + QStringLiteral(": ") +
                     e.description);
        return false;
    }
    // Optional: its failure is told, and the program goes on with the usual ranges.
    loadPlausibilityRanges(s);
    s.Ptitel = kProgramTitle;
    return true;
}

bool SaveSettings(Session& s, QString* confirmation) {
    const QString path = s.programFile(QStringLiteral("Userp.txt"));
    const Settings& st = s.settings;
    RecordWriter out;
    // The two reserved items that readSettings skips, so the written file keeps its line count.
    out.rec(0, 0);
    for (int k = 0; k < 2; ++k) out.rec(st.Fona[k], st.Fobo[k], st.Fosi[k]);
    out.rec(st.Rand[0], st.Rand[1]);
    out.rec(st.Pglen);
    out.rec(st.PathKalvex);
    out.rec(st.PathFbh);
    for (const QString& line : st.Arpv) out.line(line);
    try {
        // Never a file the start-up refuses: the program would not start again.
        if (const QString why = cp1252Problem(out.bytes()); !why.isEmpty())
            throw FileFailure{why + QStringLiteral("; die Texte bitte anders schreiben")};
        out.save(path);
    } catch (const FileFailure& e) {
        LogError(s, QStringLiteral("Benutz/Save-"), path + u' ' + e.description);
        return false;
    }
    // The confirmation is filled only on success, and only when the caller passed a place for it.
    if (confirmation) *confirmation = path + QStringLiteral(" gespeichert");
    return true;
}
