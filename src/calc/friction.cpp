#include "friction.h"

#include "calcfailure.h"
#include "limits.h"

namespace calc {

namespace {

// The parts of the law that stay the same through the steps.
struct Terms {
    double relRough; // k/(3.71 d), k from mm to m
    double viscous;  // 2.51/Re, Re not below the critical number
};

Terms terms(float Re, float Ks, float Dh) {
    const double g = Re < kReCritical ? kReCritical : double(Re);
    return {double(Ks) / 1000 / Dh / 3.71, 2.51 / g};
}

// 1/sqrt(lambda) = -2 log10(k/(3.71 d) + 2.51/(Re sqrt(lambda))): the argument of the
// logarithm, then the next lambda from x = 1/sqrt(lambda).
double argument(const Terms& t, float lamda) {
    return t.relRough + t.viscous / std::sqrt(double(lamda));
}
double lamdaOf(float x) {
    return 1 / (double(x) * x);
}

} // namespace

FrictionFactor frictionFactor(float Re, float Ks, float Dh) {
    const Terms t = terms(Re, Ks, Dh);
    float lamda = kLamdaStart;
    for (int step = 0; step < kColebrookSteps; ++step) {
        const float x = store(-2 * log10Of(argument(t, lamda), "Lamda"), "Lamda");
        lamda = store(lamdaOf(x), "Lamda");
    }
    return frictionFactorAfterSteps(Re, lamda);
}

void colebrookSteps(ColebrookCase* cases, int n) {
    constexpr int kMax = 64;
    Terms t[kMax];
    for (int first = 0; first < n; first += kMax) {
        const int count = std::min(n - first, kMax);
        ColebrookCase* c = cases + first;
        for (int k = 0; k < count; ++k) {
            t[k] = terms(c[k].Re, c[k].Ks, c[k].Dh);
            c[k].Lamda = kLamdaStart;
            c[k].ok = true;
        }
        // Step by step across the sections, so that each section's next step comes a whole
        // round later: by then its previous one is done.
        for (int step = 0; step < kColebrookSteps; ++step) {
            for (int k = 0; k < count; ++k) {
                if (!c[k].ok) continue;
                const double arg = argument(t[k], c[k].Lamda);
                float x;
                c[k].ok = validLogArgument(arg) && tryStore(-2 * log10Value(arg), x) &&
                          tryStore(lamdaOf(x), c[k].Lamda);
            }
        }
    }
}

FrictionFactor frictionFactorAfterSteps(float Re, float stepped) {
    if (Re >= kReCritical) return {stepped, QStringLiteral("Turbulent")};
    const float critical = store(double(stepped) * Re / kReCritical, "Lamda");
    if (critical < 64.0 / Re) return {store(64.0 / Re, "Lamda"), QStringLiteral("Laminar")};
    return {critical, QStringLiteral("Kritisch")};
}

} // namespace calc
