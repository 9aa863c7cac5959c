#pragma once
// What an engineer asks of a calculated network first: the flow at its source, the pressure
// difference the pump must deliver, and the critical circuit, the chain of strangs down to
// the valve (or side strang) with the least reserve. Also every control valve in one list.
// Everything here reads the results the network calculation stored; nothing is recalculated.
//
// Definitions (the help file "3_Kennwerte.hlp" says the same for the user):
// - Source flow: the flows of the first sections of all main strangs (reference number 0)
//   in use, added up, in the project's time unit.
// - Reserve of a control valve (mode 1, 2 or 3): the loss it takes (dpk) less the loss it
//   would take fully open, at its slot's kvs: dpk,min = dp0 * (rho/rho0) * (q/kvs)^2 with q
//   the volume flow of one path; without an opened slot with kvs, dpk,min = 0. A mode-3
//   valve whose strang already takes more than its reference offers has dpk <= 0 and so a
//   negative reserve, as has a valve that would need more than its kvs.
// - Reserve of a side strang without any control valve: DpRef less the strang's loss.
// - Critical element: the least reserve of all; ties go to the lower strang, then section.
//   Critical circuit: its strang and the reference strangs above it up to a main strang.
// - Pump head: the largest loss of a main strang in use; when the critical reserve is
//   negative, that shortfall is added (the pump must give the starved circuit its share).

#include "model/project.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace calc {

struct ValveRow {
    qint16 strang = 0, section = 0;
    QString name;    // Tsbez
    QString product; // Vfab of the valve slot, empty without an opened slot
    qint16 slot = 0; // VEnr
    qint16 mode = 0; // Sto 1..3
    float kv = 0;    // required (or given) kv [m3/h]
    QString preset;  // Ve
    float dpk = 0;   // loss of the valve [Pa]
    float dpkMin = 0; // loss fully open, at kvs [Pa]
    float reserve = 0; // dpk - dpkMin [Pa]
    bool critical = false;
};

struct NetworkSummary {
    bool calculated = false; // Ok[0][0]
    float massFlow = 0;      // kg per time unit
    float volumeFlow = 0;    // m3 per time unit
    QString timeUnit;        // "h" or "s"
    qint16 mainStrang = 0;   // main strang with the largest loss; 0: none
    float mainLoss = 0;      // its loss [Pa]
    float pumpHead = 0;      // [Pa]
    bool hasCritical = false;
    qint16 critStrang = 0, critSection = 0; // section 0: a side strang without valve
    QString critName;
    float critReserve = 0;   // [Pa]
    QList<qint16> chain;     // main strang first, critical strang last
    QList<ValveRow> valves;
};

// The loss of a valve fully open at its slot's kvs [Pa]; 0 without an opened slot with kvs.
double fullyOpenLoss(const Project& p, const Section& x);

NetworkSummary summarizeNetwork(const Project& p);

// German text, numbers in the user's regional format.
QStringList summaryText(const Project& p, const NetworkSummary& sum);

// The mode of a valve as the section editor names it.
QString valveModeText(qint16 Sto);

} // namespace calc
