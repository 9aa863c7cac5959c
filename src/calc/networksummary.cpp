/*
 * Reads the results the network calculation stored and turns them into a summary: the flow at the
 * source, each strang's circuit with its loss and minimum loss, the index circuit and the required
 * head, and a row for every control valve. summarizeNetwork does the work. Circuits builds each
 * strang's path by splicing it into its reference strang's path, resolving references recursively
 * and remembering the result. presetDetails repeats the presetting choice of the section
 * calculation for each valve. summaryText only formats a finished NetworkSummary as German lines,
 * and the Project is never written.
 */
#include "networksummary.h"

#include "calc/limits.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace calc {

namespace {

// A slot counts only when its number lies in 1..kValveSlots and it has a product text. Every
// p.valve[] access below is guarded by this, so a VEnr of 0 or out of range gives kvs 0 and no
// presetting.
bool validSlot(const Project& p, int v) {
    return v >= 1 && v <= kValveSlots && !p.valve[v].Vfab.isEmpty();
}

// Nts is clamped into 0..kSections so that a bad stored count can never index past sec[]. A
// negative count means no sections.
int sectionCount(const Strang& st) {
    return std::clamp<int>(st.Nts, 0, kSections);
}

// The user's regional format without thousands separators, as the program's lists show
// numbers; made once per text.
QLocale listLocale() {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc;
}

// With 0 decimals, -0.0004 becomes "-0". It holds no digit 1..9, so the minus is dropped and "0"
// is shown.
QString number(const QLocale& loc, double v, int decimals) {
    QString t = loc.toString(v, 'f', decimals);
    // "-0" says nothing a reader needs.
    if (t.startsWith(u'-') &&
        std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        t.remove(0, 1);
    return t;
}

// Table values and kvs are per hour; compared per second as 32-bit values, as the presetting
// selection of the section calculation compares them, so that both choose the same row.
float perSecond(float perHour) {
    // The division is done in double and rounded once to float, so every comparison sees the same
    // bits. Example: 3.6 m3/h becomes 0.001 m3/s.
    return float(double(perHour) / 3600);
}

// A presetting label read as a number ("3", "3,5" or "3.5", blanks around it); false when
// it is none. Labels have at most 8 characters.
bool labelNumber(const QString& label, double& value) {
    // Each character is copied as ASCII with ',' turned into '.', so "3,5" parses as 3.5. Any
    // other character, or a 16th character, makes the label no number.
    char text[16] = {};
    int n = 0;
    for (QChar c : QStringView(label).trimmed()) {
        const char16_t u = c.unicode();
        if (n == 15 ||
            !((u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'-' || u == u'+'))
            return false;
        text[n++] = u == u',' ? '.' : char(u);
    }
    if (n == 0) return false;
    // from_chars accepts no leading '+', so it is skipped here. A lone sign fails to parse and
    // gives false.
    const char* from = text[0] == '+' ? text + 1 : text;
    const auto [end, error] = std::from_chars(from, text + n, value);
    return error == std::errc() && end == text + n && std::isfinite(value);
}

// The loss of a valve of one path at kv [m3/h] [Pa].
double lossAt(const Project& p, const Section& x, double kvPerHour) {
    // The loss is Dp0 * (Rhof/Rho0) * (q/kv)^2, with q the volume flow of one parallel path in
    // m3/h. Example: Vp 0.001 m3/s and Par 1 give q 3.6; at kv 3.6 the ratio is 1, so the loss is
    // Dp0 * Rhof/Rho0. A non-positive Rho0, Par or kv gives 0 instead of a division by zero.
    if (p.Rho0 <= 0 || x.Par < 1 || kvPerHour <= 0) return 0;
    const double q = double(x.Vp) / x.Par * 3600;
    return double(p.Dp0) * (double(p.Rhof) / p.Rho0) * (q / kvPerHour) * (q / kvPerHour);
}

// The presetting chosen for the section, its kv and loss, the interpolated presetting and
// the warning when the need lies outside the table. Mirrors the section calculation's choice.
void presetDetails(const Project& p, const Section& x, ValveRow& row) {
    // Without a valid slot the row keeps kvs 0 and gets no presetting.
    if (!validSlot(p, x.VEnr)) return;
    const ValveSlot& vs = p.valve[x.VEnr];
    row.kvs = vs.Vkvs;
    // Kvb is the required kv per second. Without it only the slot's kvs is shown.
    if (x.Kvb <= 0) return;
    const QString what = vs.Vtyp == 1 ? QStringLiteral("m'") : QStringLiteral("kv erf.");
    // When the required kv exceeds the slot's kvs, no table row can help: the row gets the "valve
    // too small" warning and nothing more.
    if (x.Kvb > perSecond(vs.Vkvs)) {
        row.warning = QStringLiteral("kv erf. über kvs: Stellorgan zu klein");
        return;
    }
    if (x.Par < 1) return;
    // d is what the table is compared against: the required kv for type 0, or the mass flow of one
    // path for type 1. Any other type gives 0 and ends the choice.
    const float d = vs.Vtyp == 0 ? x.Kvb : vs.Vtyp == 1 ? float(double(x.Mp) / x.Par) : 0.0f;
    if (d <= 0) return;
    // first is the first row with a positive VeKv, chosen is the first whose per-second value
    // reaches d, and before is the last positive row below it. Rows with VeKv <= 0 are skipped, so
    // gaps in the table do not end the search.
    int first = -1, chosen = -1, before = -1;
    for (int r = 0; r < kPresetRows; ++r) {
        const float v = vs.preset[r].VeKv;
        if (v <= 0) continue;
        if (first < 0) first = r;
        if (d <= perSecond(v)) {
            chosen = r;
            break;
        }
        before = r;
    }
    // An empty table chooses nothing.
    if (first < 0) return; // an empty table chooses nothing
    // When d lies beyond the last step the valve is taken as fully open. Its kv is then the kvs,
    // and it counts as a preset kv only when that kvs is positive.
    if (chosen < 0) {
        row.hasPresetKv = vs.Vkvs > 0;
        row.presetKv = vs.Vkvs;
        row.warning = what + QStringLiteral(" über der letzten Stufe: ganz offen");
    } else {
        const PresetRow& at = vs.preset[chosen];
        // Only type 0 tables hold kv values. A type 1 table holds mass flows, so no preset kv is
        // taken from it.
        if (vs.Vtyp == 0) {
            row.hasPresetKv = true;
            row.presetKv = at.VeKv;
        }
        double upper = 0, lower = 0;
        // An exact hit on a step takes that step's label itself, when it reads as a number.
        if (d == perSecond(at.VeKv)) {
            row.hasInterpolated = labelNumber(at.VeTxt, row.interpolated);
        } else if (before < 0) {
            row.warning = what + QStringLiteral(" unter der ersten Stufe");
        } else if (labelNumber(at.VeTxt, upper) && labelNumber(vs.preset[before].VeTxt, lower)) {
            // Straight between the two steps; the step values as the table holds them.
            const double v0 = double(vs.preset[before].VeKv) / 3600, v1 = double(at.VeKv) / 3600;
            row.hasInterpolated = true;
            // Example: steps of 2 and 4 m3/h labelled "2" and "3", with d equal to 3 m3/h per
            // second. This gives 2 + (3-2)/(4-2) * (3-2) = 2.5.
            row.interpolated = lower + (double(d) - v0) / (v1 - v0) * (upper - lower);
        }
    }
    // The loss at the preset kv uses the same formula as the fully open loss.
    if (row.hasPresetKv) row.presetDpk = float(lossAt(p, x, row.presetKv));
}

// The path of every strang's circuit as (strang, section) pairs, found once per strang.
class Circuits {
  public:
    // Only a reference to the project is kept, so the Project must outlive this object. Paths are
    // built on first request.
    explicit Circuits(const Project& p) : p_(p) {}

    // Null when strang s makes no circuit (not in use, a reference that is not there, a
    // loop of references, points not found in the reference).
    const std::vector<std::pair<qint16, qint16>>* path(int s) {
        return find(s) ? &paths_[s] : nullptr;
    }
    double loss(int s) { return find(s) ? loss_[s] : 0; }

  private:
    // A strang's state goes from kUnseen to kVisiting while its path is built, then to kDone or
    // kFailed. Reaching a strang that is still kVisiting means the references form a loop; that
    // inner call fails, which makes the outer build fail in turn.
    bool find(int s) {
        if (s < 1 || s > kStrangs) return false;
        if (state_[s] == kDone) return true;
        if (state_[s] != kUnseen) return false; // a loop, or known to fail
        state_[s] = kVisiting;
        const bool ok = build(s);
        state_[s] = ok ? kDone : kFailed;
        return ok;
    }

    // A main strang's path is its own sections 1..n, and its loss is sec[0].Dp. A side strang
    // builds its reference's path first, then replaces the reference's sections RefVon..RefBis
    // with its own.
    bool build(int s) {
        const Strang& st = p_.strang[s];
        if (!st.inUse()) return false;
        const int n = sectionCount(st);
        auto& out = paths_[s];
        if (st.Stref == 0) {
            for (int j = 1; j <= n; ++j) out.emplace_back(qint16(s), qint16(j));
            loss_[s] = st.sec[0].Dp;
            return true;
        }
        const int r = st.Stref;
        // A strang that is its own reference, or whose reference has no circuit, has none either.
        if (r == s || !find(r)) return false;
        const auto& ref = paths_[r];
        const int from = st.RefVon, to = st.RefBis;
        if (from < 1 || to < from) return false;
        const auto a = std::find(ref.begin(), ref.end(), std::pair(qint16(r), qint16(from)));
        // There must be at least to-from+1 entries from a onward, and the entry at b must be (r,
        // RefBis). This fails when another side strang has already replaced part of r's sections
        // between the points, because the reference sections are then no longer contiguous in r's
        // path.
        if (a == ref.end() || ref.end() - a <= to - from) return false;
        const auto b = a + (to - from);
        if (*b != std::pair(qint16(r), qint16(to))) return false;
        // Example: the reference path is (1,1)..(1,5), the side strang s has RefVon 2, RefBis 4
        // and two sections. The result is (1,1),(s,1),(s,2),(1,5).
        out.reserve(ref.size() + n);
        out.insert(out.end(), ref.begin(), a);
        for (int j = 1; j <= n; ++j) out.emplace_back(qint16(s), qint16(j));
        out.insert(out.end(), b + 1, ref.end());
        // The circuit loss is the reference circuit's loss, less the part of it the strang
        // bypasses (DpRef), plus the strang's own loss.
        loss_[s] = loss_[r] - double(st.DpRef) + st.sec[0].Dp;
        return true;
    }

    enum State : char { kUnseen, kVisiting, kDone, kFailed };
    const Project& p_;
    std::array<State, kStrangs + 1> state_{};
    std::array<std::vector<std::pair<qint16, qint16>>, kStrangs + 1> paths_;
    std::array<double, kStrangs + 1> loss_{};
};

} // namespace

bool isGas(const Project& p, const PlausibilityRanges& ranges) {
    // The fluid is a gas when the density's row in the plausibility ranges starts below
    // kGasDensity. Without such a row, the density itself is compared against kGasDensity.
    const FluidRange* row = ranges.forDensity(p.Rhof);
    return row ? row->rhoFrom < kGasDensity : p.Rhof < kGasDensity;
}

double fullyOpenLoss(const Project& p, const Section& x) {
    // This returns 0 without a valid slot, and lossAt also returns 0 when the slot's kvs is not
    // positive.
    if (!validSlot(p, x.VEnr)) return 0;
    return lossAt(p, x, p.valve[x.VEnr].Vkvs);
}

QString valveModeText(qint16 Sto) {
    // Modes 1..3 have their own texts; any other value gets the "no valve" text.
    switch (Sto) {
    case 1:
        return QStringLiteral("kv bekannt");
    case 2:
        return QStringLiteral("dpk bekannt");
    case 3:
        return QStringLiteral("dp aus Referenzstrang");
    default:
        return QStringLiteral("kein Stellorgan");
    }
}

QString circuitName(const Circuit& c) {
    // A name already given is kept. Otherwise the strangs are joined, so {1,3,7} gives "1 > 3 >
    // 7". An empty list returns the empty name.
    if (!c.name.isEmpty() || c.strangs.isEmpty()) return c.name;
    QString name;
    for (qint16 s : c.strangs) {
        if (!name.isEmpty()) name += QStringLiteral(" > ");
        name += QString::number(s);
    }
    return name;
}

NetworkSummary summarizeNetwork(const Project& p, const PlausibilityRanges& ranges) {
    NetworkSummary sum;
    // The network counts as calculated when the Ok flag of strang 0's section 0 is set.
    sum.calculated = p.strang[0].sec[0].Ok;
    sum.gas = isGas(p, ranges);
    sum.timeUnit = p.Tim == 0 ? QStringLiteral("s") : QStringLiteral("h");
    // The stored flows are per second. A project timed in hours shows them multiplied by 3600.
    const double perUnit = p.Tim == 0 ? 1 : 3600;
    double mass = 0, volume = 0;
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        // Only main strangs (Stref 0) in use add to the source flow, each with the flow of its
        // first section.
        if (!st.inUse() || st.Stref != 0) continue;
        if (sectionCount(st) >= 1) {
            mass += st.sec[1].Mp;
            volume += st.sec[1].Vp;
        }
        // The main strang with the largest loss is kept. With strict >, the lowest strang number
        // wins a tie.
        if (sum.mainStrang == 0 || st.sec[0].Dp > sum.mainLoss) {
            sum.mainStrang = qint16(i);
            sum.mainLoss = st.sec[0].Dp;
        }
    }
    sum.massFlow = float(mass * perUnit);
    sum.volumeFlow = float(volume * perUnit);

    // The circuits, their losses and minimum losses; the index circuit has the largest.
    Circuits circuits(p);
    for (int i = 1; i <= kStrangs; ++i) {
        const auto* path = circuits.path(i);
        if (!path) continue;
        Circuit c;
        c.strang = qint16(i);
        // The walk follows the references upward and prepends each strang, so the main strang ends
        // up first. The k bound stops the walk on a loop of references.
        for (int s = i, k = 0; s >= 1 && k <= kStrangs; s = p.strang[s].Stref, ++k)
            c.strangs.prepend(qint16(s));
        const Strang& st = p.strang[i];
        c.name = circuitName(c);
        // The consumer is the name of the strang's last section. A strang with no sections uses
        // sec[1].
        c.consumer = st.sec[std::max(sectionCount(st), 1)].Tsbez;
        c.loss = circuits.loss(i);
        double given = 0; // what the balancing valves on the path would give back fully open
        for (const auto& [s, j] : *path) {
            const Section& x = p.strang[s].sec[j];
            // Only balancing valves (mode 3) count: each gives back its dpk less its fully open
            // loss. The amount is negative when dpk is below the fully open loss, and that
            // shortfall raises the minimum loss. Example: loss 30000 Pa and one valve with dpk
            // 8000 and 2000 fully open give a minimum loss of 24000 Pa.
            if (x.Sto == 3) given += double(x.Dpk) - fullyOpenLoss(p, x);
        }
        c.minLoss = c.loss - given;
        // With strict >, the lowest strang number stays the index circuit among equal minimum
        // losses.
        if (sum.indexCircuit < 0 || c.minLoss > sum.circuits[sum.indexCircuit].minLoss)
            sum.indexCircuit = int(sum.circuits.size());
        sum.circuits << c;
    }
    if (sum.indexCircuit >= 0) {
        sum.head = sum.circuits[sum.indexCircuit].minLoss;
        sum.circuits[sum.indexCircuit].index = true;
        // The reserve of each circuit is head minus its minimum loss. The index circuit's reserve
        // is set to exactly 0.
        for (Circuit& c : sum.circuits) c.reserve = c.index ? 0 : sum.head - c.minLoss;
    }

    // Every valve; the ones on the index circuit's path are marked.
    std::vector<bool> onIndex(size_t(kStrangs + 1) * (kSections + 1), false);
    if (sum.indexCircuit >= 0)
        for (const auto& [s, j] : *circuits.path(sum.circuits[sum.indexCircuit].strang))
            onIndex[size_t(s) * (kSections + 1) + j] = true;
    // Reserves and authorities depend on the head, so they are given only for a network calculated
    // without error that has an index circuit.
    const bool figures = sum.calculated && sum.indexCircuit >= 0;
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse()) continue;
        for (int j = 1; j <= sectionCount(st); ++j) {
            const Section& x = st.sec[j];
            if (x.Sto < 1 || x.Sto > 3) continue;
            ValveRow row;
            row.strang = qint16(i);
            row.section = qint16(j);
            row.name = x.Tsbez;
            row.slot = x.VEnr;
            row.product = validSlot(p, x.VEnr) ? p.valve[x.VEnr].Vfab : QString();
            row.mode = x.Sto;
            // The flow is per parallel path: for gases a volume in m3/h, otherwise a mass per
            // project time unit. It stays 0 when Par is below 1.
            if (x.Par >= 1)
                row.flow = sum.gas ? float(double(x.Vp) / x.Par * 3600)
                                   : float(double(x.Mp) / x.Par * perUnit);
            row.kv = float(double(x.Kvb) * 3600);
            row.preset = x.Ve;
            row.dpk = x.Dpk;
            const double dpkMin = fullyOpenLoss(p, x);
            row.dpkMin = float(dpkMin);
            presetDetails(p, x, row);
            row.balancing = x.Sto == 3;
            row.index = onIndex[size_t(i) * (kSections + 1) + j];
            if (figures && row.balancing) {
                row.hasReserve = true;
                row.reserve = float(double(x.Dpk) - dpkMin);
            }
            if (figures && !row.balancing && sum.head > 0) {
                const bool kvsKnown = validSlot(p, x.VEnr) && p.valve[x.VEnr].Vkvs > 0;
                row.hasAuthority = true;
                // Example: a fully open loss of 3000 Pa against a head of 12000 Pa gives 0.25,
                // which is below kAuthorityWarning. Without a slot kvs the valve's calculated dpk
                // is used instead.
                row.authority = (kvsKnown ? dpkMin : double(x.Dpk)) / sum.head;
            }
            sum.valves << row;
        }
    }
    return sum;
}

QStringList summaryText(const Project& p, const NetworkSummary& sum) {
    const QLocale loc = listLocale();
    auto number = [&loc](double v, int decimals) { return calc::number(loc, v, decimals); };
    QStringList out;
    // A network not calculated without error gets only the two status lines.
    if (!sum.calculated) {
        out << QStringLiteral("Netz unvollständig");
        out << QStringLiteral("Kennwerte nach fehlerfreier Berechnung");
        return out;
    }
    out << QStringLiteral("Netz berechnet (OK)");
    const QString t = sum.timeUnit;
    // For gases the source flow is always shown in m3/h: a volume per second is multiplied by
    // 3600. Liquids show mass and volume in the project's time unit.
    if (sum.gas)
        out << QStringLiteral("Durchfluss an der Quelle:       %1 m3/h")
                   .arg(number(t == u"s" ? double(sum.volumeFlow) * 3600 : sum.volumeFlow, 1));
    else
        out << QStringLiteral("Durchfluss an der Quelle:       %1 kg/%2   %3 m3/%2")
                   .arg(number(sum.massFlow, 3), t, number(sum.volumeFlow, t == u"s" ? 6 : 3));
    if (sum.indexCircuit < 0) {
        out << (sum.gas ? QStringLiteral("Druckerhöhung des Ventilators:  kein Kreis")
                        : QStringLiteral("Förderhöhe der Pumpe:           kein Kreis"));
        return out;
    }
    const Circuit& index = sum.circuits[sum.indexCircuit];
    if (sum.gas) {
        out << QStringLiteral("Druckerhöhung des Ventilators:  %1 Pa").arg(number(sum.head, 0));
    } else {
        // The head in metres of fluid is H / (rho * g). Example: 10000 Pa at a density of 1000
        // gives 1.02 m.
        const double g = 9.80665;
        const QString metres =
            p.Rhof > 0 ? QStringLiteral(" = %1 m").arg(number(sum.head / (double(p.Rhof) * g), 2))
                       : QString();
        out << QStringLiteral("Förderhöhe der Pumpe:           %1 Pa = %2 kPa%3")
                   .arg(number(sum.head, 0), number(sum.head / 1000, 2), metres);
    }
    out << QStringLiteral("Indexkreis:                     %1 (Reserve 0 Pa)")
               .arg(circuitName(index));
    // When the index circuit runs through a side strang and its minimum loss exceeds the largest
    // main strang loss, an extra line states the difference.
    if (index.strangs.size() > 1 && sum.head > double(sum.mainLoss))
        out << QStringLiteral("Der Kreis %1 braucht auch mit offenen Abgleichventilen %2 Pa mehr, "
                              "als sein Referenzstrang bietet: %3 liegt über dem Druckverlust "
                              "jedes Hauptstrangs (größter %4 Pa).")
                   .arg(index.name, number(sum.head - double(sum.mainLoss), 0),
                        sum.gas ? QStringLiteral("die Druckerhöhung")
                                : QStringLiteral("die Förderhöhe"),
                        number(sum.mainLoss, 0));
    out << QString();
    // The name column is at least as wide as its heading, plus two blanks. The widths 17, 24 and
    // 14 below match the heading texts, so each number sits right-aligned under its heading.
    int w = 5;
    for (const Circuit& c : sum.circuits) w = std::max(w, int(c.name.size()));
    out << QStringLiteral("Kreis").leftJustified(w + 2, u' ') +
               QStringLiteral("Druckverlust [Pa]  Druckverlust min. [Pa]  Reserve [Pa]  Index  "
                              "Verbraucher");
    for (const Circuit& c : sum.circuits)
        out << c.name.leftJustified(w + 2, u' ') + number(c.loss, 0).rightJustified(17) +
                   number(c.minLoss, 0).rightJustified(24) +
                   number(c.reserve, 0).rightJustified(14) +
                   (c.index ? QStringLiteral("  ja   ") : QStringLiteral("       ")) + c.consumer;
    return out;
}

} // namespace calc
