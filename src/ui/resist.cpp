#include "resist.h"

#include "files/errorlog.h"
#include "files/numtext.h"
#include "model/project.h"

#include <QPainter>
#include <cmath>

namespace {

const QColor kBlue(0, 0, 255);
const QColor kFriction(204, 204, 255);
const QColor kValve(255, 63, 63);
const QColor kBalanceMark(255, 200, 100);

// A text with its top left corner at (x, y), as a printer's current position places it.
void textAt(QPainter& p, double x, double y, const QString& text) {
    p.drawText(QRectF(x, y, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               withoutControls(text));
}

QString flowText(const Section& sec, qint16 Tim) {
    return Tim == 0 ? NumText(sec.Vp, 7, 5) : NumText(sec.Vp * 3600, 6, 2);
}

} // namespace

int roundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v)); // the default rounding mode: halves to even
}

QPen formUnitPen(const QColor& colour) {
    QPen pen(colour);
    pen.setWidthF(15);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QFont formUnitFont(const QString& family, double points) {
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
    return f;
}

void Resist(QPainter& surface, const Project& p, float x, float top, float width, float band,
            float row, qint16 strang, qint16 section, float zoom, bool startName) {
    if (strang < 1 || strang > kStrangs || section < 1 || section > kSections) return;
    const Strang& st = p.strang[strang];
    const Section& sec = st.sec[section];
    const double yt = top + (row - band) / 2.0;
    const double yb = top + (row + band) / 2.0;
    const double left = x - width / 2.0;

    surface.save();
    surface.setBrush(Qt::NoBrush);

    // The flow balance at the section's start point failed: an orange dot there.
    if (sec.Mix == 0 && zoom > 0.9) {
        surface.setPen(formUnitPen(kBalanceMark));
        for (int k = 1; k <= 12; ++k) {
            const double r = k * 0.02 * (row - band);
            surface.drawEllipse(QPointF(x, top), r, r);
        }
    }

    surface.setPen(formUnitPen(kBlue));
    surface.drawLine(QPointF(x, top), QPointF(x, yt));
    surface.drawLine(QPointF(x, top + row), QPointF(x, yb));

    if (sec.Dpl > 0) {
        surface.setPen(formUnitPen(kFriction));
        surface.setBrush(kFriction);
        surface.drawRect(QRectF(left, yt, width, band));
        surface.setBrush(Qt::NoBrush);
    }
    if (sec.Dpz > 0) {
        surface.setPen(formUnitPen(kBlue));
        surface.drawLine(QPointF(left, yt), QPointF(x, yt));
        surface.drawLine(QPointF(left, yb), QPointF(x, yb));
        surface.drawLine(QPointF(left, yt), QPointF(left, yb));
    }
    if (sec.Dpk > 0) {
        const double a = band;
        surface.setPen(formUnitPen(kValve));
        surface.drawLine(QPointF(x - a / 2, yt), QPointF(x + a / 2, yt));
        surface.drawLine(QPointF(x - a / 2, yb), QPointF(x + a / 2, yb));
        surface.drawLine(QPointF(x - a / 2, yt), QPointF(x + a / 2, yb));
        surface.drawLine(QPointF(x - a / 2, yb), QPointF(x + a / 2, yt));
        if (sec.Sto == 3) { // the valve takes what the reference strang leaves: filled
            for (int k = 1; k <= 19; ++k)
                surface.drawLine(QPointF(x - a / 2 + k * a / 20, yt),
                                 QPointF(x + a / 2 - k * a / 20, yb));
        }
    }

    surface.setPen(Qt::black);
    const int nameLength = roundHalfEven(8.25 * zoom);
    textAt(surface, left, yt, sec.Tsbez.left(std::max(0, nameLength)));
    textAt(surface, x + 30, yb - 30 + 60 * zoom, sec.Pte);
    if (startName)
        textAt(surface, x + 30, top - (row - band) / 2.0 - 30 + 60 * zoom, st.sec[section - 1].Pte);
    // Above 1.4 (the commands' larger zooms) the line moves down with the growing font.
    const double below = zoom > 1.4f ? 165.0 * zoom / 1.4f : 165.0;
    if (zoom > 1.3) textAt(surface, left, yt + below, flowText(sec, p.Tim) + NumText(sec.Dp, 7, 0));
    surface.restore();
}
