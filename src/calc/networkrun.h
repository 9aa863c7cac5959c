#pragma once
// What the section calculations of one network run share. Nothing the sections are
// calculated from changes while the network is calculated (its observer only reads), so
// what every section of a strang would search or compute alike is done once per strang and
// run: where the strang meets its reference strang, the pressure loss the reference offers
// there, the flows and the friction steps of all its sections, taken side by side ahead of
// them, and once per run which strangs the flow balances of a strang's points look at. Each
// value is exactly what the section calculation computes itself, and is used only when what
// it came from is unchanged.

#include "friction.h"
#include "model/project.h"
#include "model/records.h"

#include <QString>
#include <array>
#include <bit>
#include <span>
#include <type_traits>
#include <utility>

class Session;

namespace calc {

// The fields of a section its flows, cross-section, velocity and Reynolds number come from
// and go to: a whole Section in the calculation, these fields alone in the look-ahead of a
// network run.
struct FlowFields {
    float Mpin = 0, Vpin = 0, Mp = 0, Vp = 0;
    qint16 RK = 0;
    float Dia = 0, A1 = 0, A2 = 0, Aka = 0, Uka = 0, Dh = 0, Aa = 0;
    qint16 Par = 0;
    float Vv = 0, Pd = 0, Re = 0;

    FlowFields() = default;
    explicit FlowFields(const Section& x)
        : Mpin(x.Mpin), Vpin(x.Vpin), Mp(x.Mp), Vp(x.Vp), RK(x.RK), Dia(x.Dia), A1(x.A1), A2(x.A2),
          Aka(x.Aka), Uka(x.Uka), Dh(x.Dh), Aa(x.Aa), Par(x.Par), Vv(x.Vv), Pd(x.Pd), Re(x.Re) {}
};

// What the flows of a section are found from, bit for bit (a -0 gives other results than a
// 0): the section's fields its description marks as flow inputs.
// The section's fields of type T that its description marks as flow inputs, as a list made
// at compile time: taken from it, each is a plain load at a known offset.
template <class T> constexpr auto flowInputsOf() {
    constexpr size_t n = [] {
        size_t k = 0;
        records::eachField(records::kSection, [&](const auto& f) {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, records::Field<Section, T>>)
                k += f.about.flowInput;
        });
        return k;
    }();
    std::array<T Section::*, n> members{};
    size_t k = 0;
    records::eachField(records::kSection, [&](const auto& f) {
        if constexpr (std::is_same_v<std::decay_t<decltype(f)>, records::Field<Section, T>>)
            if (f.about.flowInput) members[k++] = f.member;
    });
    return members;
}
inline constexpr auto kFlowFloats = flowInputsOf<float>();
inline constexpr auto kFlowInts = flowInputsOf<qint16>();

struct FlowInputs {
    std::array<quint32, kFlowFloats.size()> bits{};
    std::array<qint16, kFlowInts.size()> ints{};

    FlowInputs() = default;
    explicit FlowInputs(const Section& x)
        : FlowInputs(x, std::make_index_sequence<kFlowFloats.size()>(),
                     std::make_index_sequence<kFlowInts.size()>()) {}
    bool operator==(const FlowInputs&) const = default;

  private:
    // One load per field at its known offset, no loop.
    template <size_t... F, size_t... I>
    FlowInputs(const Section& x, std::index_sequence<F...>, std::index_sequence<I...>)
        : bits{std::bit_cast<quint32>(x.*kFlowFloats[F])...}, ints{x.*kFlowInts[I]...} {}
};

struct NetworkRun {
    // Where strang s meets its reference strang.
    struct Found {
        bool known = false;
        int ref = 0;
        QString start, end; // the names searched for
        qint16 RefVon = 0, RefBis = 0;
    };
    std::array<Found, kStrangs + 1> strang{};

    // The loss of the reference strang from section RefVon to RefBis (DpRef), as the strang
    // being calculated summed it.
    struct ReferenceLoss {
        qint16 strang = 0, ref = 0, RefVon = 0, RefBis = 0;
        float DpRef = 0;
    } referenceLoss;

    // The flows and the friction steps of the sections of the strang being calculated
    // (0: none). A section whose flows stop it with an error or fail has none.
    qint16 frictionStrang = 0;
    struct Flows {
        bool known = false;
        FlowInputs from;
        FlowFields found;
    };
    std::array<Flows, kSections + 1> flows{};
    std::array<ColebrookCase, kSections + 1> friction{};

    // The strangs the flow balances at the points of strang s look at, in ascending order:
    // its side strangs (reference s), and with them the side strangs of its side strangs
    // (reference s or one whose reference is s). Known only when every strang's reference
    // number and section count could be used as an index when the run began; a run sets
    // section counts only to such values, and no reference number.
    bool familyKnown = false;
    std::array<quint16, kStrangs + 2> sideFrom{}, nearFrom{};
    std::array<qint16, kStrangs> side{};
    std::array<qint16, 2 * kStrangs> near{};

    // The strangs listed for s (familyKnown), side strangs alone or with theirs (`near`).
    std::span<const qint16> family(int s, bool nearToo) const {
        const auto& from = nearToo ? nearFrom : sideFrom;
        const qint16* list = nearToo ? near.data() : side.data();
        return {list + from[size_t(s)], list + from[size_t(s) + 1]};
    }

    // The flows of section n of strang s as the run found them ahead, stored into x as the
    // section calculation would store them, when the fields they came from are unchanged.
    bool takeFlows(qint16 s, qint16 n, Section& x) const;

    // The friction steps the run took ahead for section n of strang s, when its Re, Ks and
    // Dh are still the ones they were taken for; else null.
    const ColebrookCase* frictionSteps(qint16 s, qint16 n, const Section& x) const;
};

// Inline: asked for every section of a run.
inline bool NetworkRun::takeFlows(qint16 s, qint16 n, Section& x) const {
    if (frictionStrang != s) return false;
    const Flows& ahead = flows[size_t(n)];
    if (!ahead.known || !(ahead.from == FlowInputs(x))) return false;
    const FlowFields& f = ahead.found;
    x.Mp = f.Mp;
    x.Vp = f.Vp;
    x.Dh = f.Dh;
    x.Par = f.Par;
    x.Aa = f.Aa;
    x.Vv = f.Vv;
    x.Pd = f.Pd;
    x.Re = f.Re;
    return true;
}

inline const ColebrookCase* NetworkRun::frictionSteps(qint16 s, qint16 n, const Section& x) const {
    if (frictionStrang != s) return nullptr;
    const ColebrookCase& ahead = friction[size_t(n)];
    if (ahead.ok && ahead.Re == x.Re && ahead.Ks == x.Ks && ahead.Dh == x.Dh) return &ahead;
    return nullptr;
}

// Before the first strang of a run.
void beginRun(const Session& ss, NetworkRun& run);

// Before the sections of strang s are calculated in a run.
void beginStrangInRun(const Session& ss, qint16 s, NetworkRun& run);

// The section calculation within a network run.
void calcSectionInRun(Session& ss, qint16 s, qint16 n, NetworkRun& run);

} // namespace calc
