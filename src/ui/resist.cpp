#include "resist.h"

#include "files/errorlog.h"
#include "files/numtext.h"
#include "model/project.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor kBlue(0, 0, 255);
const QColor kFriction(204, 204, 255);
const QColor kValve(255, 63, 63);
const QColor kBalanceMark(255, 200, 100);


// A pixel on the screen (96 dpi) in form units: the gap between a text and its neighbours.
constexpr double kPad = 15;
// The smallest text drawn: some 4 points.
constexpr int kLeastPixelSize = 80;

QString flowText(const Section& sec, qint16 Tim) {
    return Tim == 0 ? NumText(sec.Vp, 7, 5) : NumText(sec.Vp * 3600, 6, 2);
}

} // namespace

bool drawFitted(QPainter& p, const QRectF& room, const QString& given, bool cut) {
    // Control characters are left out: what is drawn must not depend on whether a machine
    // has a font that shows them.
    const QString text = withoutControls(given);
    if (text.isEmpty() || room.width() <= 0 || room.height() <= 0) return false;
    QFont f = p.font();
    if (f.pixelSize() <= 0 && p.device())
        f.setPixelSize(std::max(
            1, static_cast<int>(std::lround(f.pointSizeF() * p.device()->logicalDpiY() / 72))));
    int size = f.pixelSize();
    if (size <= 0) return false;
    QFontMetricsF m(f, p.device());
    const auto shrinkTo = [&](double factor) {
        const int smaller = std::min(size - 1, static_cast<int>(std::floor(size * factor)));
        size = std::max(1, smaller);
        f.setPixelSize(size);
        m = QFontMetricsF(f, p.device());
    };
    // Metrics grow nearly in proportion to the size; a second step catches the rounding.
    while (m.height() > room.height() && size >= kLeastPixelSize)
        shrinkTo(room.height() / m.height());
    QString shown = text;
    if (cut) {
        while (!shown.isEmpty() && m.horizontalAdvance(shown) > room.width()) shown.chop(1);
        if (shown.trimmed().isEmpty()) return false;
    } else {
        while (m.horizontalAdvance(shown) > room.width() && size >= kLeastPixelSize)
            shrinkTo(room.width() / m.horizontalAdvance(shown));
    }
    if (size < kLeastPixelSize) return false;
    p.save();
    p.setFont(f);
    p.drawText(QPointF(room.left(), room.top() + m.ascent()), shown);
    p.restore();
    return true;
}

double pointNameOffset(float band, float row) {
    return std::max(0.24 * (double(row) - band), 25.0) + kPad;
}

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
    // The valve stands at the right end of the band, half as wide as high, so that the
    // section's name and numbers beside it stay clear of it.
    const double right = x + width / 2.0;
    const double a = band / 2.0;
    if (sec.Dpk > 0) {
        const double vl = right - a;
        surface.setPen(formUnitPen(kValve));
        surface.drawLine(QPointF(vl, yt), QPointF(right, yt));
        surface.drawLine(QPointF(vl, yb), QPointF(right, yb));
        surface.drawLine(QPointF(vl, yt), QPointF(right, yb));
        surface.drawLine(QPointF(vl, yb), QPointF(right, yt));
        if (sec.Sto == 3) { // the valve takes what the reference strang leaves: filled
            for (int k = 1; k <= 19; ++k)
                surface.drawLine(QPointF(vl + k * a / 20, yt), QPointF(right - k * a / 20, yb));
        }
    }

    // The texts have rooms of their own, clear of every symbol: the name and (above 1.3)
    // the flow and loss inside the band, left of the valve; the point names right of the
    // axis between the band and the point's line, where the junction lines pass by them.
    surface.setPen(Qt::black);
    const bool numbers = zoom > 1.3;
    const double textRight = (sec.Dpk > 0 ? right - a : right) - kPad;
    const double line = (band - 2 * kPad) / (numbers ? 2 : 1);
    const QRectF nameRoom(left + kPad, yt + kPad, textRight - left - kPad, line);
    const int nameLength = roundHalfEven(8.25 * zoom);
    drawFitted(surface, nameRoom, sec.Tsbez.left(std::max(0, nameLength)), true);
    const double gap = (row - band) / 2.0;
    const double nameX = x + pointNameOffset(band, row);
    const QRectF endRoom(nameX, yb + kPad / 2, right - kPad - nameX, gap - kPad);
    drawFitted(surface, endRoom, sec.Pte, true);
    if (startName)
        drawFitted(surface, endRoom.translated(0, top - yb), st.sec[section - 1].Pte, true);
    if (numbers)
        drawFitted(surface, nameRoom.translated(0, line),
                   flowText(sec, p.Tim) + NumText(sec.Dp, 7, 0), false);
    surface.restore();
}
