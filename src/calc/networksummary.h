#pragma once
// What an engineer asks of a calculated network first: the flow at its source, the head the
// pump (or fan) must deliver, the index circuit and what every other circuit has to spare,
// and every control valve with its setting. Everything here reads the results the network
// calculation stored; nothing is recalculated.
//
// Definitions (the help file "3_Kennwerte.hlp" and the README say the same for the user):
// - Source flow: the flows of the first sections of all main strangs (reference number 0)
//   in use, added up.
// - A circuit is the path from the source through the network and back that a strang
//   completes. A main strang is one circuit; a side strang s with reference r makes the
//   circuit of r with r's sections RefVon[s]..RefBis[s] replaced by the sections of s (so a
//   side strang of a side strang replaces part of a replacement).
// - Loss of a circuit, as calculated: main strang m: Dp[0][m]; side strang s: the loss of
//   r's circuit - DpRef[s] + Dp[0][s].
// - Balancing valves are the valves in mode 3. Fully open they lose
//   dp0 * (rho/rho0) * (q/kvs)^2 with q the volume flow of one path and the kvs of their
//   slot (0 without an opened slot with kvs). Valves in modes 1 and 2 stay at their dpk.
// - Minimum loss of a circuit: its loss with every balancing valve on its path fully open.
//   A shortfall (a balancing valve with dpk below its fully open loss) raises it, and
//   several in one circuit add up.
// - Required head H: the largest minimum loss; the index circuit is the circuit that has
//   it (the lowest strang number among equals). Reserve of a circuit: H - its minimum loss.
// - Reserve of a balancing valve: dpk - its fully open loss, the pressure it gives back by
//   opening. Authority of a fixed valve: its loss fully open (its dpk without a slot with
//   kvs) / H; below 0.5 a hint, below 0.3 a warning.
// Figures that depend on H are only given for a network calculated without error.

#include "model/plausibilityranges.h"
#include "model/project.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calc {

inline constexpr double kAuthorityHint = 0.5;
inline constexpr double kAuthorityWarning = 0.3;

struct ValveRow {
    qint16 strang = 0, section = 0;
    QString name;    // Tsbez
    QString product; // Vfab of the valve slot, empty without an opened slot
    qint16 slot = 0; // VEnr
    qint16 mode = 0; // Sto 1..3
    float flow = 0;  // through one valve: m' [kg per time unit], for gases V' [m3/h]
    float kvs = 0;   // of the slot [m3/h]; 0 without one
    float kv = 0;    // required (or given) kv [m3/h]
    QString preset;  // Ve
    bool hasPresetKv = false;
    float presetKv = 0;  // kv of the chosen presetting (kvs when fully open) [m3/h]
    float presetDpk = 0; // loss at that kv [Pa]
    bool hasInterpolated = false;
    double interpolated = 0;   // presetting between two numeric labels
    QString warning;           // the required kv outside the table; empty when inside
    float dpk = 0;             // loss of the valve as calculated [Pa]
    float dpkMin = 0;          // loss fully open, at kvs [Pa]
    bool balancing = false;    // mode 3
    bool hasReserve = false;   // balancing valves of a network without error
    float reserve = 0;         // dpk - dpkMin [Pa]
    bool hasAuthority = false; // fixed valves of a network without error, H > 0
    double authority = 0;
    bool index = false; // on the index circuit
};

struct Circuit {
    qint16 strang = 0;     // the strang that completes it
    QList<qint16> strangs; // main strang first, `strang` last
    QString name;          // the strangs as "1 > 3 > 7"
    QString consumer;      // name of the last section of `strang`
    double loss = 0;       // [Pa]
    double minLoss = 0;    // [Pa]
    double reserve = 0;    // H - minLoss [Pa]
    bool index = false;
};

struct NetworkSummary {
    bool calculated = false; // Ok[0][0]
    bool gas = false;        // by the plausibility ranges
    float massFlow = 0;      // kg per time unit
    float volumeFlow = 0;    // m3 per time unit
    QString timeUnit;        // "h" or "s"
    qint16 mainStrang = 0;   // main strang with the largest loss; 0: none
    float mainLoss = 0;      // its loss [Pa]
    double head = 0;         // required head H [Pa]
    int indexCircuit = -1;   // into circuits; -1: none
    QList<Circuit> circuits; // in strang order
    QList<ValveRow> valves;
};

// Whether the project's fluid is a gas: the row of the plausibility ranges that holds for
// its density starts below kGasDensity (no liquid is that light).
bool isGas(const Project& p, const PlausibilityRanges& ranges);

// The loss of a valve fully open at its slot's kvs [Pa]; 0 without an opened slot with kvs.
double fullyOpenLoss(const Project& p, const Section& x);

NetworkSummary summarizeNetwork(const Project& p, const PlausibilityRanges& ranges);

// A circuit's strangs as "1 > 3 > 7" (its name once summarizeNetwork gave it one).
QString circuitName(const Circuit& c);

// German text, numbers in the user's regional format: the figures and the table of circuits;
// for a network in error no figures.
QStringList summaryText(const Project& p, const NetworkSummary& sum);

// The mode of a valve as the section editor names it.
QString valveModeText(qint16 Sto);

} // namespace calc
