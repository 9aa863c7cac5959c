#include "recordio.h"

#include "cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// A number item as the Write-form writes it: sign, digits, point, exponent. Large files
// hold some hundred thousand numbers, so the text goes to a buffer on the stack; anything
// beyond ASCII cannot be part of a number and stops the conversion there.
struct NumberText {
    char buf[64];
    std::string longText;
    const char* begin = buf;
    const char* end = buf;

    bool set(QStringView raw) {
        QStringView t = raw.trimmed();
        if (t.startsWith(u'+')) t = t.mid(1);
        if (t.isEmpty()) return false;
        char* out = buf;
        if (t.size() >= qsizetype(sizeof buf)) {
            longText.resize(size_t(t.size()));
            out = longText.data();
        }
        begin = out;
        for (QChar c : t) *out++ = c.unicode() < 128 ? char(c.unicode()) : '\x7f';
        end = out;
        return true;
    }
};

} // namespace

Record::Record(const QString& line, int lineNumber) : line_text_(line), line_(lineNumber) {
    const QStringView all(line_text_);
    const qsizetype n = all.size();
    qsizetype p = 0;
    if (all.trimmed().isEmpty()) return; // an empty line holds no items
    items_.reserve(size_t(all.count(u',')) + 1);
    while (true) {
        while (p < n && isBlank(line[p])) ++p;
        Item item;
        if (p < n && line[p] == u'"') {
            const qsizetype close = line.indexOf(u'"', p + 1);
            const qsizetype end = close < 0 ? n : close;
            item.pos = p + 1;
            item.len = end - p - 1;
            item.quoted = true;
            p = close < 0 ? n : close + 1;
            while (p < n && line[p] != u',') ++p; // anything after the quote is dropped
        } else {
            const qsizetype comma = line.indexOf(u',', p);
            const qsizetype end = comma < 0 ? n : comma;
            // The item without the blanks around it.
            const QStringView raw = all.mid(p, end - p);
            const QStringView trimmed = raw.trimmed();
            item.pos = p + (trimmed.isEmpty() ? 0 : trimmed.data() - raw.data());
            item.len = trimmed.size();
            p = end;
        }
        items_.push_back(item);
        if (p >= n) break;
        ++p; // the comma
    }
}

void Record::fail(const QString& why) const {
    throw FileFailure{why + QStringLiteral(" (Zeile %1)").arg(line_)};
}

const Record::Item& Record::next(const char* what) {
    if (pos_ >= items_.size())
        fail(QStringLiteral("zu wenige Werte im Datensatz, %1 erwartet").arg(QLatin1String(what)));
    return items_[pos_++];
}

float Record::f() {
    const Item& it = next("Zahl");
    if (it.quoted) fail(QStringLiteral("Text statt Zahl"));
    NumberText s;
    if (!s.set(text(it))) return 0; // an empty item reads as 0
    float v = 0;
    const auto r = std::from_chars(s.begin, s.end, v);
    if (r.ec == std::errc::result_out_of_range) fail(QStringLiteral("Überlauf"));
    if (r.ec != std::errc() || r.ptr != s.end || !std::isfinite(v))
        fail(QStringLiteral("ungültige Zahl \"%1\"").arg(text(it)));
    return v;
}

qint16 Record::i() {
    const Item& it = next("ganze Zahl");
    if (it.quoted) fail(QStringLiteral("Text statt Zahl"));
    NumberText s;
    if (!s.set(text(it))) return 0;
    double v = 0;
    const auto r = std::from_chars(s.begin, s.end, v);
    if (r.ec != std::errc() || r.ptr != s.end || !std::isfinite(v))
        fail(QStringLiteral("ungültige Zahl \"%1\"").arg(text(it)));
    const double rounded = std::nearbyint(v); // half to even, as integer items convert
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max())
        fail(QStringLiteral("Überlauf"));
    return static_cast<qint16>(rounded);
}

bool Record::b() {
    const Item& it = next("Wahrheitswert");
    if (!it.quoted) {
        if (text(it) == u"#TRUE#") return true;
        if (text(it) == u"#FALSE#") return false;
    }
    fail(QStringLiteral("ungültiger Wahrheitswert \"%1\"").arg(text(it)));
}

QString Record::t() {
    return text(next("Text")).toString();
}

void Record::skip(int n) {
    for (int k = 0; k < n; ++k) next("Wert");
}

RecordReader::RecordReader(const QString& content) {
    lines_ = content.split(u'\n');
    // A final line end closes the last line; it does not open another one.
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
    for (QString& l : lines_)
        if (l.endsWith(u'\r')) l.chop(1);
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileFailure{fileErrorText(file)};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw FileFailure{fileErrorText(file)};
    return bytes;
}

RecordReader RecordReader::fromFile(const QString& path) {
    return RecordReader(decodeCp1252(readWholeFile(path)));
}

bool RecordReader::restIsBlank() const {
    for (qsizetype k = next_; k < lines_.size(); ++k)
        if (!lines_[k].trimmed().isEmpty()) return false;
    return true;
}

QString RecordReader::line() {
    if (atEnd())
        throw FileFailure{
            QStringLiteral("Lesen über das Dateiende hinaus (Zeile %1)").arg(next_ + 1)};
    return lines_[next_++];
}

void RecordReader::skipLines(int n) {
    for (int k = 0; k < n; ++k) line();
}

Record RecordReader::record() {
    const int number = static_cast<int>(next_) + 1;
    return Record(line(), number);
}

void RecordWriter::line(const QString& text) {
    buf_ += text;
    buf_ += QStringLiteral("\r\n");
}

QString RecordWriter::floatText(float v) {
    if (!std::isfinite(v)) return QStringLiteral("0"); // never stored; keeps the file readable
    char buf[32];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back the same
    QString t = QString::fromLatin1(buf, r.ptr - buf);
    t.replace(u'e', u'E');
    return t;
}

void RecordWriter::append(QString& out, const QString& t) {
    out += u'"';
    // A quoted item ends at the next double quote: one typed into a text would cut it and
    // could leave the file unreadable, so it is stored as an apostrophe.
    if (t.contains(u'"'))
        out += QString(t).replace(u'"', u'\'');
    else
        out += t;
    out += QStringLiteral("\",");
}
void RecordWriter::append(QString& out, float v) {
    out += floatText(v);
    out += u',';
}
void RecordWriter::append(QString& out, bool v) {
    out += v ? QStringLiteral("#TRUE#,") : QStringLiteral("#FALSE#,");
}
void RecordWriter::append(QString& out, qint16 v) {
    append(out, static_cast<int>(v));
}
void RecordWriter::append(QString& out, int v) {
    out += QString::number(v);
    out += u',';
}
void RecordWriter::append(QString& out, Zeros z) {
    for (int k = 0; k < z.n; ++k) out += QStringLiteral("0,");
}

void RecordWriter::save(const QString& path) const {
    QSaveFile file(path);
    // The atomic save needs a temporary file beside the target; in a folder the user may
    // not write to, a file the user may write to is written in place instead.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) throw FileFailure{fileErrorText(file)};
    const QByteArray bytes = encodeCp1252(buf_);
    if (file.write(bytes) != bytes.size() || !file.commit()) throw FileFailure{fileErrorText(file)};
}

QString fileErrorText(const QFileDevice& file) {
    // The system describes errors in English; the log and the user read German.
    static const std::pair<const char*, const char*> kGerman[] = {
        {"No such file or directory", "Datei oder Verzeichnis nicht gefunden"},
        {"Permission denied", "Zugriff verweigert"},
        {"Is a directory", "ist ein Verzeichnis"},
        {"No space left on device", "kein Speicherplatz auf dem Datenträger"},
        {"Read-only file system", "Dateisystem ist schreibgeschützt"},
        {"Not a directory", "kein Verzeichnis"},
    };
    const QString sys = file.errorString();
    for (const auto& [en, de] : kGerman)
        if (sys.contains(QLatin1String(en), Qt::CaseInsensitive)) return QString::fromUtf8(de);
    if (file.error() == QFileDevice::OpenError && !QFile::exists(file.fileName()))
        return QStringLiteral("Datei oder Verzeichnis nicht gefunden");
    return sys.isEmpty() ? QStringLiteral("unbekannter Dateifehler") : sys;
}

double leadingNumber(const QString& text) {
    QString t;
    for (QChar c : text)
        if (!isBlank(c)) t += c;
    qsizetype p = 0;
    const qsizetype n = t.size();
    if (p < n && (t[p] == u'+' || t[p] == u'-')) ++p;
    const qsizetype digitsStart = p;
    while (p < n && t[p].isDigit() && t[p].unicode() < 128) ++p;
    if (p < n && t[p] == u'.') {
        ++p;
        while (p < n && t[p].isDigit() && t[p].unicode() < 128) ++p;
    }
    if (p == digitsStart || (p == digitsStart + 1 && t[digitsStart] == u'.')) return 0;
    qsizetype end = p;
    if (p < n && (t[p] == u'e' || t[p] == u'E')) {
        qsizetype q = p + 1;
        if (q < n && (t[q] == u'+' || t[q] == u'-')) ++q;
        const qsizetype expStart = q;
        while (q < n && t[q].isDigit() && t[q].unicode() < 128) ++q;
        if (q > expStart) end = q;
    }
    const std::string s = t.left(end).toStdString();
    double v = 0;
    const char* b = s.data();
    if (*b == '+') ++b;
    std::from_chars(b, s.data() + s.size(), v);
    return std::isfinite(v) ? v : 0;
}
