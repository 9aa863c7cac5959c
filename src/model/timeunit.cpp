#include "timeunit.h"

#include "project.h"
#include "records.h"

#include <bit>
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

// v rounded to n significant digits.
double significant(double v, int n) {
    const double scale = std::pow(10.0, n - 1 - std::floor(std::log10(std::fabs(v))));
    const double rounded = std::round(v * scale) / scale;
    return std::isfinite(rounded) ? rounded : v;
}

double factor(bool perSecond) {
    return perSecond ? 1.0 / 3600 : 3600.0;
}

// The stored number of a converted value; beyond the range of a float the value stays
// (it was no flow anyway).
bool toFloat(double v, float& out) {
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    out = float(v);
    return true;
}

} // namespace

int countPerTimeValues(const Project& p) {
    int n = 0;
    eachPerTimeValue(p, [&n](const float& v) { n += v != 0; });
    return n;
}

float convertedPerTime(float v, bool perSecond) {
    if (v == 0 || !std::isfinite(v)) return v;
    const double target = double(v) * factor(perSecond);
    // The shortest decimal number that converts back to v: what the user typed, when v was
    // typed, and the nearest number otherwise.
    for (int n = 1; n <= 9; ++n) {
        float candidate = 0, back = 0;
        if (!toFloat(significant(target, n), candidate)) return v;
        if (toFloat(double(candidate) * factor(!perSecond), back) && back == v) return candidate;
    }
    float nearest = v;
    return toFloat(target, nearest) ? nearest : v;
}

void convertTimeUnit(Project& p, qint16 from, qint16 to, TimeUnitMemory* memory) {
    if (from == to || (from != 0 && from != 1) || (to != 0 && to != 1)) return;
    const bool perSecond = to == 0;
    const bool back = memory && memory->from == to && memory->to == from;
    TimeUnitMemory next;
    next.from = from;
    next.to = to;
    size_t k = 0;
    eachPerTimeValue(p, [&](float& v) {
        const float was = v;
        if (back && k < memory->after.size() &&
            std::bit_cast<quint32>(memory->after[k]) == std::bit_cast<quint32>(v))
            v = memory->before[k];
        else
            v = convertedPerTime(v, perSecond);
        next.before.push_back(was);
        next.after.push_back(v);
        ++k;
    });
    if (memory) *memory = std::move(next);
}
