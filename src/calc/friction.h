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

// The six Colebrook steps of several sections side by side. Each step waits on a square
// root, two divisions and a logarithm of the step before; the steps of different sections do
// not wait on each other, so the processor works on several at once. Lamda is bit for bit
// the value the steps of frictionFactor reach; ok is false where one of them would fail.
struct ColebrookCase {
    float Re = 0, Ks = 0, Dh = 0;
    float Lamda = 0;
    bool ok = false;
};
void colebrookSteps(ColebrookCase* cases, int n);

// frictionFactor of a section whose steps were taken by colebrookSteps: `stepped` is the Lamda
// they reached for the same Re, Ks and Dh.
FrictionFactor frictionFactorAfterSteps(float Re, float stepped);

} // namespace calc
