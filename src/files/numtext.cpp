#include "numtext.h"

#include <QLocale>
#include <cmath>

namespace {

QString hashes(int width) {
    const QString full(10, u'#');
    return width >= 10 ? full : full.right(width);
}

// Fixed-point text with c decimals, rounded half away from zero; a negative value keeps
// its minus sign when it rounds to zero ("-0", "-0.00").
// value (a float widened to double) times 10^c is exact in double for c <= 12, so the
// rounding sees the stored value's true ties.
QString fixedText(double value, int c, const QString& point) {
    const double scaled = std::round(value * std::pow(10.0, c));
    QString digits = QString::number(std::fabs(scaled), 'f', 0);
    if (c > 0) {
        if (digits.size() <= c) digits = QString(c - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - c, point);
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + digits;
}

} // namespace

QString NumText(float value, int width, int decimals) {
    const int w = width;
    int c = decimals;
    const double v = value;
    if (w < 1 || c < 0 || !std::isfinite(v)) return hashes(std::max(w, 1));
    c = std::min(c, 12);
    const QString point = QLocale().decimalPoint();
    while (true) {
        const QString text = (QString(w, u' ') + fixedText(v, c, point)).right(w);
        if (c != 0) {
            const double half = 0.5 * std::pow(10.0, -c);
            if (v >= std::pow(10.0, w - c - 1) - half || v <= half - std::pow(10.0, w - c - 2)) {
                --c;
                continue;
            }
            return text;
        }
        if (v >= std::pow(10.0, w) - 0.5 || v <= 0.5 - std::pow(10.0, w - 1)) return hashes(w);
        return text;
    }
}

QString decimalLayout(const QString& digits, int exp, int exponentFrom) {
    const QString point = QLocale().decimalPoint();
    if (exp < -4 || exp >= exponentFrom) {
        QString out = digits.left(1);
        if (digits.size() > 1) out += point + digits.mid(1);
        out += exp < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        return out + QStringLiteral("%1").arg(std::abs(exp), 2, 10, QLatin1Char('0'));
    }
    if (exp < 0) return QStringLiteral("0") + point + QString(-exp - 1, u'0') + digits;
    if (digits.size() <= exp + 1) return digits + QString(exp + 1 - digits.size(), u'0');
    return digits.left(exp + 1) + point + digits.mid(exp + 1);
}
