#include "resultcsv.h"

#include "files/numtext.h"
#include "model/project.h"

#include <QLocale>
#include <algorithm>

namespace calc {

namespace {

QString quoted(const QString& text) {
    QString t = text;
    // A spreadsheet runs a cell that begins like a formula; the apostrophe makes it text.
    static const QString kFormulaStart = QStringLiteral("=+-@\t\r");
    if (!t.isEmpty() && kFormulaStart.contains(t.front())) t.prepend(u'\'');
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// A number with a fixed count of decimals and the given decimal sign, no thousands
// separator; a value that rounds to zero carries no minus sign.
QString number(double v, int decimals, QChar decimal) {
    QString t = QLocale::c().toString(v, 'f', decimals);
    if (t.startsWith(u'-') && t.count(u'0') + 1 + (decimals > 0 ? 1 : 0) == t.size())
        t.remove(0, 1);
    if (decimal != u'.') t.replace(u'.', decimal);
    return t;
}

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

QString messagesOf(const QList<CalcMessage>& messages, int s, int n) {
    QStringList parts;
    for (const CalcMessage& m : messages)
        if (m.strang == s && m.section == n) parts << m.caption.trimmed();
    return parts.join(QStringLiteral(" | "));
}

const char* const kFormNames[] = {"rund", "rechteckig", "allgemein"};

} // namespace

QChar regionalDecimalSign() {
    const QString d = QLocale().decimalPoint();
    return d.isEmpty() ? QChar(u'.') : d.front();
}

QByteArray sectionResultsCsv(const Project& p, const QList<CalcMessage>& messages, QChar decimal) {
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
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse()) continue;
        const int nts = std::clamp<int>(st.Nts, 0, kSections);
        for (int j = 1; j <= nts; ++j) {
            const Section& x = st.sec[j];
            w.text(QStringLiteral("Teilstrecke")).integer(i).integer(j).text(x.Tsbez);
            w.text(st.sec[j - 1].Pte).text(x.Pte);
            w.num(double(x.Mp) * perUnit, flowDecimals).num(double(x.Vp) * perUnit, flowDecimals + 3);
            w.integer(x.Par);
            w.text(x.RK >= 0 && x.RK <= 2 ? QString::fromLatin1(kFormNames[x.RK]) : QString());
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
        const Section& total = st.sec[0];
        w.text(QStringLiteral("Strang")).integer(i).empty().text(st.Rbez);
        w.text(total.Pte).text(st.sec[nts].Pte);
        w.num(double(st.sec[1].Mp) * perUnit, flowDecimals)
            .num(double(st.sec[1].Vp) * perUnit, flowDecimals + 3);
        w.empty(7).num(total.Lang, 2).empty(4);
        w.num(total.Dpl, 1).empty().num(total.Dpz, 1).num(total.Dpk, 1).num(total.Dp, 1);
        w.text(total.Ok ? QStringLiteral("ja") : QStringLiteral("nein"));
        w.text(messagesOf(messages, i, 0));
        w.endRow();
    }
    return w.bytes();
}

QByteArray valveListCsv(const NetworkSummary& sum, QChar decimal) {
    CsvWriter w(decimal);
    for (const char* h : {"Strang", "TS", "Bezeichnung", "Stellorgan-Nr", "Fabrikat", "Betriebsart",
                          "kv [m3/h]", "Voreinstellung", "dpk [Pa]", "dpk offen [Pa]",
                          "Reserve [Pa]", "kritisch"})
        w.text(QString::fromUtf8(h));
    w.endRow();
    for (const ValveRow& r : sum.valves) {
        w.integer(r.strang).integer(r.section).text(r.name).integer(r.slot).text(r.product);
        w.text(valveModeText(r.mode)).num(r.kv, 3).text(r.preset).num(r.dpk, 0);
        w.num(r.dpkMin, 0).num(r.reserve, 0).text(r.critical ? QStringLiteral("*") : QString());
        w.endRow();
    }
    return w.bytes();
}

QStringList valveListText(const Project& p, const NetworkSummary& sum) {
    auto fit = [](const QString& text, int w) { return text.left(w).leftJustified(w, u' '); };
    QStringList out;
    out << QStringLiteral("Einstellliste der Stellorgane") +
               (p.Obj[0].isEmpty() ? QString() : QStringLiteral("   ") + p.Obj[0]);
    out << summaryText(p, sum);
    out << QString();
    out << QStringLiteral("  S  TS Bezeichnung        Nr Fabrikat           Betriebsart          "
                          "kv[m3/h] Vorein.  dpk[Pa] Res.[Pa]");
    for (const ValveRow& r : sum.valves) {
        out << NumText(r.strang, 3, 0) + NumText(r.section, 4, 0) + u' ' + fit(r.name, 18) +
                   NumText(r.slot, 3, 0) + u' ' + fit(r.product, 18) + u' ' +
                   fit(valveModeText(r.mode), 21) + NumText(r.kv, 9, 3) + u' ' + fit(r.preset, 8) +
                   NumText(r.dpk, 8, 0) + NumText(r.reserve, 9, 0) +
                   (r.critical ? QStringLiteral("  * kritisch") : QString());
    }
    if (sum.valves.isEmpty()) out << QStringLiteral("keine Stellorgane");
    return out;
}

} // namespace calc
