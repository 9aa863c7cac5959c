#pragma once
// The page surface the printouts write to: a character printer with fonts, tab columns,
// line ends and a vertical position in inches. The help printout and the report use it;
// PainterSurface puts it on a real printer (or a PDF), CharGridSurface into a grid of
// characters that tests read line by line and column by column.

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class PrintSurface {
  public:
    virtual ~PrintSurface() = default;

    // False when the printer could not be started; nothing is printed then.
    virtual bool ok() const { return true; }

    // The printer's first failure since the last call, or an empty text. The printout
    // decides whether it goes on.
    QString takeFailure();

    void setFont(const QString& family, bool bold, float size);
    void setBold(bool bold);
    void setSize(float size);

    // Tab to column c (1 = left edge of the printable area, in average character widths
    // of the current font): left of c moves there, at c stays, right of c goes on at
    // column c of the next line.
    void tab(int column);
    void text(const QString& text);
    // Ends the line; the position moves down by the line height of the current font,
    // size / 60 inch (a 10 pt font gives 1/6 inch).
    void lineEnd();
    // Vertical position in inches from the top of the printable area.
    double y() const { return y_; }
    void newPage();
    // Prints a picture at the current position, at screen size (96 pixels to the inch).
    void image(const QImage& picture);
    // Ends the document; false when the printer reported a failure (see takeFailure).
    bool end();
    // Abandons the document: nothing more is printed, and what was printed is not
    // delivered where the printer allows that.
    void abort();

    const QString& family() const { return family_; }
    bool bold() const { return bold_; }
    float size() const { return size_; }

  protected:
    virtual void fontChanged() = 0;
    virtual double column() const = 0; // current column, 1 at the left edge
    virtual void moveToColumn(int column) = 0;
    virtual void put(const QString& text) = 0;
    virtual void lineFeed() = 0; // back to column 1; y() has already moved
    virtual void pageFeed() = 0;
    virtual double putImage(const QImage& picture) = 0; // height in inches
    virtual bool finish() = 0;
    virtual void cancel() = 0;
    // A back end reports a failure with the system's description; the first one stays
    // until it is taken.
    void fail(const QString& description);

  private:
    QString failure_;
    QString family_ = QStringLiteral("Lucida Console");
    bool bold_ = false;
    float size_ = 10;
    double y_ = 0;
};

// A printed document as lines of characters: every character one column, every line end
// a new line. Fonts are remembered only as a bold mark per character.
struct CharGridDocument {
    QList<QStringList> pages;
    QList<QStringList> boldMarks; // "B" where the character was printed bold, else " "
    QStringList images;           // one entry per printed picture, "WxH"
    bool ended = false;
    bool aborted = false;
    // For tests of the failure paths: printing a text that contains this fails.
    QString failOn;

    // All pages' lines, pages separated by a line "<Seite>".
    QStringList lines() const;
    // The document as plain text: each page's lines joined by LF without their trailing
    // blanks, pages separated by a form feed, no line end after the last line.
    QString text() const;
};

class CharGridSurface : public PrintSurface {
  public:
    explicit CharGridSurface(std::shared_ptr<CharGridDocument> doc);

  protected:
    void fontChanged() override {}
    double column() const override;
    void moveToColumn(int column) override;
    void put(const QString& text) override;
    void lineFeed() override;
    void pageFeed() override;
    double putImage(const QImage& picture) override;
    bool finish() override;
    void cancel() override;

  private:
    QString& current();
    std::shared_ptr<CharGridDocument> doc_;
};
