#pragma once
// The first step of the section calculation, shared with the network run's look-ahead
// (networkrun.cpp), which takes it for all sections of a strang before their calculation.

#include "calcfailure.h"
#include "limits.h"
#include "model/project.h"

#include <QString>

namespace calc {

// Flows, cross-section, velocity and Reynolds number of section x, stored as they are
// found. False (with the reason given to `error`): the section stops here.
template <class X, class Error> bool flowsAndCrossSection(const Project& p, X& x, Error&& error) {
    const bool hour = p.Tim != 0;
    if (x.Mpin != 0) {
        x.Mp = hour ? store(double(x.Mpin) / 3600, "Mp") : x.Mpin;
        x.Vp = store(double(x.Mpin) / p.Rhof / (hour ? 3600 : 1), "Vp");
    } else {
        x.Mp = store(double(x.Vpin) * p.Rhof / (hour ? 3600 : 1), "Mp");
        x.Vp = hour ? store(double(x.Vpin) / 3600, "Vp") : x.Vpin;
    }
    if (x.Mp <= 0) {
        error(QStringLiteral(" unzulässiger Durchfluss  "));
        return false;
    }

    switch (x.RK) {
    case 0:
        x.Dh = x.Dia;
        x.Aa = store(kPi / 4 * x.Dia * x.Dia, "Aa");
        break;
    case 1:
        if (x.A1 < 0 || x.A2 < 0) {
            error(QStringLiteral(" unzulässige Seitenlänge  "));
            return false;
        }
        x.Dh = x.A1 > 0 && x.A2 > 0 ? store(2.0 * x.A1 * x.A2 / (double(x.A1) + x.A2), "Dh") : 0;
        x.Aa = store(double(x.A1) * x.A2, "Aa");
        break;
    case 2:
        if (x.Uka <= 0) {
            error(QStringLiteral(" unzulässiger Umfang  "));
            return false;
        }
        x.Dh = store(4.0 * x.Aka / x.Uka, "Dh");
        x.Aa = x.Aka;
        break;
    default:
        break;
    }
    if (x.Aa < 0) {
        error(QStringLiteral(" unzulässige Fläche  "));
        return false;
    }

    if (x.Par < 1) x.Par = 1;
    x.Vv = x.Aa > 0 ? store(double(x.Vp) / x.Aa / x.Par, "Vv") : 0;
    x.Pd = store(double(p.Rhof) / 2 * x.Vv * x.Vv, "Pd");
    x.Re = store(double(x.Vv) * x.Dh * p.Rhof / p.Etaf, "Re");

    return true;
}

} // namespace calc
