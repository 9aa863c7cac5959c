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

#include <QString>
#include <array>
#include <bit>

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

// What the flows of a section are found from, bit for bit (a -0 gives other results than a 0).
struct FlowInputs {
    std::array<quint32, 9> bits{};
    qint16 RK = 0, Par = 0;

    FlowInputs() = default;
    template <class X>
    explicit FlowInputs(const X& x)
        : bits{std::bit_cast<quint32>(x.Mpin), std::bit_cast<quint32>(x.Vpin),
               std::bit_cast<quint32>(x.Dia),  std::bit_cast<quint32>(x.A1),
               std::bit_cast<quint32>(x.A2),   std::bit_cast<quint32>(x.Aka),
               std::bit_cast<quint32>(x.Uka),  std::bit_cast<quint32>(x.Dh),
               std::bit_cast<quint32>(x.Aa)},
          RK(x.RK), Par(x.Par) {}
    bool operator==(const FlowInputs&) const = default;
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
};

// Before the first strang of a run.
void BeginRun(const Session& ss, NetworkRun& run);

// Before the sections of strang s are calculated in a run.
void BeginStrangInRun(const Session& ss, qint16 s, NetworkRun& run);

// The section calculation within a network run.
void NcalcInRun(Session& ss, qint16 s, qint16 n, NetworkRun& run);

} // namespace calc
