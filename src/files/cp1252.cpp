#include "cp1252.h"

#include <array>

namespace {
// Bytes 0x80..0x9F; the five unassigned codes map to the C1 controls, as Windows does.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The position of u among the codes 0x80..0x9F, or -1.
int highIndex(char16_t u) {
    for (int h = 0; h < 32; ++h)
        if (kHigh[h] == u) return h;
    return -1;
}

} // namespace

QString decodeCp1252(const char* bytes, qsizetype n) {
    if (n <= 0) return {};
    QString out(n, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype k = 0; k < n; ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        d[k] = (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char16_t(b);
    }
    return out;
}

QString decodeCp1252(const QByteArray& bytes) {
    return decodeCp1252(bytes.constData(), bytes.size());
}

char* encodeCp1252(QStringView text, char* out) {
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t u = s[k];
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *out++ = static_cast<char>(u);
            continue;
        }
        if (QChar::isHighSurrogate(u) && k + 1 < n && QChar::isLowSurrogate(s[k + 1])) {
            *out++ = '?'; // one character outside the code page, one "?"
            ++k;
            continue;
        }
        const int h = highIndex(u);
        *out++ = h < 0 ? '?' : static_cast<char>(0x80 + h);
    }
    return out;
}

QByteArray encodeCp1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeCp1252(QStringView(text), out.data()) - out.constData());
    return out;
}

bool isCp1252(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF) || highIndex(u) >= 0;
}

namespace {

int lineOf(const QByteArray& bytes, qsizetype pos) {
    return static_cast<int>(QByteArrayView(bytes).first(pos).count('\n')) + 1;
}

// At least one multi-byte UTF-8 sequence, each of a character Windows-1252 has, and nothing
// that breaks the rules of UTF-8: text written in UTF-8, which Windows-1252 would turn into
// "Ã¤" and the like. Text in Windows-1252 with a letter such as "ä" before a plain character
// is never valid UTF-8.
bool isUtf8Text(const QByteArray& bytes) {
    bool multiByte = false;
    const qsizetype n = bytes.size();
    for (qsizetype k = 0; k < n;) {
        const auto c = static_cast<unsigned char>(bytes[k]);
        if (c < 0x80) {
            ++k;
            continue;
        }
        const int len = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        if (len == 0 || k + len > n) return false;
        char32_t code = c & (0x7F >> len);
        for (int j = 1; j < len; ++j) {
            const auto b = static_cast<unsigned char>(bytes[k + j]);
            if ((b & 0xC0) != 0x80) return false;
            code = (code << 6) | (b & 0x3F);
        }
        // Text meant for this program holds only characters Windows-1252 has; Windows-1252
        // text whose bytes happen to pair up into other characters ("Þ©") is no UTF-8.
        if (code > 0xFFFF || (code < 0xA0 && highIndex(char16_t(code)) < 0) ||
            (code > 0xFF && highIndex(char16_t(code)) < 0))
            return false;
        multiByte = true;
        k += len;
    }
    return multiByte;
}

} // namespace

QString cp1252Problem(const QByteArray& bytes) {
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        return QStringLiteral("unlesbare Kodierung: Nullzeichen in Zeile %1, keine Textdatei "
                              "in Windows-1252")
            .arg(lineOf(bytes, nul));
    if (isUtf8Text(bytes)) return QStringLiteral("unlesbare Kodierung: UTF-8 statt Windows-1252");
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] == char16_t(b))
            return QStringLiteral("unlesbare Kodierung: Byte %1 in Zeile %2 hat in Windows-1252 "
                                  "kein Zeichen")
                .arg(QStringLiteral("0x") + QString::number(b, 16).toUpper(),
                     QString::number(lineOf(bytes, k)));
    }
    return {};
}
