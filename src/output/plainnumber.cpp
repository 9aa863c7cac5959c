#include "plainnumber.h"

#include "files/numtext.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace {

// The fewest significant digits, up to maxDigits, whose text reads back as the value;
// maxDigits when none does. Returns the digits without a point and the decimal exponent.
template <class F> void shortestDigits(F value, int maxDigits, QString& digits, int& exp) {
    char buf[64];
    for (int p = 1; p <= maxDigits; ++p) {
        const auto r =
            std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, p - 1);
        F back{};
        std::from_chars(buf, r.ptr, back);
        if (back == value || p == maxDigits) {
            const QString sci = QString::fromLatin1(buf, r.ptr - buf);
            const qsizetype e = sci.indexOf(u'e');
            digits = sci.left(e);
            digits.remove(u'.');
            exp = sci.mid(e + 1).toInt();
            break;
        }
    }
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
}

template <class F> QString plainOf(F value, int maxDigits) {
    const QLocale loc;
    if (!std::isfinite(value) || value == 0) return QStringLiteral(" 0 ");
    const bool negative = value < 0;
    QString digits;
    int exp = 0;
    shortestDigits(std::fabs(value), maxDigits, digits, exp);
    // Everyday magnitudes are written out; very small and very large ones with an exponent.
    const QString text = decimalLayout(digits, exp, maxDigits);
    return (negative ? loc.negativeSign() : QStringLiteral(" ")) + text + u' ';
}

} // namespace

QString plainNumber(float value) {
    return plainOf(value, 7);
}

QString plainNumber(double value) {
    return plainOf(value, 15);
}
