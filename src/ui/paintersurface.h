#pragma once
// The print surface on a real printer, or a PDF file through QPrinter. A PDF file is drawn
// in memory and saved whole when the document ends: the PDF driver itself does not notice
// a failed write, and a cut file must not replace a good one.

#include "printsurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <memory>
#include <optional>

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QSaveFile;

class PainterSurface : public PrintSurface {
  public:
    explicit PainterSurface(QPrinter& printer);
    ~PainterSurface() override;
    bool ok() const override { return started_; }

  protected:
    void fontChanged() override;
    double column() const override;
    void moveToColumn(int column) override;
    void put(const QString& text) override;
    void lineFeed() override;
    void pageFeed() override;
    double putImage(const QImage& picture) override;
    bool finish() override;
    void cancel() override;

  private:
    void flush();
    // Opens the PDF file a printer writes to, and the memory its pages are drawn into.
    bool startPdfFile();
    bool savePdfFile();

    QPrinter& printer_;
    // A PDF file: drawn into memory, then written to the save file.
    std::unique_ptr<QBuffer> pdfBytes_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<QSaveFile> pdfFile_;
    QPagedPaintDevice* device_ = nullptr; // the printer, or the PDF in memory
    QPainter painter_;
    bool started_ = false;
    bool finished_ = false;
    QFont font_;
    // The current font's metrics on the printer, and its average character width (one
    // column), in device pixels.
    std::optional<QFontMetricsF> metrics_;
    double columnWidth_ = 1;
    bool fixedPitch_ = false;
    QString run_;   // texts of the current line not drawn yet
    QPointF runAt_; // where the run starts (baseline)
    double runEnd_ = 0;
    double x_ = 0;    // device pixels from the left edge of the printable area
    double dpiY_ = 0; // device pixels per inch
    double dpiX_ = 0;
};
