#pragma once

#include <QString>

namespace calc {

struct FrictionFactor {
    float Lamda = 0;
    QString Flow; // "Turbulent", "Kritisch" or "Laminar"
};

// The friction factor of a pipe with Reynolds number Re, roughness Ks [mm] and hydraulic
// diameter Dh [m], all positive. Colebrook-White with a fixed six steps from 0.03 (no
// convergence test, so every section costs the same); below Re 2320 the value at 2320 is
// scaled down with Re until the laminar law 64/Re takes over.
// Throws CalcFailure (calcfailure.h) when a step has no finite result.
FrictionFactor frictionFactor(float Re, float Ks, float Dh);

} // namespace calc
