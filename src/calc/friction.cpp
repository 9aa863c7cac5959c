#include "friction.h"

#include "calcfailure.h"
#include "limits.h"

namespace calc {

FrictionFactor frictionFactor(float Re, float Ks, float Dh) {
    const double g = Re < kReCritical ? kReCritical : double(Re);
    const double relRough = double(Ks) / 1000 / Dh / 3.71; // k from mm to m
    const double viscous = 2.51 / g;
    float lamda = kLamdaStart;
    for (int step = 0; step < kColebrookSteps; ++step) {
        // 1/sqrt(lambda) = -2 log10(k/(3.71 d) + 2.51/(Re sqrt(lambda)))
        const double arg = relRough + viscous / std::sqrt(double(lamda));
        const float x = store(-2 * log10Of(arg, "Lamda"), "Lamda");
        lamda = store(1 / (double(x) * x), "Lamda");
    }
    if (Re >= kReCritical) return {lamda, QStringLiteral("Turbulent")};
    const float critical = store(double(lamda) * Re / kReCritical, "Lamda");
    if (critical < 64.0 / Re) return {store(64.0 / Re, "Lamda"), QStringLiteral("Laminar")};
    return {critical, QStringLiteral("Kritisch")};
}

} // namespace calc
