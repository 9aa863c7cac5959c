#include "recordio.h"

#include "wholefile.h"

#include "cp1252.h"
#include "decimalscan.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

using namespace decimal;

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Blanks before an item; a quote may follow them.
bool isBlankByte(char c) {
    return c == ' ' || c == '\t';
}

// White space around an unquoted item: the bytes whose characters count as space (blank,
// tab, the control characters 0x0A..0x0D, the no-break space).
bool isSpaceByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 0x09 && u <= 0x0D) || u == 0xA0;
}

const char* findByte(const char* p, const char* end, char c) {
    const void* hit = std::memchr(p, c, size_t(end - p));
    return hit ? static_cast<const char*>(hit) : end;
}

// The shortest text that reads back as the same value, with a capital E.
char* shortestText(float v, char* out) {
    char* const end = std::to_chars(out, out + 31, v).ptr;
    for (; out < end; ++out)
        if (*out == 'e') *out = 'E';
    return end;
}

// A file repeats its numbers (pipe sizes, roughness, the results of equal sections), and
// finding the shortest text costs some hundred steps: the texts of recently written values
// are kept, each in the place its bits choose.
class RecentFloatTexts {
  public:
    char* write(float v, char* out) {
        const auto bits = std::bit_cast<quint32>(v);
        Entry& e = entries_[(bits * 0x9E3779B1u) >> (32 - kBits)];
        if (e.size != 0 && e.bits == bits) {
            std::memcpy(out, e.text, sizeof e.text); // the whole entry: a fixed-size copy
            return out + e.size;
        }
        char* const end = shortestText(v, out);
        const size_t n = size_t(end - out);
        if (n <= sizeof e.text) {
            std::memcpy(e.text, out, n);
            e.bits = bits;
            e.size = quint8(n);
        }
        return end;
    }

  private:
    struct Entry {
        quint32 bits = 0;
        quint8 size = 0; // 0: empty
        char text[19];
    };
    static constexpr int kBits = 10;
    std::array<Entry, size_t(1) << kBits> entries_{};
};

char* recentFloatText(float v, char* out) {
    thread_local const std::unique_ptr<RecentFloatTexts> recent =
        std::make_unique<RecentFloatTexts>();
    return recent->write(v, out);
}

} // namespace

[[gnu::always_inline]] inline void Record::start(const char* begin, const char* end) {
    begin_ = pos_ = begin;
    end_ = end;
    // An empty line, or one of white space only, holds no items.
    const char* p = begin;
    while (p < end && isSpaceByte(*p)) ++p;
    more_ = p < end;
}

Record::Record(const char* begin, const char* end, int lineNumber, RecordReader* reader)
    : reader_(reader), line_(lineNumber) {
    start(begin, end);
}

Record::Record(const QString& line, int lineNumber) : own_(encodeCp1252(line)), line_(lineNumber) {
    start(own_.constData(), own_.constData() + own_.size());
}

void Record::fail(const QString& why) const {
    throw FileFailure{why + QStringLiteral(" (Zeile %1)").arg(line_)};
}

void Record::tooFew(const char* what) const {
    fail(QStringLiteral("zu wenige Werte im Datensatz, %1 erwartet").arg(QLatin1String(what)));
}

// Inline: a project file holds some six hundred thousand items.
inline Record::Item Record::next(const char* what) {
    if (!more_) [[unlikely]]
        tooFew(what);
    const char* p = pos_;
    const char* const end = end_;
    Item item;
    if (p < end && *p != '"' && !isSpaceByte(*p)) {
        // Most items: a number with nothing around it. Items are short, so a plain loop
        // beats a library search here.
        const char* e = p;
        while (e < end && *e != ',') ++e;
        item.begin = p;
        p = e;
        while (e > item.begin && isSpaceByte(e[-1])) --e;
        item.end = e;
    } else {
        while (p < end && isBlankByte(*p)) ++p;
        if (p < end && *p == '"') {
            const char* close = findByte(p + 1, end, '"');
            item = {p + 1, close, true};
            // Anything after the closing quote is dropped.
            p = close == end ? end : findByte(close + 1, end, ',');
        } else {
            const char* b = p;
            while (p < end && *p != ',') ++p;
            const char* e = p;
            while (b < e && isSpaceByte(*b)) ++b;
            while (e > b && isSpaceByte(e[-1])) --e;
            item = {b, e, false};
        }
    }
    if (p >= end)
        more_ = false;
    else
        pos_ = p + 1; // past the comma
    return item;
}

void Record::invalidNumber(const Item& it) const {
    fail(QStringLiteral("ungültige Zahl \"%1\"").arg(decodeCp1252(it.begin, it.end - it.begin)));
}

// Most items are a plain number: read in the same pass that finds the item's end.
[[gnu::always_inline]] inline bool Record::plainNumber(DecimalText& dec) {
    if (!more_) return false;
    const char* stop = scanDecimal(pos_, end_, dec);
    if (!stop) return false;
    if (stop == end_)
        more_ = false;
    else if (*stop == ',')
        pos_ = stop + 1;
    else
        return false;
    return true;
}

float Record::number() {
    const char* const start = pos_;
    if (DecimalText dec; plainNumber(dec)) {
        if (float v; floatValue(dec, v)) return v;
        pos_ = start; // to the general conversion
        more_ = true;
    }
    const Item it = next("Zahl");
    if (it.quoted) fail(QStringLiteral("Text statt Zahl"));
    const char* b = it.begin;
    if (b < it.end && *b == '+') ++b;
    if (b == it.end) return 0; // an empty item reads as 0
    float v = 0;
    const auto r = std::from_chars(b, it.end, v);
    if (r.ec == std::errc::result_out_of_range) fail(QStringLiteral("Überlauf"));
    if (r.ec != std::errc() || r.ptr != it.end || !std::isfinite(v)) invalidNumber(it);
    return v;
}

qint16 Record::integer() {
    double v = 0;
    if (DecimalText dec; plainNumber(dec)) {
        v = exactValue(dec);
    } else {
        const Item it = next("ganze Zahl");
        if (it.quoted) fail(QStringLiteral("Text statt Zahl"));
        const char* b = it.begin;
        if (b < it.end && *b == '+') ++b;
        if (b == it.end) return 0;
        const auto r = std::from_chars(b, it.end, v);
        if (r.ec != std::errc() || r.ptr != it.end || !std::isfinite(v)) invalidNumber(it);
    }
    const double rounded = std::nearbyint(v); // half to even, as integer items convert
    if (rounded < std::numeric_limits<qint16>::min() ||
        rounded > std::numeric_limits<qint16>::max())
        fail(QStringLiteral("Überlauf"));
    return static_cast<qint16>(rounded);
}

bool Record::b() {
    const Item it = next("Wahrheitswert");
    const std::string_view text(it.begin, size_t(it.end - it.begin));
    if (!it.quoted) {
        if (text == "#TRUE#") return true;
        if (text == "#FALSE#") return false;
    }
    fail(QStringLiteral("ungültiger Wahrheitswert \"%1\"")
             .arg(decodeCp1252(it.begin, it.end - it.begin)));
}

QString Record::t() {
    const Item it = next("Text");
    return reader_ ? reader_->text(it.begin, it.end) : decodeCp1252(it.begin, it.end - it.begin);
}

void Record::skip(int n) {
    // Reserved items are written as zeros: "0," taken two bytes at a time, as zeroNext()
    // takes them.
    int k = 0;
    if (more_) {
        const char* p = pos_;
        for (; n - k >= 4 && end_ - p >= 8; k += 4, p += 8) { // four at once
            quint64 four;
            std::memcpy(&four, p, sizeof four);
            if (four != 0x2C302C302C302C30) break; // "0,0,0,0,"
        }
        for (; k < n && end_ - p >= 2; ++k, p += 2) {
            quint16 pair;
            std::memcpy(&pair, p, sizeof pair);
            if (pair != quint16('0' | ',' << 8)) break;
        }
        pos_ = p;
    }
    for (; k < n; ++k)
        if (!zeroNext()) next("Wert");
}

RecordReader::RecordReader(QByteArray bytes) : bytes_(std::move(bytes)) {
    pos_ = bytes_.constData();
    end_ = pos_ + bytes_.size();
}

RecordReader::RecordReader(const QString& content) : RecordReader(encodeCp1252(content)) {}

RecordReader::RecordReader(std::unique_ptr<QFile> file) : file_(std::move(file)) {
    // A piece at a time: a whole file read at once costs a page fault for every 4 kB of it
    // in a fresh process; these pieces stay in the processor's cache. Less than 64 kB with
    // the array's header: the address sanitizer's allocator maps anything larger afresh for
    // each file, which made reading most of a fuzz target's time.
    bytes_.resize(60 * 1024);
    pos_ = end_ = bytes_.constData();
}

RecordReader::~RecordReader() = default;

void checkInputFile(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        throw FileFailure{
            QStringLiteral("die Verknüpfung zeigt ins Leere (auf %1)").arg(info.symLinkTarget())};
    if (!info.exists()) return;
    if (info.isDir()) throw FileFailure{QStringLiteral("das ist ein Ordner, keine Datei")};
    if (!info.isFile())
        throw FileFailure{QStringLiteral(
            "das ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket)")};
    if (info.size() > maxBytes)
        throw FileFailure{QStringLiteral("die Datei ist mit %1 MB zu groß (höchstens %2 MB)")
                              .arg((info.size() + (1 << 20) - 1) >> 20)
                              .arg(maxBytes >> 20)};
}

QString outputTargetProblem(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("die Verknüpfung zeigt ins Leere (auf %1)").arg(info.symLinkTarget());
    if (!info.exists() || info.isFile()) return {};
    if (info.isDir()) return QStringLiteral("das ist ein Ordner, keine Datei");
    return QStringLiteral("das ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket)");
}

QByteArray readWholeFile(const QString& path) {
    checkInputFile(path);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) throw FileFailure{fileErrorText(file, errno)};
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw FileFailure{fileErrorText(file, errno)};
    return bytes;
}

RecordReader RecordReader::fromFile(const QString& path) {
    checkInputFile(path);
    auto file = std::make_unique<QFile>(path);
    errno = 0;
    if (!file->open(QIODevice::ReadOnly)) throw FileFailure{fileErrorText(*file, errno)};
    return RecordReader(std::move(file));
}

bool RecordReader::fill() {
    if (!file_) return false;
    // What is left moves to the front; a line longer than the buffer makes it grow.
    const qsizetype left = end_ - pos_;
    char* base = bytes_.data();
    if (left > 0 && pos_ != base) std::memmove(base, pos_, size_t(left));
    if (left == bytes_.size()) {
        bytes_.resize(bytes_.size() * 2);
        base = bytes_.data();
    }
    errno = 0;
    const qint64 got = file_->read(base + left, bytes_.size() - left);
    if (got < 0) throw FileFailure{fileErrorText(*file_, errno)};
    pos_ = base;
    end_ = base + left + got;
    if (got == 0) file_.reset(); // the end of the file
    return got > 0;
}

bool RecordReader::atEnd() {
    return pos_ >= end_ && !fill();
}

bool RecordReader::restIsBlank() {
    // The rest comes into the buffer behind what is left (a file with a few lines of it):
    // the lines are still to be read. Line ends are white space as well.
    for (qsizetype checked = 0;;) {
        for (const char* p = pos_ + checked; p < end_; ++p)
            if (!isSpaceByte(*p)) return false;
        checked = end_ - pos_;
        if (!fill()) return true;
    }
}

void RecordReader::pastEnd() const {
    throw FileFailure{QStringLiteral("Lesen über das Dateiende hinaus (Zeile %1)").arg(taken_ + 1)};
}

// A final line end closes the last line; it does not open another one.
inline void RecordReader::nextLine(const char*& begin, const char*& end) {
    const char* nl = findByte(pos_, end_, '\n');
    while (nl == end_ && file_) { // the line goes on in the next piece
        const qsizetype seen = end_ - pos_;
        fill();
        nl = findByte(pos_ + seen, end_, '\n');
    }
    if (pos_ >= end_) [[unlikely]]
        pastEnd();
    begin = pos_;
    end = nl;
    pos_ = nl == end_ ? end_ : nl + 1;
    if (end > begin && end[-1] == '\r') --end;
    ++taken_;
}

QString RecordReader::text(const char* begin, const char* end) {
    const qsizetype n = end - begin;
    if (n == 0) return {};
    if (n > qsizetype(sizeof Shared::bytes)) return decodeCp1252(begin, n);
    if (!shared_) shared_ = std::make_unique<Shared[]>(kSharedTexts);
    quint64 h = quint64(n);
    for (const char* p = begin; p < end; ++p) h = (h ^ quint8(*p)) * 0x100000001B3ull;
    Shared& slot = shared_[(h ^ (h >> 29)) % kSharedTexts];
    if (slot.size == n && std::memcmp(slot.bytes, begin, size_t(n)) == 0) return slot.text;
    std::memcpy(slot.bytes, begin, size_t(n));
    slot.size = quint8(n);
    slot.text = decodeCp1252(begin, n);
    return slot.text;
}

QString RecordReader::line() {
    const char *b, *e;
    nextLine(b, e);
    return text(b, e);
}

void RecordReader::skipLines(int n) {
    const char *b, *e;
    for (int k = 0; k < n; ++k) nextLine(b, e);
}

Record RecordReader::record() {
    const char *b, *e;
    nextLine(b, e);
    return Record(b, e, taken_, this);
}

RecordWriter::RecordWriter() = default;
RecordWriter::~RecordWriter() = default;

void RecordWriter::grow(size_t n) {
    const size_t used = size();
    const size_t cap = std::max({size_t(cap_ - buf_.get()) * 2, used + n, size_t(4096)});
    std::unique_ptr<char[]> bigger(new char[cap]);
    if (used) std::memcpy(bigger.get(), buf_.get(), used);
    buf_ = std::move(bigger);
    cur_ = buf_.get() + used;
    cap_ = buf_.get() + cap;
}

void RecordWriter::encode(const QString& t, bool quoted) {
    char* out = room(size_t(t.size()));
    char* end = encodeCp1252(QStringView(t), out);
    // A quoted item ends at the next double quote: one typed into a text would cut it and
    // could leave the file unreadable, so it is stored as an apostrophe.
    if (quoted) std::replace(out, end, '"', '\'');
    cur_ = end;
}

void RecordWriter::line(const QString& text) {
    encode(text, false);
    put("\r\n", 2);
}

QString RecordWriter::text() const {
    return decodeCp1252(buf_.get(), qsizetype(size()));
}

QString RecordWriter::floatText(float v) {
    RecordWriter w;
    w.append(v);
    return QString::fromLatin1(w.buf_.get(), qsizetype(w.size()) - 1);
}

void RecordWriter::append(const QString& t) {
    put("\"", 1);
    encode(t, true);
    put("\",", 2);
}

void RecordWriter::appendNumber(float v) {
    char* out = room(32);
    if (!std::isfinite(v))
        *out++ = '0'; // never stored; keeps the file readable
    else
        out = recentFloatText(v, out);
    *out++ = ',';
    cur_ = out;
}

void RecordWriter::append(bool v) {
    if (v)
        put("#TRUE#,", 7);
    else
        put("#FALSE#,", 8);
}

void RecordWriter::append(int v) {
    char* out = room(16);
    out = std::to_chars(out, out + 15, v).ptr;
    *out++ = ',';
    cur_ = out;
}

void RecordWriter::append(Zeros z) {
    static constexpr char kZeros[] = "0,0,0,0,0,0,0,0,";
    const size_t n = 2 * size_t(std::max(z.n, 0));
    char* out = room(std::max(n, sizeof kZeros));
    if (n <= sizeof kZeros - 1) {
        std::memcpy(out, kZeros, sizeof kZeros - 1); // a fixed-size copy; only n bytes count
    } else {
        for (size_t k = 0; k < n; k += 2) {
            out[k] = '0';
            out[k + 1] = ',';
        }
    }
    cur_ = out + n;
}

void RecordWriter::reserve(size_t bytes) {
    if (bytes > size_t(cap_ - cur_)) grow(bytes);
}

void RecordWriter::save(const QString& path) const {
    if (const QString why = outputTargetProblem(path); !why.isEmpty()) throw FileFailure{why};
    QSaveFile file(path);
    // The atomic save needs a temporary file beside the target; in a folder the user may
    // not write to, a file the user may write to is written in place instead.
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) throw FileFailure{fileErrorText(file, errno)};
    const qint64 n = qint64(size());
    // flush() first: commit() does not notice a buffer that cannot be written out.
    errno = 0;
    if (file.write(buf_.get(), n) != n || !file.flush() || !file.commit())
        throw FileFailure{fileErrorText(file, errno)};
}

QString systemErrorText(int systemError) {
    // By number: the system's own texts follow its locale, and Qt gives some in English.
    switch (systemError) {
    case ENOENT:
        return QStringLiteral("Datei oder Verzeichnis nicht gefunden");
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert");
    case EISDIR:
        return QStringLiteral("ist ein Verzeichnis");
    case ENOTDIR:
        return QStringLiteral("kein Verzeichnis");
    case ENAMETOOLONG:
        return QStringLiteral("Dateiname zu lang");
    case ENOSPC:
        return QStringLiteral("kein Speicherplatz auf dem Datenträger");
    case EDQUOT:
        return QStringLiteral("Speicherkontingent überschritten");
    case EROFS:
        return QStringLiteral("Dateisystem ist schreibgeschützt");
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("zu viele offene Dateien");
    case ELOOP:
        return QStringLiteral("zu viele Verknüpfungen hintereinander");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Datei ist belegt");
    default:
        return qt_error_string(systemError);
    }
}

QString fileErrorText(const QFileDevice& file, int systemError) {
    if (systemError != 0) return systemErrorText(systemError);
    // Qt refused without asking the system (a folder, an unwritable existing file).
    const QFileInfo info(file.fileName());
    if (!file.fileName().isEmpty()) {
        if (info.isDir()) return QStringLiteral("ist ein Verzeichnis");
        if (!info.exists() && file.error() == QFileDevice::OpenError)
            return QStringLiteral("Datei oder Verzeichnis nicht gefunden");
    }
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("Zugriff verweigert");
    case QFileDevice::ReadError:
        return QStringLiteral("Lesefehler");
    case QFileDevice::WriteError:
        return QStringLiteral("Schreibfehler");
    case QFileDevice::ResourceError:
        return QStringLiteral("keine Mittel des Systems mehr frei");
    case QFileDevice::OpenError:
        return QStringLiteral("Datei kann nicht geöffnet werden");
    default:
        return QStringLiteral("unbekannter Dateifehler");
    }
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
