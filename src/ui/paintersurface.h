#pragma once
// The print surface on a real printer (or a PDF file through QPrinter).

#include "printsurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <optional>

class QPrinter;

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

    QPrinter& printer_;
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
