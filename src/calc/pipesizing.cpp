#include "pipesizing.h"

#include "calcfailure.h"
#include "files/numtext.h"
#include "files/recordio.h"
#include "friction.h"
#include "limits.h"

#include <QLocale>
#include <algorithm>

namespace calc {

namespace {

// The list shows its lines from here on; the ones before are its heading.
constexpr int kFirstListLine = 4;

QString fit(const QString& text, int w) {
    return text.left(w).leftJustified(w, u' ');
}

QString seriesName(const QList<PipeSize>& sizes) {
    QString prefix = sizes.first().line.left(40);
    for (const PipeSize& s : sizes) {
        int k = 0;
        while (k < prefix.size() && k < s.line.size() && prefix[k] == s.line[k]) ++k;
        prefix.truncate(k);
    }
    // A prefix cut inside a word, and the size's own label ("DN", "d ="), name no series.
    const QString& first = sizes.first().line;
    if (sizes.size() > 1 && prefix.size() < first.size() && first[prefix.size()] != u' ')
        prefix.truncate(prefix.lastIndexOf(u' ') + 1);
    QStringList words = prefix.split(u' ');
    while (!words.isEmpty() && (words.last().isEmpty() || words.last() == u"DN" ||
                                words.last() == u"d" || words.last() == u"="))
        words.removeLast();
    prefix = words.join(u' ').trimmed();
    return prefix.size() >= 3 ? prefix : first.left(40).trimmed();
}

} // namespace

QList<PipeSeries> pipeSeriesList(const RefTables& tables) {
    QList<PipeSeries> out;
    QList<PipeSize> current;
    auto finish = [&] {
        if (current.isEmpty()) return;
        std::stable_sort(current.begin(), current.end(),
                         [](const PipeSize& a, const PipeSize& b) { return a.Dia < b.Dia; });
        out << PipeSeries{seriesName(current), current};
        current.clear();
    };
    for (int k = kFirstListLine; k < kRohrLines; ++k) {
        const QString& line = tables.RohrHlp[k];
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        // Inner diameter in mm in columns 41-48, as the section editor reads a chosen line.
        const float dia = float(leadingNumber(line.mid(40, 8)) / 1000);
        if (dia > 0) current << PipeSize{line, dia};
    }
    finish();
    return out;
}

int findPipeSeries(const QList<PipeSeries>& series, const QString& text) {
    const QString want = text.trimmed();
    for (int k = 0; k < series.size(); ++k) {
        if (series[k].name.startsWith(want, Qt::CaseInsensitive) ||
            series[k].sizes.first().line.trimmed().startsWith(want, Qt::CaseInsensitive))
            return k;
    }
    return -1;
}

PipeState pipeWith(const Project& p, const Section& x, float Dia) {
    PipeState st;
    st.Dia = Dia;
    try {
        if (Dia <= 0 || x.Vp <= 0 || x.Ks <= 0 || p.Rhof <= 0 || p.Etaf <= 0) return st;
        const qint16 par = std::max<qint16>(x.Par, 1);
        // The steps of the section calculation for a round pipe, in its order and rounding.
        const float Aa = store(kPi / 4 * Dia * Dia, "Aa");
        if (!(Aa > 0)) return st;
        const float Vv = store(double(x.Vp) / Aa / par, "Vv");
        const float Pd = store(double(p.Rhof) / 2 * Vv * Vv, "Pd");
        const float Re = store(double(Vv) * Dia * p.Rhof / p.Etaf, "Re");
        if (Re <= 0) return st;
        const FrictionFactor f = frictionFactor(Re, x.Ks, Dia);
        const float Rr = store(double(f.Lamda) / Dia * Pd, "Rr");
        const float Dpl = store(double(Rr) * x.Lang, "Dpl");
        double zetot = 0;
        for (const ZetaItem& z : x.zeta) {
            if (z.Zeta == 0) continue;
            zetot += double(z.Zeta) * (z.Zeta > 0 && z.Anz == 0 ? 1 : z.Anz);
        }
        const float Dpz = store(double(store(zetot, "Zetot")) * Pd, "Dpz");
        st.Vv = Vv;
        st.Rr = Rr;
        st.Dp = store(double(Dpl) + Dpz, "Dp");
        st.ok = true;
    } catch (const CalcFailure&) {
        st.ok = false;
    }
    return st;
}

QList<SizingRow> proposeSizes(const Project& p, const PipeSeries& series, SizingLimits limits,
                              int strang) {
    QList<SizingRow> rows;
    const int first = strang > 0 ? strang : 1;
    const int last = strang > 0 ? strang : kStrangs;
    for (int i = std::max(first, 1); i <= std::min(last, kStrangs); ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse()) continue;
        const int nts = std::clamp<int>(st.Nts, 0, kSections);
        for (int j = 1; j <= nts; ++j) {
            const Section& x = st.sec[j];
            if (x.RK != 0 || x.Dia <= 0 || x.Vp <= 0 || x.Ks <= 0) continue;
            SizingRow row;
            row.strang = qint16(i);
            row.section = qint16(j);
            row.name = x.Tsbez;
            row.current = pipeWith(p, x, x.Dia);
            for (const PipeSize& size : series.sizes) {
                const PipeState s = pipeWith(p, x, size.Dia);
                if (s.ok && s.Rr <= limits.Rmax && s.Vv <= limits.vmax) {
                    row.fits = true;
                    row.size = size;
                    row.proposed = s;
                    row.change = size.Dia != x.Dia;
                    break;
                }
            }
            rows << row;
        }
    }
    return rows;
}

void applySize(Project& p, const SizingRow& row) {
    if (!row.fits || row.strang < 1 || row.strang > kStrangs || row.section < 1 ||
        row.section > kSections)
        return;
    p.strang[row.strang].sec[row.section].Dia = row.size.Dia;
}

QStringList sizingText(const QList<SizingRow>& rows, const PipeSeries& series,
                       SizingLimits limits) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList out;
    out << QStringLiteral("Rohrreihe: %1;  R max = %2 Pa/m;  v max = %3 m/s")
               .arg(series.name, loc.toString(limits.Rmax, 'g', 6), loc.toString(limits.vmax, 'g', 6));
    out << QStringLiteral("  S  TS Bezeichnung         D[mm]   R[Pa/m]  v[m/s]  dp[Pa]  ->"
                          "  D[mm]   R[Pa/m]  v[m/s]  dp[Pa]  Rohr");
    int tooLarge = 0;
    for (const SizingRow& r : rows) {
        QString line = NumText(r.strang, 3, 0) + NumText(r.section, 4, 0) + u' ' + fit(r.name, 18) +
                       NumText(float(double(r.current.Dia) * 1000), 7, 1) +
                       NumText(r.current.Rr, 10, 1) + NumText(r.current.Vv, 8, 3) +
                       NumText(r.current.Dp, 8, 0) + QStringLiteral("  ");
        if (r.fits) {
            line += (r.change ? QStringLiteral("->") : QStringLiteral("= ")) +
                    NumText(float(double(r.proposed.Dia) * 1000), 7, 1) +
                    NumText(r.proposed.Rr, 10, 1) + NumText(r.proposed.Vv, 8, 3) +
                    NumText(r.proposed.Dp, 8, 0) + QStringLiteral("  ") + r.size.line.trimmed();
        } else {
            ++tooLarge;
            line += QStringLiteral("   zu großer Durchfluss: keine Größe der Reihe genügt");
        }
        out << line;
    }
    int changes = 0;
    for (const SizingRow& r : rows) changes += r.change ? 1 : 0;
    out << QStringLiteral("%1 Teilstrecken, %2 geändert, %3 ohne passende Größe")
               .arg(rows.size())
               .arg(changes)
               .arg(tooLarge);
    return out;
}

} // namespace calc
