/*
 * Reads the program's settings and table files: settingsReader checks the file and its bytes
 * before any line is read, and settingsRecord takes each Write-form line as Print-form text,
 * counts its items and only then makes it a Record. A wrong count is thrown with the line's
 * number, so a caller's reads never run past a short line.
 */
#include "settingslines.h"

#include "cp1252.h"

#include <QFile>
#include <cerrno>

namespace {

// The items of a line, unquoted ones trimmed, quoted ones marked by their quote.
QStringList items(const QString& line) {
    QStringList out;
    // A blank line has no items, not one empty item; "a," gives two items.
    if (line.trimmed().isEmpty()) return out;
    QString item;
    bool quoted = false;
    for (const QChar c : line) {
        // The quote itself stays in the item, and while inside quotes a comma is just part of the
        // item.
        if (c == u'"') quoted = !quoted;
        if (c == u',' && !quoted) {
            out << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    out << item.trimmed();
    return out;
}

bool isDigits(const QString& t) {
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

bool isSignedDigits(const QString& t) {
    return isDigits(t.startsWith(u'-') || t.startsWith(u'+') ? t.mid(1) : t);
}

} // namespace

RecordReader settingsReader(const QString& path) {
    checkInputFile(path, kLargestSettingsFile);
    QFile file(path);
    // errno is cleared before each step so fileErrorText sees the error of that step alone.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) throw FileFailure{fileErrorText(file, errno)};
    // The size was checked, but a file may grow while it is read.
    errno = 0;
    // One byte beyond the limit is asked for: getting it shows the file grew past the limit.
    QByteArray bytes = file.read(kLargestSettingsFile + 1);
    if (file.error() != QFileDevice::NoError) throw FileFailure{fileErrorText(file, errno)};
    if (bytes.size() > kLargestSettingsFile)
        throw FileFailure{QStringLiteral("die Datei ist zu groß (höchstens %1 MB)")
                              .arg(kLargestSettingsFile >> 20)};
    if (const QString problem = cp1252Problem(bytes); !problem.isEmpty())
        throw FileFailure{problem};
    return RecordReader(std::move(bytes));
}

int itemCount(const QString& line) {
    return int(items(line).size());
}

QString itemCountProblem(const QString& line, int expected) {
    const QStringList all = items(line);
    const int n = int(all.size());
    if (n == expected) return {};
    QString why = QStringLiteral("%1 statt %2 Werte").arg(n).arg(expected);
    // Example: "1,5,2" where 2 items belong gives 3 items, "1" followed by "5", so the decimal
    // comma is named.
    if (n > expected) {
        // "1,5" where "1.5" belongs: a number followed by an item of digits only.
        for (int k = 0; k + 1 < n; ++k) {
            if (isSignedDigits(all[k]) && isDigits(all[k + 1])) {
                why += QStringLiteral("; ein Dezimalkomma in „%1“? Zahlen stehen hier mit "
                                      "Dezimalpunkt (1.5)")
                           .arg(line.trimmed());
                break;
            }
        }
    }
    return why;
}

Record settingsRecord(RecordReader& in, int expected) {
    const QString text = in.line();
    const int number = in.lineNumber();
    if (const QString why = itemCountProblem(text, expected); !why.isEmpty())
        throw FileFailure{why + QStringLiteral(" (Zeile %1)").arg(number)};
    // Built from the text, the record keeps its own bytes and does not depend on the reader's
    // buffer.
    return Record(text, number);
}
