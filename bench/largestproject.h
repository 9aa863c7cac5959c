#pragma once
// The largest project the model holds: 120 strangs of 50 sections, side strangs on three
// levels below the main strang, each balanced by a mode-3 valve, six valve slots with full
// presetting tables, and a distribution and a mixing point wherever a side strang leaves and
// rejoins its reference.

#include "model/session.h"

#include <cmath>

namespace largest {

// Strangs by level: 1 | 2..8 | 9..29 | 30..120. Each side strang runs parallel to five
// sections of its reference, from point 1 + 7k to point 6 + 7k for its place k there.
inline int levelOf(int s) {
    return s == 1 ? 0 : s <= 8 ? 1 : s <= 29 ? 2 : 3;
}
inline int parentOf(int s) {
    switch (levelOf(s)) {
    case 1:
        return 1;
    case 2:
        return 2 + (s - 9) % 7;
    case 3:
        return 9 + (s - 30) % 21;
    default:
        return 0;
    }
}
inline int placeOf(int s) {
    switch (levelOf(s)) {
    case 1:
        return s - 2;
    case 2:
        return (s - 9) / 7;
    case 3:
        return (s - 30) / 21;
    default:
        return 0;
    }
}
inline int branchPoint(int s) {
    return 1 + 7 * placeOf(s);
}
inline int joinPoint(int s) {
    return branchPoint(s) + 5;
}

// Mass flow [kg/h], diameter and length [m] of a strang's own sections by level.
inline const float kFlow[] = {3200, 800, 200, 50};
inline const float kDia[] = {0.034f, 0.017f, 0.0085f, 0.0042f};
inline const float kLen[] = {10, 0.1f, 0.001f, 0.00001f};

// Point names: at most four characters, unique across the project.
inline QString pointName(int s, int j) {
    return QString::number(s * 51 + j, 36).toUpper();
}

// Water at 1000 kg/m3, valves rated at 1000 kg/m3 and 1 bar, flows per hour.
inline void setWaterBasics(Project& p) {
    p.Rhof = 1000;
    p.Etaf = 0.001f;
    p.Kvnr = 1;
    p.Rho0 = 1000;
    p.Dp0 = 100000;
    p.Tim = 1;
    p.TimTxt = QStringLiteral("h");
}

inline void buildLargest(Session& ss) {
    Project& p = ss.project;
    setWaterBasics(p);
    for (int v = 1; v <= kValveSlots; ++v) {
        ValveSlot& slot = p.valve[v];
        slot.Vfab = QStringLiteral("Ventil %1").arg(v);
        slot.Vrho0 = 1000;
        slot.Vdp0 = 100000;
        slot.Vkvs = 5000;
        slot.Vtyp = qint16(v % 2); // kv and mass-flow tables
        for (int r = 0; r < kPresetRows; ++r)
            slot.preset[r] = {float((v % 2 ? 10 : 0.1) * std::pow(1.6, r)), QString::number(r + 1)};
    }
    // Points first: a side strang starts and ends on points of its reference.
    for (int s = 1; s <= kStrangs; ++s)
        for (int j = 0; j <= kSections; ++j) p.strang[s].sec[j].Pte = pointName(s, j);
    for (int s = 2; s <= kStrangs; ++s) {
        const Strang& ref = p.strang[parentOf(s)];
        p.strang[s].sec[0].Pte = ref.sec[branchPoint(s)].Pte;
        p.strang[s].sec[kSections].Pte = ref.sec[joinPoint(s)].Pte;
    }
    for (int s = 1; s <= kStrangs; ++s) {
        Strang& st = p.strang[s];
        const int level = levelOf(s);
        st.Rbez = QStringLiteral("Strang %1").arg(s);
        st.Stref = qint16(parentOf(s));
        st.Nts = kSections;
        for (int j = 1; j <= kSections; ++j) {
            Section& x = st.sec[j];
            x.Tsbez = QStringLiteral("T%1").arg(j);
            float flow = kFlow[level];
            for (int c = 2; c <= kStrangs; ++c) // side strangs parallel to this section
                if (parentOf(c) == s && branchPoint(c) < j && j <= joinPoint(c))
                    flow -= kFlow[levelOf(c)];
            x.Mpin = flow;
            x.Par = 1;
            x.RK = 0;
            x.Dia = kDia[level];
            x.Lang = kLen[level];
            x.Ks = 0.05f;
            if (level == 0) x.zeta[0] = {QStringLiteral("Bogen"), 0.3f, 2};
            x.VEnr = qint16(1 + (s + j) % kValveSlots);
            if (j == 1 && s > 1) {
                x.Sto = 3; // balances the strang against its reference
            } else if (j == 25) {
                x.Sto = 1;
                x.Kvin = 400;
            } else {
                x.Sto = 0;
            }
        }
    }
}

} // namespace largest
