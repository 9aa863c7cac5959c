#pragma once
// Run-time failures of the calculations (an index outside its table, the root of a negative
// number, the logarithm of one that is not positive, a result that is not finite or does not
// fit a 32-bit float) are found before they happen and thrown as CalcFailure. Each public
// calculation routine catches it, logs it under its own tag and returns; whatever it had
// stored until then stays.

#include "model/project.h"

#include <QString>
#include <cmath>

namespace calc {

struct CalcFailure {
    QString description;
};

[[noreturn]] inline void fail(const QString& description) {
    throw CalcFailure{description};
}

// A result rounded to 32 bits; false when it is not finite there.
inline bool tryStore(double v, float& out) {
    out = static_cast<float>(v);
    return std::isfinite(out);
}

// Formulas run in double; results are rounded to 32 bits where they are stored.
inline float store(double v, const char* field) {
    float f;
    if (!tryStore(v, f)) [[unlikely]] {
        if (std::isnan(v))
            fail(QStringLiteral("ungültiges Ergebnis bei %1").arg(QLatin1StringView(field)));
        fail(QStringLiteral("Überlauf bei %1").arg(QLatin1StringView(field)));
    }
    return f;
}

// A 16-bit integer field that takes a sum.
inline qint16 storeInt(int v, const char* field) {
    if (v < -32768 || v > 32767)
        fail(QStringLiteral("Überlauf bei %1").arg(QLatin1StringView(field)));
    return static_cast<qint16>(v);
}

inline double root(double v, const char* field) {
    if (!(v >= 0))
        fail(QStringLiteral("Wurzel aus negativer Zahl bei %1").arg(QLatin1StringView(field)));
    return std::sqrt(v);
}

inline bool validLogArgument(double v) {
    return v > 0 && !std::isinf(v);
}
// log10 formed as ln(x)/ln(10), as the friction law is written.
inline double log10Value(double v) {
    return std::log(v) / std::log(10.0);
}
inline double log10Of(double v, const char* field) {
    if (!validLogArgument(v))
        fail(QStringLiteral("ungültiger Logarithmus bei %1").arg(QLatin1StringView(field)));
    return log10Value(v);
}

// A strang number about to be used as an index into the strang table (0..120).
inline int strangIndex(int r) {
    if (r < 0 || r > kStrangs)
        fail(QStringLiteral("Index außerhalb des Bereichs: Referenzstrang-Nr %1").arg(r));
    return r;
}

} // namespace calc
