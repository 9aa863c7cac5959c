#pragma once
// The two record forms of every file: Print-form lines (one raw text) and Write-form
// records (typed items separated by commas: "text", #TRUE#/#FALSE#, numbers with a point).

#include <QString>
#include <QStringList>
#include <vector>

// A failed read or write, with a description for the error log.
struct FileFailure {
    QString description;
};

// One Write-form record, parsed from one line. Taking more items than the line holds
// is a failure: a short record means a damaged file, not zeros.
class Record {
  public:
    Record(const QString& line, int lineNumber);

    qint16 i();
    float f();
    bool b();
    QString t();
    void skip(int n);
    int size() const { return static_cast<int>(items_.size()); }

  private:
    // An item is a piece of the line: a project file has some hundred thousand of them.
    struct Item {
        qsizetype pos = 0, len = 0;
        bool quoted = false;
    };
    const Item& next(const char* what);
    QStringView text(const Item& it) const { return QStringView(line_text_).mid(it.pos, it.len); }
    [[noreturn]] void fail(const QString& why) const;

    QString line_text_;
    std::vector<Item> items_;
    size_t pos_ = 0;
    int line_ = 0;
};

class RecordReader {
  public:
    explicit RecordReader(const QString& content);
    // Reads the whole file (Windows-1252; CR LF or LF). Throws FileFailure.
    static RecordReader fromFile(const QString& path);

    bool atEnd() const { return next_ >= lines_.size(); }
    // True when nothing but empty or blank lines is left: editors like to add some.
    bool restIsBlank() const;
    QString line();        // Print-form: the whole line
    void skipLines(int n); // Print-form lines read and dropped
    Record record();       // Write-form: the next line as a record
    int lineNumber() const { return static_cast<int>(next_); }

  private:
    QStringList lines_;
    qsizetype next_ = 0;
};

class RecordWriter {
  public:
    struct Zeros {
        int n;
    }; // reserved integer items, always 0

    void line(const QString& text = {});

    template <class... T> void rec(const T&... items) {
        QString out;
        (append(out, items), ...);
        out.chop(1); // the comma after the last item
        line(out);
    }

    const QString& text() const { return buf_; }
    // Writes through a save file: on failure the old file stays as it was. Throws FileFailure.
    void save(const QString& path) const;

    static QString floatText(float v);

  private:
    static void append(QString& out, const QString& t);
    static void append(QString& out, const char* t) { append(out, QString::fromUtf8(t)); }
    static void append(QString& out, float v);
    static void append(QString& out, bool v);
    static void append(QString& out, qint16 v);
    static void append(QString& out, int v);
    static void append(QString& out, Zeros z);

    QString buf_;
};

// The whole content of a file. Throws FileFailure.
QByteArray readWholeFile(const QString& path);

// The system's description of a file error, in the user's language.
QString fileErrorText(const class QFileDevice& file);

// The leading-number rule: blanks are ignored, a sign is allowed, and the longest
// number at the start is taken; a text that starts with no number gives 0.
double leadingNumber(const QString& text);
