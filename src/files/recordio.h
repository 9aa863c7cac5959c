#pragma once
// The two record forms of every file: Print-form lines (one raw text) and Write-form
// records (typed items separated by commas: "text", #TRUE#/#FALSE#, numbers with a point).
//
// A project file holds some hundred thousand items, most of them "0". Both directions work
// on the file's Windows-1252 bytes: the reader parses them where they lie and decodes only
// what is text; the writer appends bytes to one buffer and encodes only what is text.

#include <QByteArray>
#include <QString>
#include <bit>
#include <cstring>
#include <memory>

// A failed read or write, with a description for the error log.
struct FileFailure {
    QString description;
};

// One Write-form record: the bytes of one line, items taken from the front one at a time.
// Taking more items than the line holds is a failure: a short record means a damaged file,
// not zeros.
class Record {
  public:
    // A line of a file; the bytes must outlive the record. Texts are shared through the
    // reader, when given.
    Record(const char* begin, const char* end, int lineNumber,
           class RecordReader* reader = nullptr);
    // A line given as text (encoded to Windows-1252 and kept by the record).
    Record(const QString& line, int lineNumber);
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // A plain "0" (most items of a project file) is taken here, anything else out of line.
    qint16 i() { return zeroNext() ? 0 : integer(); }
    float f() { return zeroNext() ? 0.0f : number(); }
    bool b();
    QString t();
    void skip(int n);

  private:
    struct Item {
        const char* begin = nullptr;
        const char* end = nullptr;
        bool quoted = false;
    };
    void start(const char* begin, const char* end);
    Item next(const char* what);
    // The next item is a plain "0", taken.
    bool zeroNext() {
        const char* p = pos_;
        if (!more_ || p == end_ || *p != '0') return false;
        if (p + 1 == end_) {
            more_ = false;
        } else {
            if (p[1] != ',') return false;
            pos_ = p + 2;
        }
        return true;
    }
    qint16 integer();
    float number();
    bool plainNumber(struct DecimalText& dec);
    [[noreturn]] void fail(const QString& why) const;
    [[noreturn]] void tooFew(const char* what) const;
    [[noreturn]] void invalidNumber(const Item& it) const;

    class RecordReader* reader_ = nullptr;
    QByteArray own_; // the bytes of a line given as text
    const char* begin_ = nullptr;
    const char* pos_ = nullptr; // where the next item starts
    const char* end_ = nullptr;
    bool more_ = false; // an item is left
    int line_ = 0;
};

// Lines from a file or from text in memory. A file is read a piece at a time: a record
// reads from the reader's buffer, so take its items before the next line.
class RecordReader {
  public:
    // The bytes of a whole file (Windows-1252; CR LF or LF).
    explicit RecordReader(QByteArray bytes);
    // Text, encoded to Windows-1252 first.
    explicit RecordReader(const QString& content);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;
    // Opens the file. Throws FileFailure, also later when a piece cannot be read.
    static RecordReader fromFile(const QString& path);

    bool atEnd();
    // True when nothing but empty or blank lines is left: editors like to add some.
    bool restIsBlank();
    QString line();        // Print-form: the whole line
    void skipLines(int n); // Print-form lines read and dropped
    Record record();       // Write-form: the next line as a record
    int lineNumber() const { return taken_; }

  private:
    friend class Record;
    explicit RecordReader(std::unique_ptr<class QFile> file);
    // The next line without its line end; throws at the end of the file.
    void nextLine(const char*& begin, const char*& end);
    // More of the file behind what is left in the buffer; false at its end.
    bool fill();
    [[noreturn]] void pastEnd() const;
    // Texts of a file repeat (flow regimes, fittings, labels): equal ones share one string.
    QString text(const char* begin, const char* end);

    QByteArray bytes_;                  // text in memory, or the buffer of a file
    std::unique_ptr<class QFile> file_; // null: everything is in bytes_
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    int taken_ = 0; // lines read so far

    static constexpr int kSharedTexts = 251;
    struct Shared {
        char bytes[15];
        quint8 size = 0xFF; // 0xFF: unused
        QString text;
    };
    std::unique_ptr<Shared[]> shared_;
};

class RecordWriter {
  public:
    struct Zeros {
        int n;
    }; // reserved integer items, always 0

    RecordWriter();
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Room for that many more bytes, so a large file is not copied as it grows.
    void reserve(size_t bytes);
    void line(const QString& text = {});

    template <class... T> void rec(const T&... items) {
        const size_t before = size();
        (append(items), ...);
        if (size() > before) --cur_; // the comma after the last item
        put("\r\n", 2);
    }

    // What was written so far, decoded.
    QString text() const;
    // What was written so far, as it goes to the file.
    QByteArray bytes() const { return QByteArray(buf_.get(), qsizetype(size())); }
    // Writes through a save file: on failure the old file stays as it was. Throws FileFailure.
    void save(const QString& path) const;

    static QString floatText(float v);

  private:
    size_t size() const { return size_t(cur_ - buf_.get()); }
    // Room for n more bytes.
    char* room(size_t n) {
        if (size_t(cap_ - cur_) < n) grow(n);
        return cur_;
    }
    void grow(size_t n);
    void put(const char* s, size_t n) {
        std::memcpy(room(n), s, n);
        cur_ += n;
    }
    void encode(const QString& t, bool quoted);

    void append(const QString& t);
    void append(const char* t) { append(QString::fromUtf8(t)); }
    void append(float v) {
        if (std::bit_cast<quint32>(v) == 0) { // +0: most items
            put("0,", 2);
            return;
        }
        appendNumber(v);
    }
    void appendNumber(float v);
    void append(bool v);
    void append(qint16 v) { append(static_cast<int>(v)); }
    void append(int v);
    void append(Zeros z);

    std::unique_ptr<char[]> buf_;
    char* cur_ = nullptr;
    char* cap_ = nullptr;
};

// The whole content of a file. Throws FileFailure.
QByteArray readWholeFile(const QString& path);

// The largest file a reader takes: far beyond the largest project, far below what would
// fill the memory.
inline constexpr qint64 kLargestInputFile = qint64(256) << 20;

// Refuses at once, before anything is opened, what no reader can take: a folder, a device,
// a pipe or socket (opening one waits for a writer or never ends), a link that leads
// nowhere, a file larger than maxBytes. Throws FileFailure; a missing file passes, for the
// opening to report it.
void checkInputFile(const QString& path, qint64 maxBytes = kLargestInputFile);

// What is wrong with writing a whole file at path: a folder, device, pipe or socket there
// (or a link to one, or a link that leads nowhere) is never replaced. Empty when a regular
// file or nothing is there.
QString outputTargetProblem(const QString& path);

// The German description of a file error, from the system's error number of the moment the
// operation failed (errno, set to 0 before it), else from the kind of error on the device.
// Never from the system's message text: that follows the machine's locale.
QString fileErrorText(const class QFileDevice& file, int systemError);

// The German description of a system error number.
QString systemErrorText(int systemError);

// The leading-number rule: blanks are ignored, a sign is allowed, and the longest
// number at the start is taken; a text that starts with no number gives 0.
double leadingNumber(const QString& text);
