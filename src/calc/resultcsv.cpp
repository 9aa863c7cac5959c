/*
 * Writes calculation results as CSV for spreadsheets and the valve list as fixed-width text.
 * CsvWriter gathers the fields of one row, quoting texts and writing numbers with the chosen
 * decimal sign, then joins the rows into UTF-8 bytes. sectionResultsCsv, circuitsCsv and
 * valveListCsv each write a header row, then one row per item. valveListText lays out the same
 * valve rows as aligned columns, wraps names and notes beneath each row, and shares authorityNote
 * with the CSV list.
 */
#include "resultcsv.h"

#include "files/numtext.h"
#include "model/project.h"

#include <QLocale>
#include <algorithm>

namespace calc {

namespace {

// Every text field is quoted, so a ';' or a line break inside it stays in its cell; inner quotes
// are doubled, so a"b becomes "a""b".
QString quoted(const QString& text) {
    QString t = text;
    // A spreadsheet runs a cell that begins like a formula; the apostrophe makes it text.
    static const QString kFormulaStart = QStringLiteral("=+-@\t\r");
    // Example: =SUM(A1) becomes '=SUM(A1) before quoting; an empty text stays empty and is written
    // as two quotes.
    if (!t.isEmpty() && kFormulaStart.contains(t.front())) t.prepend(u'\'');
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// A number with a fixed count of decimals and the given decimal sign, no thousands
// separator; a value that rounds to zero carries no minus sign.
QString number(double v, int decimals, QChar decimal) {
    QString t = QString::number(v, 'f', decimals); // C format: a point, no separators
    // The minus goes only when every digit is zero: -0.004 with two decimals gives "-0.00", five
    // characters made of three zeros plus the minus and the point, so the result is "0.00"; with
    // no decimals, -0.4 gives "-0", one zero plus the minus.
    if (t.startsWith(u'-') && t.count(u'0') + 1 + (decimals > 0 ? 1 : 0) == t.size())
        t.remove(0, 1);
    // Formatting in C format first and replacing the point afterwards keeps the digits independent
    // of the current locale.
    if (decimal != u'.') t.replace(u'.', decimal);
    return t;
}

// Builds the CSV one row at a time. The field methods return the writer for chaining; endRow joins
// the row's fields with ';', ends the row with CR LF and starts an empty one; bytes prepends the
// UTF-8 byte-order mark to the finished rows. Fields not closed by endRow are left out.
class CsvWriter {
  public:
    explicit CsvWriter(QChar decimal) : decimal_(decimal) {}
    CsvWriter& text(const QString& t) {
        fields_ << quoted(t);
        return *this;
    }
    CsvWriter& num(double v, int decimals) {
        fields_ << number(v, decimals, decimal_);
        return *this;
    }
    CsvWriter& integer(int v) {
        fields_ << QString::number(v);
        return *this;
    }
    // Blank fields keep later values under their headers when a row has nothing for a column.
    CsvWriter& empty(int n = 1) {
        for (int k = 0; k < n; ++k) fields_ << QString();
        return *this;
    }
    void endRow() {
        out_ += fields_.join(u';');
        out_ += QStringLiteral("\r\n");
        fields_.clear();
    }
    QByteArray bytes() const { return QByteArray("\xEF\xBB\xBF") + out_.toUtf8(); }

  private:
    QChar decimal_;
    QStringList fields_;
    QString out_;
};

// Section 0 selects the strang's own lines. Captions are trimmed and joined with ' | ', and the
// result is empty when nothing matches.
QString messagesOf(const QList<CalcMessage>& messages, int s, int n) {
    QStringList parts;
    for (const CalcMessage& m : messages)
        if (m.strang == s && m.section == n) parts << m.caption.trimmed();
    return parts.join(QStringLiteral(" | "));
}

// Indexed by RK 0..2; any other RK gives an empty Form cell.
const char* const kFormNames[] = {"rund", "rechteckig", "allgemein"};

} // namespace

QChar regionalDecimalSign() {
    const QString d = QLocale().decimalPoint();
    // Falls back to a point when the locale reports no decimal sign.
    return d.isEmpty() ? QChar(u'.') : d.front();
}

QByteArray sectionResultsCsv(const Project& p, const QList<CalcMessage>& messages, QChar decimal) {
    // Flows are held per second. In an hourly project (Tim not 0) they are multiplied by 3600 and
    // given three decimals, per second six; volume flows get three decimals more than mass flows.
    const bool hour = p.Tim != 0;
    const double perUnit = hour ? 3600 : 1;
    const int flowDecimals = hour ? 3 : 6;
    const QString t = hour ? QStringLiteral("h") : QStringLiteral("s");
    CsvWriter w(decimal);
    for (const QString& h :
         {QStringLiteral("Zeile"), QStringLiteral("Strang"), QStringLiteral("TS"),
          QStringLiteral("Bezeichnung"), QStringLiteral("von"), QStringLiteral("bis"),
          QStringLiteral("m' [kg/%1]").arg(t), QStringLiteral("V' [m3/%1]").arg(t),
          QStringLiteral("Par"), QStringLiteral("Form"), QStringLiteral("D [mm]"),
          QStringLiteral("a [mm]"), QStringLiteral("b [mm]"), QStringLiteral("A [m2]"),
          QStringLiteral("U [m]"), QStringLiteral("L [m]"), QStringLiteral("v [m/s]"),
          QStringLiteral("Re"), QStringLiteral("lambda"), QStringLiteral("R [Pa/m]"),
          QStringLiteral("dpl [Pa]"), QStringLiteral("zeta"), QStringLiteral("dpz [Pa]"),
          QStringLiteral("dpk [Pa]"), QStringLiteral("dp [Pa]"), QStringLiteral("OK"),
          QStringLiteral("Meldungen")})
        w.text(h);
    w.endRow();
    // Strangs not in use give no rows; each strang's section rows come first, then its totals row.
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse()) continue;
        // Clamping keeps sec[nts] inside the section array even for a bad count; a count of 0
        // gives the totals row only.
        const int nts = std::clamp<int>(st.Nts, 0, kSections);
        for (int j = 1; j <= nts; ++j) {
            const Section& x = st.sec[j];
            w.text(QStringLiteral("Teilstrecke")).integer(i).integer(j).text(x.Tsbez);
            // A section runs from the previous section's end point, so section 1 starts at the
            // strang's start point held in sec[0].
            w.text(st.sec[j - 1].Pte).text(x.Pte);
            w.num(double(x.Mp) * perUnit, flowDecimals).num(double(x.Vp) * perUnit, flowDecimals + 3);
            w.integer(x.Par);
            w.text(x.RK >= 0 && x.RK <= 2 ? QString::fromLatin1(kFormNames[x.RK]) : QString());
            // Each case writes exactly five fields for D, a, b, A and U: a round pipe gives D and
            // four blanks, a rectangle blanks around a and b, a general shape A and U after three
            // blanks. D, a and b are converted from metres to millimetres.
            switch (x.RK) {
            case 0:
                w.num(double(x.Dia) * 1000, 1).empty(4);
                break;
            case 1:
                w.empty().num(double(x.A1) * 1000, 1).num(double(x.A2) * 1000, 1).empty(2);
                break;
            case 2:
                w.empty(3).num(x.Aka, 6).num(x.Uka, 4);
                break;
            default:
                w.empty(5);
            }
            w.num(x.Lang, 2).num(x.Vv, 3).num(x.Re, 0).num(x.Lamda, 5).num(x.Rr, 2);
            w.num(x.Dpl, 1).num(x.Zetot, 2).num(x.Dpz, 1).num(x.Dpk, 1).num(x.Dp, 1);
            w.text(x.Ok ? QStringLiteral("ja") : QStringLiteral("nein"));
            w.text(messagesOf(messages, i, j));
            w.endRow();
        }
        // sec[0] holds the strang's totals and its start point; the strang row takes its flow from
        // section 1 and its end point from the last section.
        const Section& total = st.sec[0];
        w.text(QStringLiteral("Strang")).integer(i).empty().text(st.Rbez);
        w.text(total.Pte).text(st.sec[nts].Pte);
        w.num(double(st.sec[1].Mp) * perUnit, flowDecimals)
            .num(double(st.sec[1].Vp) * perUnit, flowDecimals + 3);
        // Seven blanks cover Par, Form and the five geometry columns, the four after L cover v,
        // Re, lambda and R, and the one after dpl covers zeta, so the totals row keeps the
        // header's 27 columns.
        w.empty(7).num(total.Lang, 2).empty(4);
        w.num(total.Dpl, 1).empty().num(total.Dpz, 1).num(total.Dpk, 1).num(total.Dp, 1);
        w.text(total.Ok ? QStringLiteral("ja") : QStringLiteral("nein"));
        w.text(messagesOf(messages, i, 0));
        w.endRow();
    }
    return w.bytes();
}

// The warning threshold is checked first, so a value below both thresholds gives only the warning;
// a row without an authority gets no note.
QString authorityNote(const ValveRow& r) {
    if (!r.hasAuthority) return QString();
    if (r.authority < kAuthorityWarning) return QStringLiteral("Warnung: Autorität unter 0,3");
    if (r.authority < kAuthorityHint) return QStringLiteral("Hinweis: Autorität unter 0,5");
    return QString();
}

// Losses and reserves are written in whole pascals.
QByteArray circuitsCsv(const NetworkSummary& sum, QChar decimal) {
    CsvWriter w(decimal);
    for (const char* h : {"Kreis", "Verbraucher", "Druckverlust [Pa]", "Druckverlust min. [Pa]",
                          "Reserve [Pa]", "Index"})
        w.text(QString::fromUtf8(h));
    w.endRow();
    for (const Circuit& c : sum.circuits) {
        w.text(circuitName(c)).text(c.consumer).num(c.loss, 0).num(c.minLoss, 0).num(c.reserve, 0);
        w.text(c.index ? QStringLiteral("ja") : QString());
        w.endRow();
    }
    return w.bytes();
}

QString valveFlowHeader(const NetworkSummary& sum) {
    // Gas valves show volume flow per hour, all others mass flow per the project's time unit.
    return sum.gas ? QStringLiteral("V' [m3/h]") : QStringLiteral("m' [kg/%1]").arg(sum.timeUnit);
}

QByteArray valveListCsv(const NetworkSummary& sum, QChar decimal) {
    CsvWriter w(decimal);
    for (const QString& h :
         {QStringLiteral("Strang"), QStringLiteral("TS"), QStringLiteral("Bezeichnung"),
          QStringLiteral("Stellorgan-Nr"), QStringLiteral("Fabrikat"),
          QStringLiteral("Betriebsart"), valveFlowHeader(sum), QStringLiteral("kvs [m3/h]"),
          QStringLiteral("kv erf. [m3/h]"), QStringLiteral("Voreinstellung"),
          QStringLiteral("Voreinstellung interpoliert"), QStringLiteral("kv Voreinstellung [m3/h]"),
          QStringLiteral("dpk Voreinstellung [Pa]"), QStringLiteral("dpk [Pa]"),
          QStringLiteral("dpk offen [Pa]"), QStringLiteral("Reserve [Pa]"),
          QStringLiteral("Autorität"), QStringLiteral("Index"), QStringLiteral("Hinweis")})
        w.text(h);
    w.endRow();
    // Gas flows get one decimal, per-second flows six and per-hour flows three.
    const int flowDecimals = sum.gas ? 1 : sum.timeUnit == u"s" ? 6 : 3;
    for (const ValveRow& r : sum.valves) {
        w.integer(r.strang).integer(r.section).text(r.name).integer(r.slot).text(r.product);
        w.text(valveModeText(r.mode)).num(r.flow, flowDecimals);
        // Values a row does not have are left blank instead of being written as zero; a kvs that
        // is not positive counts as missing.
        if (r.kvs > 0)
            w.num(r.kvs, 3);
        else
            w.empty();
        w.num(r.kv, 3).text(r.preset);
        if (r.hasInterpolated)
            w.num(r.interpolated, 2);
        else
            w.empty();
        if (r.hasPresetKv)
            w.num(r.presetKv, 3).num(r.presetDpk, 0);
        else
            w.empty(2);
        w.num(r.dpk, 0).num(r.dpkMin, 0);
        if (r.hasReserve)
            w.num(r.reserve, 0);
        else
            w.empty();
        if (r.hasAuthority)
            w.num(r.authority, 2);
        else
            w.empty();
        w.text(r.index ? QStringLiteral("ja") : QString());
        QStringList notes;
        if (!r.warning.isEmpty()) notes << r.warning;
        // The valve's own warning comes before the authority note, the two joined with '; '.
        if (!authorityNote(r).isEmpty()) notes << authorityNote(r);
        w.text(notes.join(QStringLiteral("; ")));
        w.endRow();
    }
    return w.bytes();
}

namespace {

// A text of any length in lines of at most `width` characters after `indent` blanks, broken
// at blanks where it can be.
QStringList wrapped(const QString& text, int indent, int width) {
    QStringList out;
    QString rest = text;
    const QString pad(indent, u' ');
    while (rest.size() > width) {
        // Cuts at the last blank at or before index width; with none there, or only one at index
        // 0, the line is cut hard at width. Example: "abc def ghi" at width 7 finds the blank at 7
        // and gives "abc def", then "ghi".
        int cut = rest.lastIndexOf(u' ', width);
        if (cut <= 0) cut = width;
        out << pad + rest.left(cut);
        // Trimming drops the blank the cut stood on, so the next line does not start with it.
        rest = rest.mid(cut).trimmed();
    }
    out << pad + rest;
    return out;
}

QString numberOrBlank(bool has, double v, int width, int decimals) {
    // A missing value takes as many blanks as its column is wide, so the columns after it stay in
    // place.
    return has ? NumText(float(v), width, decimals) : QString(width, u' ');
}

} // namespace

QStringList valveListText(const Project& p, const NetworkSummary& sum) {
    // Cuts a text to w characters and pads it with blanks to exactly w.
    auto fit = [](const QString& text, int w) { return text.left(w).leftJustified(w, u' '); };
    QStringList out;
    // The object name from Obj[0] follows the title only when it is set.
    out << QStringLiteral("Einstellliste der Stellorgane") +
               (p.Obj[0].isEmpty() ? QString() : QStringLiteral("   ") + p.Obj[0]);
    const int width = 110;
    QStringList head = summaryText(p, sum);
    // The figures, not the table of circuits: that is the summary's.
    const qsizetype blank = head.indexOf(QString());
    // The summary's first blank line separates its figures from its circuit table, and everything
    // from there on is dropped; without a blank line the whole summary is kept.
    if (blank >= 0) head = head.mid(0, blank);
    // Summary lines may be two characters wider than the valve lines before they are wrapped.
    for (const QString& line : head) out << wrapped(line, 0, width + 2);
    out << QString();
    const QString flow =
        sum.gas ? QStringLiteral("V'[m3/h]") : QStringLiteral("m'[kg/%1]").arg(sum.timeUnit);
    // Each heading ends where its column ends.
    const struct {
        const char* text;
        int width;
        bool left; // a text column
    } columns[] = {{"   S", 4, false},     {"  TS", 4, false},    {" Betriebsart", 22, true},
                   {"", 9, false},         {"kvs", 7, false},     {"kv erf.", 8, false},
                   {" Vorein.", 9, true},  {"interp.", 7, false}, {"kv Vor.", 8, false},
                   {"dpk Vor.", 9, false}, {"dpk[Pa]", 9, false}, {"Res.[Pa]", 9, false},
                   {"Autor.", 7, false}};
    QString heading;
    for (const auto& c : columns) {
        // The column with an empty heading is the flow, whose label depends on gas and time unit.
        const QString t = *c.text ? QString::fromUtf8(c.text) : flow;
        heading += c.left ? t.leftJustified(c.width) : t.rightJustified(c.width);
    }
    out << heading;
    out << QStringLiteral("        Bezeichnung | Stellorgan Nr: Fabrikat | Hinweise      "
                          "* Stellorgan im Indexkreis");
    // The text shows fewer flow decimals than the CSV: one for gas, five per second, two per hour.
    const int flowDecimals = sum.gas ? 1 : sum.timeUnit == u"s" ? 5 : 2;
    for (const ValveRow& r : sum.valves) {
        // Each piece matches its heading's width: the index mark and the 3-wide strang fill the 4
        // of S, a blank plus 21 characters of mode fill the 22 of Betriebsart, and a blank plus 8
        // of preset fill the 9 of Vorein.
        out << (r.index ? QStringLiteral("*") : QStringLiteral(" ")) + NumText(r.strang, 3, 0) +
                   NumText(r.section, 4, 0) + u' ' + fit(valveModeText(r.mode), 21) +
                   NumText(r.flow, 9, flowDecimals) + numberOrBlank(r.kvs > 0, r.kvs, 7, 2) +
                   NumText(r.kv, 8, 3) + u' ' + fit(r.preset, 8) +
                   numberOrBlank(r.hasInterpolated, r.interpolated, 7, 2) +
                   numberOrBlank(r.hasPresetKv, r.presetKv, 8, 3) +
                   numberOrBlank(r.hasPresetKv, r.presetDpk, 9, 0) + NumText(r.dpk, 9, 0) +
                   numberOrBlank(r.hasReserve, r.reserve, 9, 0) +
                   numberOrBlank(r.hasAuthority, r.authority, 7, 2);
        QString names = r.name;
        // Slot 0 means no valve slot, so only the name is shown; a slot without a product reads as
        // not opened.
        if (r.slot > 0)
            names += QStringLiteral(" | Stellorgan %1: %2")
                         .arg(r.slot)
                         .arg(r.product.isEmpty() ? QStringLiteral("nicht geöffnet") : r.product);
        out << wrapped(names, 8, width);
        for (const QString& note : {r.warning, authorityNote(r)})
            if (!note.isEmpty()) out << wrapped(note, 8, width);
    }
    // An empty list still gets a line that says so.
    if (sum.valves.isEmpty()) out << QStringLiteral("keine Stellorgane");
    // Padding from fit and from blank columns leaves trailing blanks; they are removed from every
    // line here.
    for (QString& line : out)
        while (line.endsWith(u' ')) line.chop(1);
    return out;
}

} // namespace calc
