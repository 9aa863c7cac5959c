#pragma once
// Project inputs built in code for the calculation tests: water in hour units, strangs and
// sections by their points. Sections without cross-section carry only their valve, so a
// mode-2 valve gives them an exact loss.

#include "model/session.h"

struct NetBuilder {
    Project& p;

    explicit NetBuilder(Session& s) : p(s.project) { water(); }

    void water() {
        p.Fluidnr = 0;
        p.Rhof = 1000;
        p.Etaf = 0.001f;
        p.Kvnr = 1;
        p.Rho0 = 1000;
        p.Dp0 = 100000;
        p.Tim = 1;
        p.TimTxt = QStringLiteral("h");
    }

    Strang& strang(int i, const QString& name, int stref, const QString& start) {
        Strang& st = p.strang[i];
        st.Rbez = name;
        st.Stref = static_cast<qint16>(stref);
        st.sec[0].Pte = start;
        return st;
    }

    // Section j of strang i, ending at `end`, with a mass flow in kg/h; a round pipe of
    // diameter dia [m] and length len [m] with roughness 0.05 mm. The strang's count grows
    // to j.
    Section& pipe(int i, int j, const QString& end, float kgPerHour, float dia = 0.05f,
                  float len = 10) {
        Section& x = p.strang[i].sec[j];
        x.Tsbez = QStringLiteral("T%1").arg(j);
        x.Pte = end;
        x.Mpin = kgPerHour;
        x.RK = 0;
        x.Dia = dia;
        x.Lang = len;
        x.Ks = 0.05f;
        x.Par = 1;
        Strang& st = p.strang[i];
        if (st.Nts < j) st.Nts = static_cast<qint16>(j);
        return x;
    }

    // A section that is only a valve of the given loss [Pa].
    Section& valveOnly(int i, int j, const QString& end, float kgPerHour, float dpk) {
        Section& x = pipe(i, j, end, kgPerHour, 0, 0);
        x.Sto = 2;
        x.Dpin = dpk;
        return x;
    }
};
