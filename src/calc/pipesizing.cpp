/*
 * Proposes pipe or duct sizes for the sections of a network and reports them as text.
 * pipeSeriesList splits the reference pipe list into series, and sizingOptions gathers limits,
 * roughness and rectangular sizes from the settings. proposeSizes then tries the candidate sizes
 * of each sizable section in use through Candidates, which repeats the section calculation's
 * cross-section, velocity and friction steps (stateWith), and takes the first size within R max
 * and v max. With useAvailable, side strangs are sized again afterwards, nearest to a main strang
 * first, so that their loss fits what the reference offers. applySize writes a row back into the
 * Project.
 */
#include "pipesizing.h"

#include "calcfailure.h"
#include "files/ductreference.h"
#include "files/numtext.h"
#include "files/recordio.h"
#include "files/sizingsettings.h"
#include "friction.h"
#include "limits.h"
#include "model/session.h"
#include "networksummary.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace calc {

namespace {

// The list shows its lines from here on; the ones before are its heading.
constexpr int kFirstListLine = 4;

QString fit(const QString& text, int w) {
    // The text is cut or padded to exactly w characters.
    return text.left(w).leftJustified(w, u' ');
}

// The name is the common prefix of the first 40 characters of all lines of a series, which must
// hold at least one size. Example: "Stahlrohr DN 15" and "Stahlrohr DN 20" share "Stahlrohr DN ".
// The empty last word and "DN" are then dropped, which leaves "Stahlrohr".
QString seriesName(const QList<PipeSize>& sizes) {
    QString prefix = sizes.first().line.left(40);
    for (const PipeSize& s : sizes) {
        int k = 0;
        while (k < prefix.size() && k < s.line.size() && prefix[k] == s.line[k]) ++k;
        prefix.truncate(k);
    }
    // A prefix cut inside a word, and the size's own label ("DN", "d ="), name no series.
    const QString& first = sizes.first().line;
    // With a single size the prefix is the whole line. Otherwise a prefix that ends inside a word
    // is cut back to the last blank.
    if (sizes.size() > 1 && prefix.size() < first.size() && first[prefix.size()] != u' ')
        prefix.truncate(prefix.lastIndexOf(u' ') + 1);
    QStringList words = prefix.split(u' ');
    while (!words.isEmpty() && (words.last().isEmpty() || words.last() == u"DN" ||
                                words.last() == u"d" || words.last() == u"="))
        words.removeLast();
    prefix = words.join(u' ').trimmed();
    // A name shorter than 3 characters falls back to the first line's first 40 characters.
    return prefix.size() >= 3 ? prefix : first.left(40).trimmed();
}

} // namespace

QList<PipeSeries> pipeSeriesList(const RefTables& tables) {
    QList<PipeSeries> out;
    QList<PipeSize> current;
    auto finish = [&] {
        if (current.isEmpty()) return;
        // Stable sorting keeps sizes of equal diameter in list order, so Candidates always sees
        // the smallest size first.
        std::stable_sort(current.begin(), current.end(),
                         [](const PipeSize& a, const PipeSize& b) { return a.Dia < b.Dia; });
        out << PipeSeries{seriesName(current), current};
        current.clear();
    };
    // A blank line closes a series. Lines without a positive diameter, such as headings within the
    // list, add no size.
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
    // The first series whose name or first line starts with the text, ignoring case, is taken.
    for (int k = 0; k < series.size(); ++k) {
        if (series[k].name.startsWith(want, Qt::CaseInsensitive) ||
            series[k].sizes.first().line.trimmed().startsWith(want, Qt::CaseInsensitive))
            return k;
    }
    return -1;
}

namespace {

// The first row of the roughness table (1..20) whose name holds `word`; -1 when none.
int roughRow(const RefTables& t, QStringView word) {
    // Row 0 is never searched, and rows without a name are skipped.
    for (int n = 1; n < kRoughRows; ++n)
        if (!t.rough[n].RauName.isEmpty() && t.rough[n].RauName.contains(word, Qt::CaseInsensitive))
            return n;
    return -1;
}

struct Material {
    QStringList seriesWords; // a word of the series' name
    QStringList rowWords;    // the row: the first that holds one of them
    bool steel = false;
};

// Stainless before steel: "Edelstahl" holds "stahl".
const QList<Material>& materials() {
    // The first material whose series words appear in the name wins. Each material's rows are
    // tried in the order of its row words.
    static const QList<Material> list = {
        {{QStringLiteral("Edelstahl"), QStringLiteral("Nirosta")}, {QStringLiteral("Edelstahl")}},
        {{QStringLiteral("Kupfer")}, {QStringLiteral("Kupfer")}},
        {{QStringLiteral("Messing")}, {QStringLiteral("Messing")}},
        {{QStringLiteral("PE-X"), QStringLiteral("PEX"), QStringLiteral("PE-RT"),
          QStringLiteral("Mehrschicht"), QStringLiteral("Verbund")},
         {QStringLiteral("Mehrschicht"), QStringLiteral("PE-X")}},
        {{QStringLiteral("PVC"), QStringLiteral("Kunststoff"), QStringLiteral("PP-"),
          QStringLiteral("PE-HD"), QStringLiteral("PE ")},
         {QStringLiteral("Kunststoff"), QStringLiteral("PVC")}},
        {{QStringLiteral("Wickelfalz"), QStringLiteral("Lüftungsrohr"), QStringLiteral("Spiral")},
         {QStringLiteral("Wickelfalz"), QStringLiteral("Lüftungsrohr")}},
        {{QStringLiteral("Guss")}, {QStringLiteral("Guss")}},
        {{QStringLiteral("Stahl")},
         {QStringLiteral("Stahlrohr neu"), QStringLiteral("Stahl")},
         true},
    };
    return list;
}

bool sameK(double a, double b) {
    // This is a relative tolerance of 1e-6, so roughness values that differ only by float rounding
    // count as equal.
    return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

// The steps of the section calculation for the cross-section, velocity and friction, in its
// order and rounding, for a round (rect false) or a rectangular section.
PipeState stateWith(const Project& p, const Section& x, bool rect, float Dia, float A1, float A2,
                    float Ks) {
    // When an input is missing, only the size fields are set and ok stays false. A CalcFailure
    // from any step also leaves ok false.
    PipeState st;
    st.Dia = rect ? 0 : Dia;
    st.A1 = rect ? A1 : 0;
    st.A2 = rect ? A2 : 0;
    try {
        if (x.Vp <= 0 || Ks <= 0 || p.Rhof <= 0 || p.Etaf <= 0) return st;
        if (rect ? !(A1 > 0 && A2 > 0) : !(Dia > 0)) return st;
        // A Par below 1 counts as one path.
        const qint16 par = std::max<qint16>(x.Par, 1);
        // Dh of a rectangle is 2ab/(a+b). Example: 0.4 x 0.2 m gives 0.16/0.6, about 0.267 m.
        const float Dh = rect ? store(2.0 * A1 * A2 / (double(A1) + A2), "Dh") : Dia;
        const float Aa = rect ? store(double(A1) * A2, "Aa") : store(kPi / 4 * Dia * Dia, "Aa");
        if (!(Aa > 0) || !(Dh > 0)) return st;
        const float Vv = store(double(x.Vp) / Aa / par, "Vv");
        const float Pd = store(double(p.Rhof) / 2 * Vv * Vv, "Pd");
        const float Re = store(double(Vv) * Dh * p.Rhof / p.Etaf, "Re");
        if (Re <= 0) return st;
        const FrictionFactor f = frictionFactor(Re, Ks, Dh);
        const float Rr = store(double(f.Lamda) / Dh * Pd, "Rr");
        const float Dpl = store(double(Rr) * x.Lang, "Dpl");
        double zetot = 0;
        for (const ZetaItem& z : x.zeta) {
            if (z.Zeta == 0) continue;
            // A positive zeta with a count of 0 counts once, so an entry left at count 0 is not
            // lost. A negative zeta with count 0 adds nothing.
            zetot += double(z.Zeta) * (z.Zeta > 0 && z.Anz == 0 ? 1 : z.Anz);
        }
        const float Dpz = store(double(store(zetot, "Zetot")) * Pd, "Dpz");
        st.Vv = Vv;
        st.Rr = Rr;
        // The loss is the pipe friction (Rr times length) plus the single losses (sum of zeta
        // times dynamic pressure).
        st.Dp = store(double(Dpl) + Dpz, "Dp");
        st.ok = true;
    } catch (const CalcFailure&) {
        st.ok = false;
    }
    return st;
}

// The velocity alone, as stateWith finds it: a size too small for v max needs no friction.
double velocityWith(const Section& x, bool rect, float Dia, float A1, float A2) {
    // Area and velocity are rounded to float at the same steps as in stateWith, so this pre-check
    // judges sizes by the velocity that step would find. A zero area gives infinity, and such a
    // size is always skipped.
    const double Aa = rect ? double(float(double(A1) * A2)) : double(float(kPi / 4 * Dia * Dia));
    if (!(Aa > 0)) return std::numeric_limits<double>::infinity();
    return double(float(double(x.Vp) / Aa / std::max<qint16>(x.Par, 1)));
}

// The sizes one section may take, smallest first, each calculated once when asked for.
class Candidates {
  public:
    // Rectangular candidates are listed with A1 >= A2. A section whose A1 is smaller, with the
    // height not fixed, gets every candidate with its sides swapped, so its orientation is kept.
    // p, x and o are held by reference and must outlive this object.
    Candidates(const Project& p, const Section& x, const SizingOptions& o, bool rect, float Ks)
        : p_(p), x_(x), o_(o), rect_(rect), Ks_(Ks),
          swap_(rect && !o.rectHeightFixed && x.A1 < x.A2), cache_(size_t(count())) {}

    int count() const { return int(rect_ ? o_.rects.size() : o_.series.sizes.size()); }
    float Dia(int k) const { return rect_ ? 0 : o_.series.sizes[k].Dia; }
    float A1(int k) const { return rect_ ? (swap_ ? o_.rects[k].A2 : o_.rects[k].A1) : 0; }
    float A2(int k) const { return rect_ ? (swap_ ? o_.rects[k].A1 : o_.rects[k].A2) : 0; }
    double velocity(int k) const { return velocityWith(x_, rect_, Dia(k), A1(k), A2(k)); }
    // Each size is calculated once, on first request, and then served from the cache.
    const PipeState& at(int k) {
        std::optional<PipeState>& c = cache_[size_t(k)];
        if (!c) c = stateWith(p_, x_, rect_, Dia(k), A1(k), A2(k), Ks_);
        return *c;
    }
    // The first size within both limits; -1 when none.
    int firstFit(const SizingLimits& l) {
        for (int k = 0; k < count(); ++k) {
            // Sizes too small for v max are skipped before any friction is calculated.
            if (velocity(k) > l.vmax) continue; // the friction of a size too small is not needed
            const PipeState& s = at(k);
            if (s.ok && s.Rr <= l.Rmax && s.Vv <= l.vmax) return k;
        }
        return -1;
    }
    // The first size within v max; -1 when none.
    int firstWithin(double vmax) {
        for (int k = 0; k < count(); ++k) {
            if (velocity(k) > vmax) continue;
            const PipeState& s = at(k);
            if (s.ok && s.Vv <= vmax) return k;
        }
        return -1;
    }
    // The next larger size that loses less than size k; -1 when none.
    int nextLess(int k) {
        for (int n = k + 1; n < count(); ++n) {
            const PipeState& s = at(n);
            if (s.ok && s.Dp < at(k).Dp) return n;
        }
        return -1;
    }

  private:
    const Project& p_;
    const Section& x_;
    const SizingOptions& o_;
    bool rect_;
    float Ks_;
    bool swap_;
    std::vector<std::optional<PipeState>> cache_;
};

bool sizable(const Section& x, bool gas) {
    // Only sections with flow and roughness qualify: round ones with a diameter, and rectangular
    // ones only for gases with both sides set. Any other RK is never sized.
    if (x.Vp <= 0 || x.Ks <= 0) return false;
    if (x.RK == 0) return x.Dia > 0;
    return gas && x.RK == 1 && x.A1 > 0 && x.A2 > 0;
}

float roughnessFor(const Section& x, const SizingOptions& o, const QList<float>& steelKs) {
    // A rectangular section takes the duct k when one is set, and otherwise keeps its own Ks.
    if (x.RK == 1) return o.rectK > 0 ? float(o.rectK) : x.Ks;
    // For a steel series, a section whose Ks equals any steel roughness of the table keeps its Ks.
    // Other sections take the series k when set, else their own.
    if (o.steel) {
        for (float k : steelKs)
            if (sameK(k, x.Ks)) return x.Ks;
    }
    return o.seriesK > 0 ? float(o.seriesK) : x.Ks;
}

QString mmText(float m) {
    // Metres become whole millimetres: 0.2 gives "200".
    return QString::number(std::lround(double(m) * 1000));
}

// Takes size k of the candidates into the row.
void propose(SizingRow& row, const Section& x, Candidates& c, int k, const SizingOptions& o) {
    row.fits = true;
    row.proposed = c.at(k);
    if (!row.rect) row.size = o.series.sizes[k];
    // Only a remark that names a pipe is replaced by the new size's text, and only when size or k
    // changes. Any other remark is kept.
    const bool sizeChanges =
        row.rect ? (row.proposed.A1 != x.A1 || row.proposed.A2 != x.A2) : row.size.Dia != x.Dia;
    const bool kChanges = row.Ks != x.Ks;
    row.remark = x.Tsbem;
    if ((sizeChanges || kChanges) && remarkNamesPipe(x.Tsbem, o.pipeList))
        row.remark = sizeText(row);
    row.change = sizeChanges || kChanges || row.remark != x.Tsbem;
}

// A side strang sized against what its reference offers, when it has a balancing valve:
// starting from the smallest sizes within v max, the size step that saves the most pressure
// is taken until the strang, its valve fully open, loses no more than DpRef less valveMin.
void sizeAgainstReference(const Project& p, const SizingOptions& o, int s, double dpRef,
                          QList<SizingRow>& rows, int from, int to,
                          std::vector<std::unique_ptr<Candidates>>& cands) {
    // Every path below that fails leaves all rows of the strang with a note. The rows then keep
    // the proposals of the first pass.
    const Strang& st = p.strang[s];
    auto noteAll = [&](const QString& why) {
        for (int r = from; r < to; ++r) rows[r].note = why;
    };
    if (!(st.DpRef > 0) || !(dpRef > 0)) {
        noteAll(QStringLiteral("DpRef fehlt"));
        return;
    }
    // fixedPart is the strang's calculated loss with every balancing valve set to fully open,
    // taken before any section changes size.
    double fixedPart = st.sec[0].Dp;
    bool valve = false;
    const int nts = std::clamp<int>(st.Nts, 0, kSections);
    for (int j = 1; j <= nts; ++j) {
        const Section& x = st.sec[j];
        if (x.Sto != 3) continue;
        valve = true;
        fixedPart += fullyOpenLoss(p, x) - x.Dpk;
    }
    if (!valve) {
        noteAll(QStringLiteral("kein Ventil mit dp aus Referenzstrang"));
        return;
    }
    std::vector<int> at(size_t(to - from), -1);
    double loss = fixedPart;
    // The start is the smallest size within the branch v max for each row. loss adds up how each
    // row's loss changes against its current state.
    for (int r = from; r < to; ++r) {
        const int k = cands[size_t(r)] ? cands[size_t(r)]->firstWithin(o.branch.vmax) : -1;
        if (k < 0) {
            noteAll(QStringLiteral("keine Größe innerhalb v max"));
            return;
        }
        at[size_t(r - from)] = k;
        loss += double(cands[size_t(r)]->at(k).Dp) - rows[r].current.Dp;
    }
    // The sections may use what the reference offers, less the minimum kept for the valve.
    const double budget = dpRef - o.valveMin;
    // The largest sizes lose about the least: when even they lose too much, no step helps,
    // and the steps need not be tried one by one.
    double least = fixedPart;
    // This is reached only when every row has candidates; otherwise the loop above has already
    // returned. For each row, the smaller of the largest size's loss and the starting size's loss
    // is taken.
    for (int r = from; r < to; ++r) {
        Candidates& c = *cands[size_t(r)];
        const PipeState& largest = c.at(c.count() - 1);
        least += double(largest.ok ? std::min(largest.Dp, c.at(at[size_t(r - from)]).Dp)
                                   : c.at(at[size_t(r - from)]).Dp) -
                 rows[r].current.Dp;
    }
    if (least > budget) {
        noteAll(QStringLiteral("DpRef reicht nicht"));
        return;
    }
    // Each row's next step and what it saves, found again only for the row that took it.
    std::vector<int> next(at.size(), -1);
    std::vector<double> gain(at.size(), 0);
    auto findStep = [&](int r) {
        Candidates& c = *cands[size_t(r)];
        const size_t i = size_t(r - from);
        next[i] = c.nextLess(at[i]);
        gain[i] = next[i] < 0 ? 0 : double(c.at(at[i]).Dp) - c.at(next[i]).Dp;
    };
    for (int r = from; r < to; ++r) findStep(r);
    // The loop is greedy: each round takes the row whose next step saves the most, and strict >
    // gives a tie to the earlier row. Example: a budget of 5000 Pa, a loss of 6200 Pa and gains of
    // 800 and 1500 Pa take the 1500 step, and 4700 Pa ends the loop.
    while (loss > budget) {
        size_t best = 0;
        for (size_t i = 1; i < gain.size(); ++i)
            if (gain[i] > gain[best]) best = i;
        // When no row can save more, the budget cannot be met.
        if (!(gain[best] > 0)) {
            noteAll(QStringLiteral("DpRef reicht nicht"));
            return;
        }
        at[best] = next[best];
        loss -= gain[best];
        findStep(from + int(best));
    }
    for (int r = from; r < to; ++r) {
        SizingRow& row = rows[r];
        const Section& x = st.sec[row.section];
        propose(row, x, *cands[size_t(r)], at[size_t(r - from)], o);
        row.byReference = true;
        row.note.clear();
    }
}

} // namespace

SeriesRoughness seriesRoughness(const RefTables& tables, const QString& seriesName) {
    // A material named in the series gives its first row word's k, provided that k is positive. A
    // named material with no such row gives k 0 with its steel flag, and an unnamed series gives
    // the defaults.
    for (const Material& m : materials()) {
        bool named = false;
        for (const QString& w : m.seriesWords)
            named = named || seriesName.contains(w, Qt::CaseInsensitive);
        if (!named) continue;
        for (const QString& w : m.rowWords) {
            const int n = roughRow(tables, w);
            if (n > 0 && tables.rough[n].RauK > 0) return {tables.rough[n].RauK, m.steel};
        }
        return {0, m.steel};
    }
    return {};
}

SeriesRoughness rectRoughness(const RefTables& tables) {
    const int n = roughRow(tables, u"Rechteckkanal");
    return {n > 0 ? tables.rough[n].RauK : 0.0, false};
}

bool isSteelRoughness(const RefTables& tables, float Ks) {
    // Only rows whose names start with "Stahl" and whose k is positive are compared.
    for (int n = 1; n < kRoughRows; ++n)
        if (tables.rough[n].RauName.startsWith(u"Stahl", Qt::CaseInsensitive) &&
            tables.rough[n].RauK > 0 && sameK(tables.rough[n].RauK, Ks))
            return true;
    return false;
}

PipeState pipeWith(const Project& p, const Section& x, float Dia) {
    return stateWith(p, x, false, Dia, 0, 0, x.Ks);
}

PipeState pipeWith(const Project& p, const Section& x, float Dia, float Ks) {
    return stateWith(p, x, false, Dia, 0, 0, Ks);
}

PipeState ductWith(const Project& p, const Section& x, float A1, float A2, float Ks) {
    return stateWith(p, x, true, 0, A1, A2, Ks);
}

// Sides are given in mm and stored in metres. A size is kept only when its larger side divided by
// its smaller is within aspectMax, with a small tolerance so rounding cannot reject it.
QList<RectSize> rectSizes(const QList<double>& sidesMm, double aspectMax, double fixedHeightMm) {
    QList<RectSize> out;
    auto add = [&](double a, double b) {
        const double ratio = std::max(a, b) / std::min(a, b);
        if (!(ratio <= aspectMax * (1 + 1e-9))) return;
        out << RectSize{float(a / 1000), float(b / 1000), a * b, ratio};
    };
    // With a fixed height, every positive side is paired with that height, as A1 and A2. Otherwise
    // every pair of sides is taken once, with the larger side as A1.
    if (fixedHeightMm > 0) {
        for (double a : sidesMm)
            if (a > 0) add(a, fixedHeightMm);
    } else {
        for (int i = 0; i < sidesMm.size(); ++i)
            for (int j = 0; j <= i; ++j)
                if (sidesMm[j] > 0)
                    add(std::max(sidesMm[i], sidesMm[j]), std::min(sidesMm[i], sidesMm[j]));
    }
    // Sizes are sorted by area and then by ratio, so the most compact of equal areas comes first.
    // Example: sides 200 and 300 at aspect 2 give 200x200, 300x200 and 300x300.
    std::stable_sort(out.begin(), out.end(), [](const RectSize& l, const RectSize& r) {
        if (l.areaMm2 != r.areaMm2) return l.areaMm2 < r.areaMm2;
        return l.ratio < r.ratio;
    });
    return out;
}

QList<SizingRow> proposeSizes(const Project& p, const SizingOptions& o) {
    QList<SizingRow> rows;
    // A positive o.strang limits sizing to that one strang.
    const int first = o.strang > 0 ? o.strang : 1;
    const int last = o.strang > 0 ? o.strang : kStrangs;
    // Per strang: its rows [from, to) and, for side strangs sized against their reference,
    // the candidates of each row.
    std::array<std::pair<int, int>, kStrangs + 1> range{};
    std::vector<std::unique_ptr<Candidates>> cands;
    for (int i = std::max(first, 1); i <= std::min(last, kStrangs); ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse()) continue;
        // Side strangs use the branch limits.
        const SizingLimits& limits = st.Stref > 0 ? o.branch : o.limits;
        const int nts = std::clamp<int>(st.Nts, 0, kSections);
        range[size_t(i)].first = int(rows.size());
        for (int j = 1; j <= nts; ++j) {
            const Section& x = st.sec[j];
            if (!sizable(x, o.gas)) continue;
            SizingRow row;
            row.strang = qint16(i);
            row.section = qint16(j);
            row.name = x.Tsbez;
            row.rect = x.RK == 1;
            row.current = stateWith(p, x, row.rect, x.Dia, x.A1, x.A2, x.Ks);
            row.remark = x.Tsbem;
            row.Ks = roughnessFor(x, o, o.steelKs);
            auto c = std::make_unique<Candidates>(p, x, o, row.rect, row.Ks);
            const int k = c->firstFit(limits);
            if (k >= 0) propose(row, x, *c, k, o);
            rows << row;
            // cands runs parallel to rows. It is non-null only for side strangs that will be sized
            // against their reference.
            cands.push_back(o.useAvailable && st.Stref > 0 ? std::move(c) : nullptr);
        }
        range[size_t(i)].second = int(rows.size());
    }
    if (!o.useAvailable) return rows;

    // Side strangs after the strangs they branch from, so that each sees what its
    // reference will offer once the reference's proposals are taken: DpRef changed by the
    // proposed losses of the reference's sections between its points.
    auto depth = [&](int i) {
        // The depth is the number of reference steps up to a main strang. The kStrangs bound stops
        // the count on a loop of references.
        int d = 0;
        for (int r = p.strang[i].Stref; r >= 1 && r <= kStrangs && d <= kStrangs;
             r = p.strang[r].Stref)
            ++d;
        return d;
    };
    std::vector<int> sides;
    for (int i = 1; i <= kStrangs; ++i)
        if (p.strang[i].Stref > 0 && range[size_t(i)].second > range[size_t(i)].first)
            sides.push_back(i);
    // Sorting by depth makes a reference that is itself a side strang final before the strangs
    // that branch from it read its rows.
    std::stable_sort(sides.begin(), sides.end(), [&](int a, int b) { return depth(a) < depth(b); });
    for (int i : sides) {
        const Strang& st = p.strang[i];
        double dpRef = st.DpRef;
        const int r = st.Stref;
        // Example: DpRef 20000 Pa, with a reference section between the points proposed at 1800 Pa
        // instead of its current 2400 Pa, gives 19400 Pa.
        if (r >= 1 && r <= kStrangs)
            for (int k = range[size_t(r)].first; k < range[size_t(r)].second; ++k)
                if (rows[k].fits && rows[k].section >= st.RefVon && rows[k].section <= st.RefBis)
                    dpRef += double(rows[k].proposed.Dp) - rows[k].current.Dp;
        sizeAgainstReference(p, o, i, dpRef, rows, range[size_t(i)].first, range[size_t(i)].second,
                             cands);
    }
    return rows;
}

QList<SizingRow> proposeSizes(const Project& p, const PipeSeries& series, SizingLimits limits,
                              int strang) {
    SizingOptions o;
    o.series = series;
    o.limits = limits;
    o.branch = limits;
    o.strang = strang;
    return proposeSizes(p, o);
}

void applySize(Project& p, const SizingRow& row) {
    // Rows without a fitting size, or with indices outside the arrays, change nothing.
    if (!row.fits || row.strang < 1 || row.strang > kStrangs || row.section < 1 ||
        row.section > kSections)
        return;
    Section& x = p.strang[row.strang].sec[row.section];
    if (row.rect) {
        x.A1 = row.proposed.A1;
        x.A2 = row.proposed.A2;
    } else {
        x.Dia = row.size.Dia;
    }
    // Ks is written only when positive, but the remark is always written.
    if (row.Ks > 0) x.Ks = row.Ks;
    x.Tsbem = row.remark;
}

QString sizeText(const SizingRow& row) {
    // Rectangles are shown as "200 x 100". Round sizes show the series line's first 40 characters
    // with blanks collapsed.
    if (row.rect) return mmText(row.proposed.A1) + QStringLiteral(" x ") + mmText(row.proposed.A2);
    return row.size.line.left(40).simplified();
}

bool remarkNamesPipe(const QString& remark, const QList<PipeSeries>& pipeList) {
    // The remark counts as a pipe text when it is a dimension like "200 x 100 mm", or when its
    // words appear in order, ignoring case, among the words of some size line. Example: "DN 20"
    // matches "Stahlrohr DN 20". A blank remark never counts.
    static const QRegularExpression rectText(
        QStringLiteral("^\\s*\\d+(?:[.,]\\d+)?\\s*[x×]\\s*\\d+(?:[.,]\\d+)?\\s*(?:mm)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (remark.trimmed().isEmpty()) return false;
    if (rectText.match(remark).hasMatch()) return true;
    const QStringList want = remark.simplified().split(u' ');
    for (const PipeSeries& ps : pipeList) {
        for (const PipeSize& size : ps.sizes) {
            const QStringList words = size.line.left(40).simplified().split(u' ');
            int k = 0;
            for (const QString& w : words)
                if (k < want.size() && w.compare(want[k], Qt::CaseInsensitive) == 0) ++k;
            if (k == want.size()) return true;
        }
    }
    return false;
}

namespace {

QString numberText(double v) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // Numbers are shown with up to 6 significant digits and no group separators.
    return loc.toString(v, 'g', 6);
}

// D of a round section, Dh of a rectangular one [mm].
float shownDiameter(const PipeState& st, bool rect) {
    if (!rect) return float(double(st.Dia) * 1000);
    const double a = st.A1, b = st.A2;
    // Example: 0.4 x 0.2 m is shown as Dh 266.7 mm.
    return a > 0 && b > 0 ? float(2 * a * b / (a + b) * 1000) : 0.f;
}

} // namespace

QStringList sizingText(const QList<SizingRow>& rows, const SizingOptions& o) {
    QStringList out;
    QString head = QStringLiteral("Rohrreihe: %1;  R max = %2 Pa/m;  v max = %3 m/s")
                       .arg(o.series.name, numberText(o.limits.Rmax), numberText(o.limits.vmax));
    if (o.seriesK > 0)
        head += QStringLiteral(";  k = %1 mm%2")
                    .arg(numberText(o.seriesK),
                         o.steel ? QStringLiteral(" (Stahl behält sein k)") : QString());
    out << head;
    // A second limits line is added for gases, and whenever the branch limits differ from the main
    // limits.
    if (o.gas || o.branch.Rmax != o.limits.Rmax || o.branch.vmax != o.limits.vmax)
        out << QStringLiteral("Nebenstränge: R max = %1 Pa/m;  v max = %2 m/s")
                   .arg(numberText(o.branch.Rmax), numberText(o.branch.vmax));
    if (o.gas && !o.rects.isEmpty()) {
        double ratio = 1;
        // The line shows the largest ratio found among the sizes. With a fixed height every size
        // shares its A2, so the first size gives the height.
        for (const RectSize& r : o.rects) ratio = std::max(ratio, r.ratio);
        out << QStringLiteral("Rechteckkanal: Normseiten, höchstens 1 : %1%2%3")
                   .arg(numberText(ratio),
                        o.rectHeightFixed
                            ? QStringLiteral(", Höhe %1 mm").arg(mmText(o.rects.front().A2))
                            : QString(),
                        o.rectK > 0 ? QStringLiteral(";  k = %1 mm").arg(numberText(o.rectK))
                                    : QString());
    }
    if (o.useAvailable)
        out << QStringLiteral("Nebenstränge nutzen DpRef; Rest für das Ventil %1 Pa")
                   .arg(numberText(o.valveMin));
    out << QStringLiteral("  S  TS Bezeichnung         D[mm]   R[Pa/m]  v[m/s]  dp[Pa]  ->"
                          "  D[mm]   R[Pa/m]  v[m/s]  dp[Pa]  Rohr");
    int tooLarge = 0;
    for (const SizingRow& r : rows) {
        QString line = NumText(r.strang, 3, 0) + NumText(r.section, 4, 0) + u' ' + fit(r.name, 18) +
                       NumText(shownDiameter(r.current, r.rect), 7, 1) +
                       NumText(r.current.Rr, 10, 1) + NumText(r.current.Vv, 8, 3) +
                       NumText(r.current.Dp, 8, 0) + QStringLiteral("  ");
        if (r.fits) {
            // "->" marks a row that changes anything, and "= " one that keeps everything.
            line += (r.change ? QStringLiteral("->") : QStringLiteral("= ")) +
                    NumText(shownDiameter(r.proposed, r.rect), 7, 1) +
                    NumText(r.proposed.Rr, 10, 1) + NumText(r.proposed.Vv, 8, 3) +
                    NumText(r.proposed.Dp, 8, 0) + QStringLiteral("  ") +
                    (r.rect ? sizeText(r) : r.size.line.trimmed());
            if (r.Ks > 0) line += QStringLiteral("  k ") + numberText(r.Ks);
            if (r.byReference) line += QStringLiteral("  (DpRef)");
        } else {
            ++tooLarge;
            line += QStringLiteral("   zu großer Durchfluss: keine Größe der Reihe genügt");
        }
        if (!r.note.isEmpty()) line += QStringLiteral("  [") + r.note + u']';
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

QStringList sizingText(const QList<SizingRow>& rows, const PipeSeries& series,
                       SizingLimits limits) {
    SizingOptions o;
    o.series = series;
    o.limits = limits;
    o.branch = limits;
    return sizingText(rows, o);
}

QStringList networkProblems(const Project& p, const QList<CalcMessage>& messages) {
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    QStringList out;
    for (const CalcMessage& m : messages) {
        // Only error messages that have a caption are listed.
        if (!m.error || m.caption.trimmed().isEmpty()) continue;
        // The texts of a line each end in two blanks.
        QStringList texts;
        // The caption is split at runs of two or more blanks, and each piece becomes one text.
        for (const QString& text : m.caption.split(gap, Qt::SkipEmptyParts))
            if (!text.trimmed().isEmpty()) texts << text.simplified();
        if (m.strang == 0) {
            out << texts;
        } else if (m.section == 0) {
            out << QStringLiteral("Strang %1: %2")
                       .arg(m.strang)
                       .arg(texts.join(QStringLiteral("; ")));
        } else {
            // The section name is looked up only for indices inside the arrays.
            const QString name = m.strang >= 1 && m.strang <= kStrangs && m.section <= kSections
                                     ? p.strang[m.strang].sec[m.section].Tsbez
                                     : QString();
            out << QStringLiteral("Strang %1, TS %2 (%3): %4")
                       .arg(m.strang)
                       .arg(m.section)
                       .arg(name, texts.join(QStringLiteral("; ")));
        }
    }
    // When there are no error messages but the network is not marked Ok, a generic "network
    // incomplete" line is given.
    if (out.isEmpty() && !p.strang[0].sec[0].Ok) out << QStringLiteral("Netz unvollständig");
    return out;
}

int settingsSeries(const QList<PipeSeries>& list, const SizingSettings& st, bool gas) {
    const QString text = gas ? st.gasSeries : st.series;
    // A series set by the user gives its match, or -1 when none matches. Without one, gases prefer
    // a spiral-seam series, and otherwise the first series is taken.
    if (!text.trimmed().isEmpty()) return findPipeSeries(list, text);
    if (gas) {
        const int spiral = findPipeSeries(list, QStringLiteral("Wickelfalz"));
        if (spiral >= 0) return spiral;
    }
    return list.isEmpty() ? -1 : 0;
}

SizingOptions sizingOptions(const Session& s, const SizingSettings& st, const DuctReference& ref,
                            const QList<PipeSeries>& list, int series) {
    SizingOptions o;
    o.pipeList = list;
    if (series >= 0 && series < list.size()) o.series = list[series];
    o.gas = isGas(s.project, s.plausibility);
    const SeriesRoughness byMaterial = seriesRoughness(s.tables, o.series.name);
    const double userK = st.roughnessOf(o.series.name);
    // A k the user set for this series wins over the material's k.
    o.seriesK = userK >= 0 ? userK : byMaterial.k;
    o.steel = byMaterial.steel;
    // The steel list holds every positive k from a table row whose name starts with "Stahl".
    for (int n = 1; n < kRoughRows; ++n)
        if (isSteelRoughness(s.tables, s.tables.rough[n].RauK)) o.steelKs << s.tables.rough[n].RauK;
    // Gases have separate branch limits and rectangular sizes. Liquids use the main limits for
    // branches too.
    if (o.gas) {
        o.limits = {st.gasRmax, st.gasVmax};
        o.branch = {st.gasRmaxBranch, st.gasVmaxBranch};
        o.rects = rectSizes(ref.sides, st.aspectMax, st.fixedHeight);
        o.rectHeightFixed = st.fixedHeight > 0;
        const double userRectK = st.roughnessOf(kRectSeriesName);
        o.rectK = userRectK >= 0 ? userRectK : rectRoughness(s.tables).k;
        o.valveMin = st.valveMinGas;
    } else {
        o.limits = {st.Rmax, st.vmax};
        o.branch = o.limits;
        o.valveMin = st.valveMinLiquid;
    }
    o.useAvailable = st.useAvailable;
    return o;
}

} // namespace calc
