/*
 * Surface paints only the exposed part of the network through Grafik, scaled from form units to
 * pixels by ratio_, and draws a dashed green frame around the selected section. FrmGrafik owns
 * zoom_, ratio_ and selected_, and Surface holds references to them, so the next paint sees any
 * change without further calls. activated recalculates the network and resizes the surface; it
 * runs at opening, on every activation of the frame and after every session change reported
 * through followChanges. Zooming keeps the same part of the network in view, a click selects a
 * section and a double click opens it. zoom_ goes back into s.Zoom on close.
 */
#include "frmgrafik.h"

#include "calc/networkcalc.h"
#include "grafik.h"
#include "model/session.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/followchanges.h"
#include "ui/picturearea.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include "ui/resist.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <functional>

namespace {

constexpr int kButtonRow = 34;      // pixels below the visible area for the buttons
// Compared with height() / ratio_. At 96 dpi, ratio_ is 96 / 1440 ≈ 0.0667, so 1200 form units
// come to about 80 pixels.
constexpr double kMinHeight = 1200; // form units: a smaller window is not laid out
// Turned into pixels for restore: 6000 × 0.0667 = 400 pixels at 96 dpi.
constexpr double kRememberedSize = 6000;

// The drawing surface: paints the network for the part that the system asks for, at the
// zoom and the scale of the window, so that scrolling and exposing never wait for the
// whole network.
class Surface : public QWidget {
  public:
    // The references point to members of the FrmGrafik that owns this surface through area_, so
    // they live as long as the surface.
    Surface(QWidget* parent, const Project& p, const float& zoom, const double& ratio,
            const std::pair<int, int>& selected)
        : QWidget(parent), p_(p), zoom_(zoom), ratio_(ratio), selected_(selected) {
        setObjectName(QStringLiteral("Picture2"));
        // The painter fills each exposed rectangle with white first, so Qt need not clear it
        // before painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    std::function<void(QPoint, bool twice)> onClick;

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        painter.fillRect(e->rect(), Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // After scaling, Grafik draws in form units. The exposed rectangle is divided by ratio_ to
        // match: at ratio 0.0667, pixel x 100 is form unit x 1500.
        painter.scale(ratio_, ratio_);
        const QRectF r = e->rect().toRectF();
        Grafik(
            painter, p_, zoom_,
            QRectF(r.left() / ratio_, r.top() / ratio_, r.width() / ratio_, r.height() / ratio_));
        const QRectF chosen = grafik::sectionRect(p_, zoom_, selected_.first, selected_.second);
        // An empty rectangle draws no frame.
        if (!chosen.isEmpty()) {
            QPen pen = formUnitPen(QColor(0, 128, 0));
            // The pen is 30 form units wide, about 2 pixels at 96 dpi. The frame is inset by 30
            // units at the sides and by 15 at the top and bottom.
            pen.setWidthF(30);
            pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(chosen.adjusted(30, 15, -30, -15));
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        // The position is in surface pixels; clicked turns it into form units.
        if (e->button() == Qt::LeftButton && onClick) onClick(e->position().toPoint(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onClick) onClick(e->position().toPoint(), true);
    }

  private:
    const Project& p_;
    const float& zoom_;
    const double& ratio_;
    const std::pair<int, int>& selected_;
};

} // namespace

FrmGrafik::FrmGrafik(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmGrafik,
                             QStringLiteral("3_Druckverlust.hlp"))),
      zoom_(s.Zoom > 0 ? s.Zoom : grafik::kDefaultZoom), ratio_(logicalDpiX() / 1440.0) {
    resize(800, 560);
    area_ = new PictureArea(this);
    // The surface binds to zoom_, ratio_ and selected_, which are all initialised before the
    // constructor body runs.
    auto* surface = new Surface(area_, s.project, zoom_, ratio_, selected_);
    surface->onClick = [this](QPoint at, bool twice) { clicked(at, twice); };
    picture2_ = surface;
    area_->setPicture(picture2_);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdZoomPlus_ = button("cmdZoomPlus", QStringLiteral("+"));
    cmdZoomMinus_ = button("cmdZoomMinus", QStringLiteral("-"));
    cmdPrint_ = button("cmdPrint", QStringLiteral("&Drucken"));
    connect(cmdZoomPlus_, &QPushButton::clicked, this, &FrmGrafik::zoomIn);
    connect(cmdZoomMinus_, &QPushButton::clicked, this, &FrmGrafik::zoomOut);
    connect(cmdPrint_, &QPushButton::clicked, this, &FrmGrafik::print);
    lblObco_ = frame_->label(QStringLiteral("lblObco"), QString(), 0, 0, 400);
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("x"));
    frame_->onActivate = [this] { activated(); };

    const int least = static_cast<int>(std::lround(kRememberedSize * ratio_));
    frame_->restore(true, QSize(least, least));
    // The first call has to come after the buttons and the label exist, because sizeSurface
    // enables the zoom buttons and layoutArea places them.
    activated();
    followChanges(s, this, [this] {
        activated();
        picture2_->update();
    });
}

// The network is recalculated before the surface is sized, so the drawing shows current values.
void FrmGrafik::activated() {
    frame_->setCaption({QStringLiteral("Grafik"), s.Obco});
    lblObco_->setText(s.Obco + QStringLiteral("    ") +
                      s.clock().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    calc::calcNetwork(s);
    sizeSurface();
}

// The surface fits the network at the current zoom: strangs added since the last
// activation and a larger zoom are never cut off.
void FrmGrafik::sizeSurface() {
    // surfaceSize is in form units; multiplying by ratio_ gives the pixel size of the surface.
    const QSizeF size = grafik::surfaceSize(s.project, zoom_);
    picture2_->resize(static_cast<int>(std::lround(size.width() * ratio_)),
                      static_cast<int>(std::lround(size.height() * ratio_)));
    cmdZoomPlus_->setEnabled(grafik::canZoomIn(zoom_));
    cmdZoomMinus_->setEnabled(grafik::canZoomOut(zoom_));
    layoutArea();
    picture2_->update();
}

void FrmGrafik::resizeEvent(QResizeEvent*) {
    layoutArea();
}

void FrmGrafik::layoutArea() {
    // Below kMinHeight form units the layout is left as it was.
    if (height() / ratio_ < kMinHeight) return;
    const int vh = height() - kButtonRow;
    const int vw = width();
    area_->place(QRect(0, 0, vw, vh));
    const int y = vh + 5;
    cmdZoomPlus_->setGeometry(8, y, 33, 25);
    cmdZoomMinus_->setGeometry(45, y, 33, 25);
    cmdPrint_->setGeometry(90, y, 81, 25);
    // The date label takes the rest of the row; max keeps its width from going negative in a
    // narrow window.
    lblObco_->setGeometry(184, y + 4, std::max(0, vw - 190), 17);
}

// The check is repeated because zoomIn is public and also reachable while the button is disabled.
void FrmGrafik::zoomIn() {
    if (grafik::canZoomIn(zoom_)) zoomBy(grafik::kZoomStep);
}

void FrmGrafik::zoomOut() {
    if (grafik::canZoomOut(zoom_)) zoomBy(-grafik::kZoomStep);
}

// Example: zoom 1.0 to 1.5 gives k = 1.5, so a horizontal scroll of 200 becomes 300. The scroll
// values are read before sizeSurface, because resizing the surface can clamp them.
void FrmGrafik::zoomBy(float step) {
    const float before = zoom_;
    zoom_ += step;
    // The part of the network in view stays in view.
    const double k = zoom_ / before;
    const int h = static_cast<int>(std::lround(area_->hScroll()->value() * k));
    const int v = static_cast<int>(std::lround(area_->vScroll()->value() * k));
    sizeSurface();
    area_->hScroll()->setValue(h);
    area_->vScroll()->setValue(v);
}

// A single click also selects; a click outside any section gives whatever sectionAt returns for
// it, which can clear the frame.
void FrmGrafik::clicked(QPoint at, bool twice) {
    const QPointF units(at.x() / ratio_, at.y() / ratio_);
    selected_ = grafik::sectionAt(s.project, zoom_, units);
    picture2_->update();
    // A double click opens the section as a message naming it does.
    if (twice && selected_.first > 0) windows_.openSection(selected_.first, selected_.second);
}

void FrmGrafik::print() {
    printWindowImage(windows_.dialogs, this, QStringLiteral("Grafik"));
}

// The constructor reads s.Zoom back at the next opening.
void FrmGrafik::closeEvent(QCloseEvent* event) {
    frame_->remember(true);
    s.Zoom = zoom_;
    event->accept();
}
