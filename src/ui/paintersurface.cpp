#include "paintersurface.h"

#include "ui/fonts.h"

#include <QFontMetricsF>
#include <QPrinter>

PainterSurface::PainterSurface(QPrinter& printer) : printer_(printer) {
    started_ = painter_.begin(&printer_);
    dpiX_ = printer_.logicalDpiX();
    dpiY_ = printer_.logicalDpiY();
    fontChanged();
}

PainterSurface::~PainterSurface() {
    if (started_ && !finished_) painter_.end();
}

void PainterSurface::fontChanged() {
    font_ = QFont(family());
    // The report's normal font is a fixed-pitch one; keep it so when the name resolves
    // to a substitute.
    if (family() == lucidaConsole().family()) font_ = lucidaConsole();
    font_.setPointSizeF(size());
    font_.setBold(bold());
    if (started_) painter_.setFont(font_);
}

double PainterSurface::columnWidth() const {
    const QFontMetricsF m(font_, &printer_);
    return std::max(1.0, m.averageCharWidth());
}

double PainterSurface::column() const {
    return x_ / columnWidth() + 1;
}

void PainterSurface::moveToColumn(int column) {
    x_ = (column - 1) * columnWidth();
}

void PainterSurface::put(const QString& text) {
    if (!started_) return;
    const QFontMetricsF m(font_, &printer_);
    painter_.drawText(QPointF(x_, y() * dpiY_ + m.ascent()), text);
    x_ += m.horizontalAdvance(text);
}

void PainterSurface::lineFeed() {
    x_ = 0;
}

void PainterSurface::pageFeed() {
    x_ = 0;
    if (started_) printer_.newPage();
}

double PainterSurface::putImage(const QImage& picture) {
    double w = picture.width() / 96.0;
    double h = picture.height() / 96.0;
    // A window wider than the paper is scaled down to the printable width.
    const double room = printer_.pageRect(QPrinter::Inch).width() - x_ / dpiX_;
    if (w > room && room > 0) {
        h *= room / w;
        w = room;
    }
    if (started_) painter_.drawImage(QRectF(x_, y() * dpiY_, w * dpiX_, h * dpiY_), picture);
    return h;
}

bool PainterSurface::finish() {
    if (!started_ || finished_) return false;
    finished_ = true;
    return painter_.end();
}
