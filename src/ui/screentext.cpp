#include "screentext.h"

#include "files/numtext.h"
#include "files/recordio.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Shortest round-trip digits in scientific form, then laid out plain for everyday
// magnitudes and with an exponent ("1E-05") for very small or very large ones.
template <class F> QString shortTextOf(F value) {
    // Infinities and NaN print as "0", since the scanner here would take no text for them back.
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const QString sci = QString::fromLatin1(buf, r.ptr - buf);
    const bool negative = sci.startsWith(u'-');
    const qsizetype e = sci.indexOf(u'e');
    // Example: 0.05f gives "5e-02", so digits "5" and exponent -2; -1.5 gives "-1.5e+00", so
    // digits "15", exponent 0, and the sign is added back below.
    QString digits = sci.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.remove(u'.');
    const int exp = sci.mid(e + 1).toInt();
    const QString out = decimalLayout(digits, exp, 15);
    return negative ? QLocale().negativeSign() + out : out;
}

} // namespace

QString shortText(float value) {
    return shortTextOf(value);
}
QString shortText(double value) {
    return shortTextOf(value);
}

namespace {

struct Scan {
    NumberText kind = NumberText::Invalid;
    QString plain; // the number with a point, for the C reader
};

bool isDecimalSign(QChar c) {
    return c == u',' || c == u'.' || QString(c) == QLocale().decimalPoint();
}

bool isMinus(QChar c) {
    return c == u'-' || c == QChar(0x2212) || QString(c) == QLocale().negativeSign();
}

Scan scanNumber(const QString& text, bool integer, bool negative) {
    const QString t = text.trimmed();
    Scan r;
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digits = [&] {
        int count = 0;
        // Only ASCII digits are taken, since the text goes on to a reader that expects them.
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            r.plain += t[i++];
            ++count;
        }
        return count;
    };
    if (i < n && (isMinus(t[i]) || t[i] == u'+')) {
        // A minus where none is allowed makes the text Invalid at once, because more typing cannot
        // remove it.
        if (isMinus(t[i]) && !negative) return r;
        r.plain += isMinus(t[i]) ? u'-' : u'+';
        ++i;
    }
    int mantissa = digits();
    if (i < n && isDecimalSign(t[i])) {
        r.plain += u'.';
        ++i;
        mantissa += digits();
    }
    bool exponentOpen = false;
    // An exponent needs a digit before it and a non-integer box; otherwise the e stays unread and
    // the text turns Invalid, as "e5" does, or "1e" in an integer box.
    if (i < n && (t[i] == u'e' || t[i] == u'E') && !integer && mantissa > 0) {
        r.plain += u'e';
        ++i;
        if (i < n && (isMinus(t[i]) || t[i] == u'+')) {
            r.plain += isMinus(t[i]) ? u'-' : u'+';
            ++i;
        }
        exponentOpen = digits() == 0;
    }
    if (i != n) return r;
    // Examples: "" and "," have no digit, and "1e-" has an open exponent, so they are Incomplete;
    // "8m" stopped before the end above and stays Invalid.
    r.kind = mantissa > 0 && !exponentOpen ? NumberText::Number : NumberText::Incomplete;
    return r;
}

std::optional<double> scanValue(const QString& text, bool integer) {
    const Scan sc = scanNumber(text, integer, true);
    if (sc.kind != NumberText::Number) return std::nullopt;
    bool ok = false;
    const double v = sc.plain.toDouble(&ok); // the C reader: a point, always
    // The float limit holds for the integer reader too; "1e39" reads fine as a double but is
    // refused.
    if (!ok || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return std::nullopt;
    return v;
}

} // namespace

NumberText classifyNumber(const QString& text, bool integer, bool negative) {
    const NumberText kind = scanNumber(text, integer, negative).kind;
    // A value beyond the float range is not taken, but typing can still mend it.
    if (kind == NumberText::Number && !scanValue(text, integer)) return NumberText::Incomplete;
    return kind;
}

std::optional<float> screenFloat(const QString& text) {
    const auto v = scanValue(text, false);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

float localeFloat(const QString& text) {
    return screenFloat(text).value_or(0);
}

std::optional<qint16> screenInt(const QString& text) {
    const auto v = scanValue(text, true);
    // Magnitudes of 32000 or more are refused before the cast to qint16; 2.5 gives 2 and 3.5 gives
    // 4.
    if (!v || !(std::fabs(*v) < 32000)) return std::nullopt;
    return static_cast<qint16>(std::nearbyint(*v)); // the default rounding: halves to even
}

bool leadingInt(const QString& text, qint16& value) {
    const double v = leadingNumber(text);
    // The negated comparison also fails for a NaN from leadingNumber, leaving value untouched.
    if (!(std::fabs(v) < 32000)) return false;
    value = static_cast<qint16>(std::nearbyint(v)); // the default rounding: halves to even
    return true;
}

std::optional<float> typedFloat(const QString& text) {
    // Only an empty or all-blank box means 0; any other text goes through the full reader, so "-"
    // gives no value.
    if (text.trimmed().isEmpty()) return 0.f;
    return screenFloat(text);
}

std::optional<qint16> typedInt(const QString& text) {
    if (text.trimmed().isEmpty()) return qint16(0);
    return screenInt(text);
}
