/*
 * A white viewport that scrolls a child picture by moving it to negative offsets, which are the
 * scroll bars' values. setPicture must come before fit. fit sizes the bars from the picture and
 * shows only those needed. printWindowImage grabs a whole window and prints it as one image.
 */
#include "picturearea.h"

#include "dialogs.h"
#include "printsurface.h"

#include <QScrollBar>

namespace {

// Thickness of each scroll bar in pixels, taken from the area's right and bottom edges.
constexpr int kBar = 16;

} // namespace

PictureArea::PictureArea(QWidget* parent)
    : QWidget(parent), hScroll_(new QScrollBar(Qt::Horizontal, this)),
      vScroll_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("Picture1"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    hScroll_->setObjectName(QStringLiteral("HScroll1"));
    vScroll_->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setSingleStep(15);
        bar->setPageStep(150);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
    }
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        if (picture_) picture_->move(-v, picture_->y());
    });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        if (picture_) picture_->move(picture_->x(), -v);
    });
}

void PictureArea::setPicture(QWidget* picture) {
    picture_ = picture;
    hScroll_->raise(); // the bars lie on top of the picture
    vScroll_->raise();
}

void PictureArea::place(const QRect& geometry) {
    setGeometry(geometry);
    fit();
}

void PictureArea::fit() {
    if (!picture_) return;
    const int vw = width();
    const int vh = height();
    hScroll_->setGeometry(0, vh - kBar, vw - kBar, kBar);
    vScroll_->setGeometry(vw - kBar, 0, kBar, vh - kBar);
    // The maximum is how far the picture overhangs: a picture 900 wide in an area 600 wide scrolls
    // over 0..300, and a smaller picture gets 0.
    hScroll_->setMaximum(std::max(0, picture_->width() - vw));
    vScroll_->setMaximum(std::max(0, picture_->height() - vh));
    hScroll_->setVisible(picture_->width() > vw);
    vScroll_->setVisible(picture_->height() > vh);
    // Applied again with the current values, which a smaller maximum may have clamped, so that the
    // picture follows the new range.
    picture_->move(-hScroll_->value(), -vScroll_->value());
}

void printWindowImage(Dialogs& dialogs, QWidget* window, const QString& documentName) {
    if (!dialogs.printer(window)) return;
    const auto out = dialogs.startPrint(documentName);
    if (!out || !out->ok()) return;
    out->image(window->grab().toImage());
    out->end();
}
