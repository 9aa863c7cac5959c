/*
 * The base of every print target. It keeps the font, the vertical position in inches and the first
 * failure, and turns tabs, text, line and page ends and images into hooks that a target
 * implements. CharGridSurface writes characters into pages of lines in a shared document, with a
 * parallel grid of bold marks.
 */
#include "printsurface.h"

#include <cmath>
#include <utility>

void PrintSurface::setFont(const QString& family, bool bold, float size) {
    family_ = family;
    bold_ = bold;
    size_ = size;
    fontChanged();
}

void PrintSurface::setBold(bool bold) {
    bold_ = bold;
    fontChanged();
}

void PrintSurface::setSize(float size) {
    size_ = size;
    fontChanged();
}

void PrintSurface::tab(int col) {
    const double at = column();
    // Proportional fonts leave fractions of a column; a hundredth counts as "at".
    if (at < col - 0.01) {
        moveToColumn(col);
    } else if (at > col + 0.01) {
        // Past the column: the text goes on at that column of the next line.
        lineEnd();
        moveToColumn(col);
    }
}

void PrintSurface::text(const QString& t) {
    put(t);
}

void PrintSurface::lineEnd() {
    // A line is the font size over 60 inches, 1.2 times its height: a 10 pt line moves down 1/6
    // inch.
    y_ += size_ / 60.0;
    lineFeed();
}

void PrintSurface::newPage() {
    y_ = 0;
    pageFeed();
}

void PrintSurface::image(const QImage& picture) {
    y_ += putImage(picture);
}

bool PrintSurface::end() {
    return finish();
}

void PrintSurface::abort() {
    cancel();
}

QString PrintSurface::takeFailure() {
    return std::exchange(failure_, QString());
}

void PrintSurface::fail(const QString& description) {
    // Only the first failure is kept, until takeFailure hands it out and clears it.
    if (failure_.isEmpty()) failure_ = description;
}

QStringList CharGridDocument::lines() const {
    QStringList out;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // Each page after the first is preceded by a "<Seite>" marker line.
        if (p > 0) out << QStringLiteral("<Seite>");
        out << pages[p];
    }
    return out;
}

QString CharGridDocument::text() const {
    QStringList out;
    for (const QStringList& page : pages) {
        QStringList trimmed;
        for (const QString& line : page) {
            qsizetype n = line.size();
            while (n > 0 && line[n - 1] == u' ') --n;
            trimmed << line.left(n);
        }
        out << trimmed.join(u'\n');
    }
    // Trailing blanks are cut from each line. Lines are joined by newlines and pages by form
    // feeds.
    return out.join(u'\f');
}

CharGridSurface::CharGridSurface(std::shared_ptr<CharGridDocument> doc) : doc_(std::move(doc)) {
    // Opens the first page with one empty line, so current() always has a line to write to.
    doc_->pages.append(QStringList{QString()});
    doc_->boldMarks.append(QStringList{QString()});
}

QString& CharGridSurface::current() {
    return doc_->pages.last().last();
}

double CharGridSurface::column() const {
    return doc_->pages.last().last().size() + 1;
}

void CharGridSurface::moveToColumn(int col) {
    // Pads with blanks up to col. A column already passed is left as it is, since the grid never
    // moves left.
    const qsizetype pad = col - 1 - current().size();
    if (pad <= 0) return;
    current() += QString(pad, u' ');
    doc_->boldMarks.last().last() += QString(pad, u' ');
}

void CharGridSurface::put(const QString& text) {
    if (!doc_->failOn.isEmpty() && text.contains(doc_->failOn))
        fail(QStringLiteral("Der Drucker meldet einen Fehler"));
    current() += text;
    // One mark per character, B when bold, keeps each boldMarks line as long as its text line.
    doc_->boldMarks.last().last() += QString(text.size(), bold() ? u'B' : u' ');
}

void CharGridSurface::lineFeed() {
    doc_->pages.last().append(QString());
    doc_->boldMarks.last().append(QString());
}

void CharGridSurface::pageFeed() {
    doc_->pages.append(QStringList{QString()});
    doc_->boldMarks.append(QStringList{QString()});
}

double CharGridSurface::putImage(const QImage& picture) {
    doc_->images << QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
    // The height is returned at 96 pixels per inch, so an image 192 pixels high moves the position
    // down 2 inches.
    return picture.height() / 96.0;
}

bool CharGridSurface::finish() {
    // The line the last line end opened holds nothing: it is no printed line.
    for (qsizetype p = 0; p < doc_->pages.size(); ++p) {
        if (doc_->pages[p].size() > 1 && doc_->pages[p].last().isEmpty()) {
            doc_->pages[p].removeLast();
            doc_->boldMarks[p].removeLast();
        }
    }
    doc_->ended = true;
    return true;
}

void CharGridSurface::cancel() {
    doc_->aborted = true;
}
