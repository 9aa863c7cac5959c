#include "screentext.h"

#include "files/recordio.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Shortest round-trip digits in scientific form, then laid out plain for everyday
// magnitudes and with an exponent ("1E-05") for very small or very large ones.
template <class F> QString shortTextOf(F value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const QString sci = QString::fromLatin1(buf, r.ptr - buf);
    const bool negative = sci.startsWith(u'-');
    const qsizetype e = sci.indexOf(u'e');
    QString digits = sci.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.remove(u'.');
    const int exp = sci.mid(e + 1).toInt();
    const QLocale loc;
    const QString point = loc.decimalPoint();
    QString out;
    if (exp < -4 || exp >= 15) {
        out = digits.left(1);
        if (digits.size() > 1) out += point + digits.mid(1);
        out += exp < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        out += QStringLiteral("%1").arg(std::abs(exp), 2, 10, QLatin1Char('0'));
    } else if (exp < 0) {
        out = QStringLiteral("0") + point + QString(-exp - 1, u'0') + digits;
    } else if (digits.size() <= exp + 1) {
        out = digits + QString(exp + 1 - digits.size(), u'0');
    } else {
        out = digits.left(exp + 1) + point + digits.mid(exp + 1);
    }
    return negative ? loc.negativeSign() + out : out;
}

} // namespace

QString shortText(float value) {
    return shortTextOf(value);
}
QString shortText(double value) {
    return shortTextOf(value);
}

float localeFloat(const QString& text) {
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0;
    return static_cast<float>(v);
}

bool leadingInt(const QString& text, qint16& value) {
    const double v = leadingNumber(text);
    if (!(std::fabs(v) < 32000)) return false;
    value = static_cast<qint16>(std::nearbyint(v)); // the default rounding: halves to even
    return true;
}
