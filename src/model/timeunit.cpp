#include "timeunit.h"

#include "project.h"
#include "records.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

bool perTime(const records::About& a) {
    return a.role == records::Role::Input &&
           (a.unit == records::Unit::KilogramPerTime || a.unit == records::Unit::CubicMetrePerTime);
}

// f(value) for every float of every slot that is given per time unit.
template <class P, class F> void eachPerTimeValue(P& p, F&& f) {
    for (auto& st : p.strang)
        for (auto& x : st.sec)
            records::eachSectionField([&](const auto& field) {
                using T = std::decay_t<decltype(field.of(x))>;
                if constexpr (std::is_same_v<T, float>)
                    if (perTime(field.about)) f(field.of(x));
            });
}

double sevenDigits(double v) {
    const double scale = std::pow(10.0, 6 - std::floor(std::log10(std::fabs(v))));
    const double rounded = std::round(v * scale) / scale;
    return std::isfinite(rounded) ? rounded : v;
}

} // namespace

int countPerTimeValues(const Project& p) {
    int n = 0;
    eachPerTimeValue(p, [&n](const float& v) { n += v != 0; });
    return n;
}

void convertTimeUnit(Project& p, qint16 from, qint16 to) {
    if (from == to || (from != 0 && from != 1) || (to != 0 && to != 1)) return;
    eachPerTimeValue(p, [to](float& v) {
        if (v == 0 || !std::isfinite(v)) return;
        // Per hour to per second: the nearest stored number, the most digits it can hold.
        // Back to per hour: seven digits, which takes away the last digit's rounding of the
        // way there; a number typed with up to six digits comes back as it was.
        const double converted = to == 0 ? double(v) / 3600 : sevenDigits(double(v) * 3600);
        // Beyond the range of the stored number the value stays: it was no flow anyway.
        if (std::fabs(converted) <= std::numeric_limits<float>::max()) v = float(converted);
    });
}
