/*
 * Prints the pressure loss report: a page header, then the project, legend and general data, then
 * one block per strang in use within the chosen range, and then a closing line. Report is built
 * for a single printout: run() calls the parts in order and keeps the page number, and every part
 * writes through the PrintSurface by tabbing to columns measured from the left margin. The surface
 * stores a failure until takeFailure clears it. Outside a header a failure throws Stopped, and
 * run() then aborts and logs it. Inside a header it is only logged. Page breaks depend on how many
 * line heights are left before the usable page length.
 */
#include "report.h"

#include "files/errorlog.h"
#include "files/numtext.h"
#include "model/session.h"
#include "plainnumber.h"
#include "ui/paintersurface.h"
#include "ui/printsurface.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 93; // every line of the report fits into 93 columns from L

const QString kTitle =
    QStringLiteral("DRUCKVERLUSTE IN ROHR- UND KANALNETZEN FÜR FLÜSSIGKEITEN UND GASE");
const QString kValveHeading =
    QStringLiteral("Stellorgane . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
                   "kvs[m3/h]  Anzahl");

// The printer failed outside a page header: the printout stops.
struct Stopped {
    // This is the failure text from the surface, which is logged after "Fehler ".
    QString description;
};

class Report {
  public:
    // L_ is the margin column Rand[1]+1 and h_ is one line of the normal font, Fosi[0]/60. A page
    // length below 1 is read as 10.9.
    Report(PrintSurface& out, Session& s, const ReportOptions& o)
        : out_(out), s_(s), p_(s.project), st_(s.settings), o_(o), L_(st_.Rand[1] + 1),
          h_(st_.Fosi[0] / 60.0), pglen_(usablePageLength(st_.Pglen)) {}

    // The check after fuss() makes a failure in the last lines stop the printout before end()
    // finishes the document.
    bool run() {
        try {
            if (!out_.ok()) throw Stopped{out_.takeFailure()};
            page_ = 1;
            kopf();
            body();
            fuss();
            check();
            // A failing end() is handled like any other failure: the printout is aborted and the
            // error is logged.
            if (!out_.end()) throw Stopped{out_.takeFailure()};
        } catch (const Stopped& stop) {
            out_.abort();
            LogError(s_, QStringLiteral("Print/Drucken-"),
                     QStringLiteral("Fehler ") + stop.description);
            return false;
        }
        return true;
    }

  private:
    // Fewer than n lines of the normal font are left on the page.
    bool fewerThan(int n) const { return out_.y() > pglen_ - n * h_; }
    // takeFailure clears the stored text, so each failure throws only once.
    void check() {
        if (QString f = out_.takeFailure(); !f.isEmpty()) throw Stopped{f};
    }

    // Text at column L + col, by the tab rule.
    void at(int col, const QString& text) {
        out_.tab(L_ + col);
        out_.text(text);
    }
    void boldAt(int col, const QString& text) {
        out_.tab(L_ + col);
        out_.setBold(true);
        out_.text(text);
        // Bold goes back to the normal font's own setting rather than to off, so a bold normal
        // font stays bold.
        out_.setBold(st_.Fobo[0]);
    }
    void end() { out_.lineEnd(); }
    void emptyLines(int n) {
        for (int k = 0; k < n; ++k) out_.lineEnd();
    }
    void normalFont() { out_.setFont(st_.Fona[0], st_.Fobo[0], st_.Fosi[0]); }

    void kopf();
    // The check comes between the page feed and the header, so a failed page feed stops the
    // printout before a header is drawn on it.
    void newPage() {
        out_.newPage();
        check();
        kopf();
    }
    void body();
    void projectBlock();
    void firstText(const QString& t);
    void secondText(const QString& t);
    void addressBlock(const QString& title, int a, int b, int c, int t, int m);
    void legend();
    void generalData();
    void strangBlock(int i);
    void columnHeaders();
    void pointLine(const QString& point);
    void sectionLines(int i, int j);
    void fuss();

    PrintSurface& out_;
    Session& s_;
    const Project& p_;
    const Settings& st_;
    const ReportOptions o_;
    const int L_;
    const double h_;
    const double pglen_;
    int page_ = 1;
};

// Prints the header that opens every page: company line, page number and time, then the software
// line one point smaller. If a step fails, the rest of the header is dropped and the printout goes
// on.
void Report::kopf() {
    // A failure here costs the rest of this header only.
    const auto failed = [this] {
        const QString f = out_.takeFailure();
        if (f.isEmpty()) return false;
        LogError(s_, QStringLiteral("Print/Kopf-"), QStringLiteral("Fehler ") + f);
        return true;
    };
    // The page number goes up before anything is printed, so the next page keeps its own number
    // even when this header fails.
    const int page = page_++;
    normalFont();
    emptyLines(st_.Rand[0]);
    if (failed()) return;
    at(0, s_.Obco);
    boldAt(44, plainNumber(page));
    // The time ends at column 93. A 16-character time starts at column 77.
    at(kWidth - static_cast<int>(o_.time.size()), o_.time);
    end();
    if (failed()) return;
    out_.tab(L_);
    out_.setSize(st_.Fosi[0] - 1);
    out_.text(QStringLiteral("Software  Ostrelin ") + s_.Ptitel);
    end();
    if (failed()) return;
    out_.setSize(st_.Fosi[0]);
    end();
    // This is only logged, because the body takes up after whatever the header managed to print.
    failed();
}

// The title sits between two rules in font set 1. The strang blocks start on a new page when fewer
// than 17 lines are left.
void Report::body() {
    const QString rule(kWidth, u'_');
    end();
    at(0, rule);
    end();
    end();
    out_.tab(L_);
    out_.setFont(st_.Fona[1], st_.Fobo[1], st_.Fosi[1]);
    out_.text(kTitle);
    end();
    normalFont();
    at(0, rule);
    end();
    emptyLines(3);
    projectBlock();
    legend();
    generalData();
    check();
    if (fewerThan(17))
        newPage();
    else
        emptyLines(3);
    // The chosen range is clamped to strangs 1 to kStrangs. If first is above last, no strang is
    // printed.
    for (int i = std::max(o_.first, 1); i <= std::min(o_.last, kStrangs); ++i) {
        if (p_.strang[i].inUse()) strangBlock(i);
    }
}

// A text that fits stands at L+25 beside its title; a longer one on its own line at L.
void Report::firstText(const QString& t) {
    // A 65-character text at column 25 ends at column 90, inside the 93 columns. At 66 characters
    // it moves to column 0.
    at(t.size() > 65 ? 0 : 25, t);
    end();
}

// The lines below a title: a "." at L and the text at L+25, or a long text at L.
void Report::secondText(const QString& t) {
    if (t.size() > 65) {
        at(0, t);
    } else {
        at(0, QStringLiteral("."));
        at(25, t);
    }
    end();
}

// a, b, c, t and m index Obj. Line b prints only when it is not empty, but line c always prints,
// at least as its ".". The phone number and Obj[m] share one line.
void Report::addressBlock(const QString& title, int a, int b, int c, int t, int m) {
    end();
    boldAt(0, title);
    firstText(p_.Obj[a]);
    if (!p_.Obj[b].isEmpty()) secondText(p_.Obj[b]);
    secondText(p_.Obj[c]);
    at(0, QStringLiteral("Tel  ") + p_.Obj[t]);
    at(50, p_.Obj[m]);
    end();
}

void Report::projectBlock() {
    boldAt(0, QStringLiteral("Objekt"));
    firstText(p_.Obj[0]);
    secondText(p_.Obj[1]);
    // The owner and architect blocks appear only when their first line holds text, while the
    // author block always prints.
    if (!p_.Obj[6].isEmpty()) addressBlock(QStringLiteral("Bauherrschaft"), 6, 7, 8, 9, 11);
    if (!p_.Obj[12].isEmpty()) addressBlock(QStringLiteral("Architekt"), 12, 13, 14, 15, 17);
    addressBlock(QStringLiteral("Verfasser"), 18, 19, 20, 21, 23);
    end();
    boldAt(0, QStringLiteral("Bemerkung"));
    end();
    at(0, p_.Obj[24]);
    end();
    for (int k = 25; k <= 29; ++k) {
        if (p_.Obj[k].isEmpty()) continue;
        at(0, p_.Obj[k]);
        end();
    }
}

void Report::legend() {
    end();
    boldAt(0, QStringLiteral("Legende"));
    end();
    QStringList lines{
        QStringLiteral("Parall    parallele Wege auf die sich der angegebene Durchfluss "
                       "teilstreckenintern aufteilt"),
        QStringLiteral("Dh        hydraulischer Durchmesser")};
    // The one-line report leaves out A, k and PreO/Pre because it prints only the first header
    // line, where just Parall and Dh appear.
    if (o_.detail != ReportDetail::OneLine)
        lines << QStringLiteral("A         Strömungsquerschnitt pro Weg")
              << QStringLiteral("k         Rauigkeit")
              << QStringLiteral("PreO Pre  Stellorgan und Voreinstellung");
    for (const QString& line : lines) {
        at(0, line);
        end();
    }
}

void Report::generalData() {
    emptyLines(2);
    boldAt(0, QStringLiteral("Allgemeine Daten"));
    end();
    at(0, QStringLiteral("Fluid"));
    const QString fluid = p_.Fluidnr >= 0 && p_.Fluidnr < kFluidRows
                              ? s_.tables.fluid[p_.Fluidnr].FluidName
                              : QString();
    // Without a fluid name the line is not ended, so the rho and eta values stand on the "Fluid"
    // line itself.
    if (!fluid.isEmpty()) {
        at(25, fluid);
        end();
    }
    at(25, QStringLiteral("rho [kg/m3]= ") + plainNumber(p_.Rhof));
    at(50, QStringLiteral("eta [Pas]= ") + plainNumber(p_.Etaf));
    end();
    at(0, QStringLiteral("Standard für kv-Werte"));
    at(25, QStringLiteral("rho0[kg/m3]= ") + plainNumber(p_.Rho0));
    at(50, QStringLiteral("dp0 [Pa] = ") + plainNumber(p_.Dp0));
    end();

    end();
    const Section& total = p_.slot(0, 0);
    at(0, QStringLiteral("Gesamtlänge"));
    // Rounded to one decimal: a length of 123.46 gives 1235.1, floored to 1235, which prints as
    // 123.5.
    at(25, QStringLiteral("L   [m]    = ") +
               plainNumber(std::floor(double(total.Lang) * 10 + 0.5) / 10));
    end();
    at(0, QStringLiteral("Gesamtinhalt"));
    at(25, QStringLiteral("V   [m3]   = ") +
               plainNumber(std::floor(double(total.Vol) * 1000 + 0.5) / 1000));
    end();

    end();
    at(0, kValveHeading);
    end();
    // Only valves counted at least once are listed. kvs and the count each take 7 columns from
    // column 77, so they end at column 91.
    for (int n = 1; n <= kValveSlots; ++n) {
        if (p_.VAnz[n] <= 0) continue;
        at(0, QStringLiteral("Nr.") + NumText(n, 1, 0) + QStringLiteral("  ") + p_.valve[n].Vfab);
        at(77, NumText(p_.valve[n].Vkvs, 7, 2) + NumText(p_.VAnz[n], 7, 0));
        end();
    }

    end();
    at(0, QStringLiteral("Speicherdatum"));
    at(25, p_.Obj[35]);
    end();
}

void Report::columnHeaders() {
    const QString& t = p_.TimTxt;
    at(0, QStringLiteral(" Teilstrecke          m'[kg/") + t + QStringLiteral("] V'[m3/") + t +
              QStringLiteral("]   Parall    Dh[m]  dpl[Pa]  dpz[Pa]  dpk[Pa]   dp[Pa]"));
    end();
    if (o_.detail == ReportDetail::OneLine) return;
    at(0, QStringLiteral("   Form                  A[m2]   v[m/s]             k[mm]     L[m]  "
                         "zetatot kv[m3/") +
              t + u']');
    end();
    at(0, QStringLiteral("                            Re    lamda  R[Pa/m]              PreO    "
                         "           Pre"));
    end();
}

void Report::pointLine(const QString& point) {
    // The point name is padded with dashes and cut to 93 columns, so a longer name is cut off too.
    at(0, (point + QString(kWidth, u'-')).left(kWidth));
    end();
}

void Report::strangBlock(int i) {
    const Strang& st = p_.strang[i];
    // The strang title, column headers and first rows must fit together, or the block starts on a
    // new page.
    if (fewerThan(14)) newPage();
    boldAt(0, QStringLiteral("Strang ") + plainNumber(i) + QStringLiteral("   ") + st.Rbez);
    end();
    end();
    columnHeaders();
    pointLine(st.sec[0].Pte);
    // room is the number of line heights one section may need: 2, 4 or 8 for one, three or full
    // detail.
    const int room = o_.detail == ReportDetail::OneLine      ? 2
                     : o_.detail == ReportDetail::ThreeLines ? 4
                                                             : 8;
    const int nts = std::clamp<int>(st.Nts, 0, kSections);
    for (int j = 1; j <= nts; ++j) {
        if (fewerThan(room)) {
            newPage();
            // After a page break inside a strang the column headers are repeated, followed by an
            // empty line.
            columnHeaders();
            end();
        }
        sectionLines(i, j);
        pointLine(st.sec[j].Pte);
        check();
    }
    if (fewerThan(1)) newPage();
    const Section& total = st.sec[0];
    at(3, QStringLiteral("Total Druckverlust"));
    // The totals fill four 9-column fields from column 58, lining up under dpl, dpz, dpk and dp,
    // with dp starting at column 85.
    at(58, NumText(total.Dpl, 8, 0) + u' ' + NumText(total.Dpz, 8, 0) + u' ' +
               NumText(total.Dpk, 8, 0) + u' ');
    out_.setBold(true);
    out_.text(NumText(total.Dp, 8, 0));
    end();
    out_.setBold(st_.Fobo[0]);
    if (o_.detail == ReportDetail::Full) {
        if (fewerThan(1)) newPage();
        at(3, QStringLiteral("Stranglänge  [m]"));
        at(22, NumText(total.Lang, 8, 1));
        end();
        at(3, QStringLiteral("Stranginhalt [m3]"));
        at(22, NumText(total.Vol, 8, 3));
        end();
    }
    // Up to three empty lines separate the blocks, but never so many that they cross the page
    // length and force a new page.
    for (int k = 0; k < 3; ++k)
        if (out_.y() < pglen_ - h_) end();
    check();
}

void Report::sectionLines(int i, int j) {
    const Section& x = p_.slot(j, i);
    // When Tim is 1 the per-second flows are scaled by 3600 to per-hour values, with fewer
    // decimals for the mass flow.
    const bool hours = p_.Tim == 1;
    const QString m = hours ? NumText(x.Mp * 3600, 8, 0) : NumText(x.Mp, 8, 3);
    const QString v = hours ? NumText(x.Vp * 3600, 8, 3) : NumText(x.Vp, 8, 5);
    const QString kv = hours ? NumText(x.Kvb * 3600, 8, 2) : NumText(x.Kvb, 8, 5);

    at(0, NumText(j, 2, 0) + u' ' + x.Tsbez);
    at(22, m + u' ' + v);
    at(40, NumText(x.Par, 8, 0) + u' ' + NumText(x.Dh, 8, 4));
    at(58, NumText(x.Dpl, 8, 0) + u' ' + NumText(x.Dpz, 8, 0));
    at(76, NumText(x.Dpk, 8, 0) + u' ' + NumText(x.Dp, 8, 0));
    end();
    if (o_.detail == ReportDetail::OneLine) return;

    // Lines 2 and 3 end only with their last item; where it is absent, the next item's
    // tab to a column left of the print position starts the new line.
    switch (x.RK) {
    case 0:
        at(3, QStringLiteral("Ø") + plainNumber(x.Dia) + u'm');
        break;
    case 1:
        at(2, plainNumber(x.A1) + u'x' + plainNumber(x.A2) + u'm');
        break;
    case 2:
        at(0, plainNumber(x.Aka) + QStringLiteral("m2 ") + plainNumber(x.Uka) + u'm');
        break;
    default:
        break;
    }
    at(22, NumText(x.Aa, 8, 6) + u' ' + NumText(x.Vv, 8, 3));
    if (x.Lang > 0) {
        at(49, NumText(x.Ks, 8, 4));
        at(58, NumText(x.Lang, 8, 2));
    }
    if (x.Zetot != 0) at(67, NumText(x.Zetot, 8, 2));
    if (x.Sto > 0) {
        at(76, kv);
        end();
    }

    if (x.Re > 0) at(22, NumText(x.Re, 8, 0));
    if (x.Lang > 0) at(31, NumText(x.Lamda, 8, 4) + u' ' + NumText(x.Rr, 8, 2));
    if (x.VEnr > 0) {
        // A valve number past the table gets no maker, only ten blanks, so Ve stays in its column.
        const QString maker = x.VEnr <= kValveSlots ? p_.valve[x.VEnr].Vfab.left(10) : QString();
        boldAt(62, QStringLiteral("Nr.") + NumText(x.VEnr, 1, 0) + u' ' +
                       maker.leftJustified(10, u' ') + QStringLiteral("  ") + x.Ve);
        end();
    }
    if (o_.detail != ReportDetail::Full) return;

    // Only zeta items with a value are printed. A text cut to 36 characters at column 30 ends at
    // column 65, just before the value at 67.
    for (const ZetaItem& z : x.zeta) {
        if (z.Zeta == 0) continue;
        at(30, z.Zetxt.left(36));
        at(67, NumText(z.Zeta, 5, 2) + u'x' + plainNumber(int(z.Anz)));
        end();
    }
    if (!x.Tsbem.isEmpty()) {
        at(3, x.Tsbem);
        end();
    }
}

void Report::fuss() {
    normalFont();
    // The blank line and the closing line need four line heights of room.
    if (out_.y() >= pglen_ - 4 * h_) return; // no room: no closing line at all
    end();
    at(0, QStringLiteral("Ostrelin  ") + s_.Ptitel);
    end();
}

} // namespace

// A page length below 1 is treated as unset and replaced by 10.9.
float usablePageLength(float Pglen) {
    return Pglen < 1 ? 10.9f : Pglen;
}

bool printReport(PrintSurface& out, Session& s, const ReportOptions& options) {
    return Report(out, s, options).run();
}

// Writes to a PDF file on A4 portrait paper with zero margins. The document is named after the
// program title and the company line, and the result is printReport's.
bool printReportPdf(Session& s, const ReportOptions& options, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setDocName(s.Ptitel + u' ' + s.Obco);
    printer.setCreator(s.Ptitel);
    PainterSurface out(printer);
    return printReport(out, s, options);
}
