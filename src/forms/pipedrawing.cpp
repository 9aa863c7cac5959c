/*
 * Paints a fixed line drawing with QPainter at literal coordinates, with nothing taken from data.
 * paintPipeDrawing clears the area, sets antialiasing, a small font and the light line pen, then
 * draws four scenes from top to bottom. Small helpers draw single symbols. Each helper changes pen
 * or brush only between save() and restore(), so the line pen set at the start stays in force for
 * every following symbol.
 */
#include "pipedrawing.h"

#include "ui/fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// kLine draws outlines, kFaint draws secondary strokes (hatching, fins, dimension lines, flame),
// and kText draws labels and arrows.
const QColor kLine(120, 146, 180);
const QColor kFaint(196, 208, 224);
const QColor kText(128, 148, 174);

// A pipe drawn as two parallel walls.
void pipe(QPainter& p, QPointF a, QPointF b, double width = 5) {
    // normalVector() gives a line at right angles to the centre line. At half the pipe width, its
    // p2 - p1 is the offset to each wall. For a horizontal pipe of width 5, the walls lie 2.5
    // above and below the centre.
    const QLineF centre(a, b);
    QLineF normal = centre.normalVector();
    normal.setLength(width / 2);
    const QPointF off = normal.p2() - normal.p1();
    p.drawLine(QLineF(a + off, b + off));
    p.drawLine(QLineF(a - off, b - off));
}

// Flange pair across a pipe at point c (pipe running in direction of `along`).
void flange(QPainter& p, QPointF c, bool horizontal, double width = 5) {
    // The strokes reach 3 beyond each wall. For width 5, h = 5.5: two strokes 3 apart, each 11
    // long.
    const double h = width / 2 + 3;
    if (horizontal) {
        p.drawLine(QLineF(c.x() - 1.5, c.y() - h, c.x() - 1.5, c.y() + h));
        p.drawLine(QLineF(c.x() + 1.5, c.y() - h, c.x() + 1.5, c.y() + h));
    } else {
        p.drawLine(QLineF(c.x() - h, c.y() - 1.5, c.x() + h, c.y() - 1.5));
        p.drawLine(QLineF(c.x() - h, c.y() + 1.5, c.x() + h, c.y() + 1.5));
    }
}

// Valve symbol: two triangles meeting at their tips.
void valve(QPainter& p, QPointF c, bool horizontal, double s = 7) {
    // Each triangle is s long and 1.4 s high: 7 by 9.8 for the default. The white fill hides the
    // pipe line running through the symbol.
    QPolygonF a, b;
    if (horizontal) {
        a << QPointF(c.x() - s, c.y() - s * 0.7) << c << QPointF(c.x() - s, c.y() + s * 0.7);
        b << QPointF(c.x() + s, c.y() - s * 0.7) << c << QPointF(c.x() + s, c.y() + s * 0.7);
    } else {
        a << QPointF(c.x() - s * 0.7, c.y() - s) << c << QPointF(c.x() + s * 0.7, c.y() - s);
        b << QPointF(c.x() - s * 0.7, c.y() + s) << c << QPointF(c.x() + s * 0.7, c.y() + s);
    }
    p.save();
    p.setBrush(Qt::white);
    p.drawPolygon(a);
    p.drawPolygon(b);
    p.restore();
}

// A small flow arrow beside a pipe, pointing in the direction of dx.
void arrow(QPainter& p, QPointF tip, double dx) {
    p.save();
    p.setPen(QPen(kText, 1));
    // The shaft runs 2.2·dx back from the tip, and the head strokes go 0.6·dx back and 3 up or
    // down. With dx = 8 that is a 17.6 shaft. A negative dx points the arrow left.
    p.drawLine(QLineF(tip.x() - dx * 2.2, tip.y(), tip.x(), tip.y()));
    p.drawLine(QLineF(tip, QPointF(tip.x() - dx * 0.6, tip.y() - 3)));
    p.drawLine(QLineF(tip, QPointF(tip.x() - dx * 0.6, tip.y() + 3)));
    p.restore();
}

// Pipes along centre lines: an outer stroke in the line colour and a white core make
// the two walls, with clean corners and tees.
void pipes(QPainter& p, const QPainterPath& centre, double width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    // The outer stroke is width + 1.1 and the white core width − 1.1, which leaves two walls 1.1
    // wide. For width 5 that is 6.1 over 3.9. The core must come second. Because the whole path is
    // stroked at once, the core also covers the walls where branches meet the mains, which gives
    // open tees. Flat caps keep open ends square, and miter joins keep corners sharp.
    p.setPen(QPen(kLine, width + 1.1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(centre);
    p.setPen(QPen(Qt::white, width - 1.1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(centre);
    p.restore();
}

void pointMark(QPainter& p, QPointF c, const QString& name) {
    p.save();
    p.setBrush(Qt::white);
    // A circle of radius 6.5 with the name centred in its 13 by 13 box.
    p.drawEllipse(c, 6.5, 6.5);
    p.setPen(kText);
    p.drawText(QRectF(c.x() - 6.5, c.y() - 6.5, 13, 13), Qt::AlignCenter, name);
    p.restore();
}

void note(QPainter& p, QPointF at, const QString& text) {
    p.save();
    p.setPen(kText);
    // The point is the text's baseline start, not its top.
    p.drawText(at, text);
    p.restore();
}

// Dimension line with end ticks and its text above the middle.
void dimension(QPainter& p, QPointF a, QPointF b, const QString& text) {
    p.save();
    p.setPen(QPen(kFaint, 1));
    p.drawLine(a, b);
    // Slanted ticks mark both ends; the extension lines run from 5 above to 12 below each end.
    p.drawLine(QLineF(a.x() - 3, a.y() + 3, a.x() + 3, a.y() - 3));
    p.drawLine(QLineF(b.x() - 3, b.y() + 3, b.x() + 3, b.y() - 3));
    p.drawLine(QLineF(a.x(), a.y() - 5, a.x(), a.y() + 12));
    p.drawLine(QLineF(b.x(), b.y() - 5, b.x(), b.y() + 12));
    p.setPen(kText);
    // The text box spans from a.x to b.x and ends 2 above the line, so a is taken as the left end,
    // at the same height as b.
    const QRectF box(a.x(), a.y() - 14, b.x() - a.x(), 12);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
    p.restore();
}

void radiator(QPainter& p, QRectF r) {
    p.save();
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(kFaint, 1));
    // Fins every 5 px, stopping 2 before the right edge. A 32-wide radiator gets 5 fins, at 5 to
    // 25 from its left.
    for (double x = r.left() + 5; x < r.right() - 2; x += 5)
        p.drawLine(QLineF(x, r.top() + 3, x, r.bottom() - 3));
    p.restore();
}

void heatingCircuit(QPainter& p) {
    // The y of the supply main and the return main. Branches, valves and arrows are placed
    // relative to these.
    const double ys = 46, yr = 100; // supply and return
    // Heat generator.
    const QRectF gen(30, 30, 56, 86);
    p.drawRect(gen);
    // The inner panel is inset 6 on three sides and 44 from the bottom: 44 by 36 inside the 56 by
    // 86 generator.
    p.drawRect(gen.adjusted(6, 6, -6, -44));
    p.save();
    p.setPen(QPen(kFaint, 1));
    QPainterPath flame;
    // Two cubic curves rise from (58,104) to a tip at (58,78) and come back, forming a closed
    // flame outline.
    flame.moveTo(58, 104);
    flame.cubicTo(46, 96, 56, 86, 58, 78);
    flame.cubicTo(60, 86, 70, 96, 58, 104);
    p.drawPath(flame);
    p.restore();
    note(p, QPointF(39, 128), QStringLiteral("Wärmeerzeuger"));

    // Supply and return, closed at the far end through a bypass with an overflow valve,
    // and the consumers' branches between them.
    const double xs[] = {290, 410, 530, 650};
    // One path holds the supply out to x 752, the drop through the bypass, the return back to x
    // 86, and then each branch as its own subpath, so pipes() draws everything with joined tees.
    QPainterPath net;
    net.moveTo(86, ys);
    net.lineTo(752, ys);
    net.lineTo(752, yr);
    net.lineTo(86, yr);
    for (double x : xs) {
        net.moveTo(x, ys);
        net.lineTo(x, yr);
    }
    pipes(p, net, 5);
    // The bypass valve sits midway between the mains, at y 73.
    valve(p, QPointF(752, (ys + yr) / 2), false);
    flange(p, QPointF(100, ys), true);
    flange(p, QPointF(100, yr), true);

    // Circulating pump on the supply.
    const QPointF pump(150, ys);
    p.save();
    p.setBrush(Qt::white);
    // A pump circle of radius 11 with a triangle pointing along +x, the supply's flow direction.
    p.drawEllipse(pump, 11, 11);
    QPolygonF tri;
    tri << QPointF(pump.x() - 5, pump.y() - 7) << QPointF(pump.x() + 8, pump.y())
        << QPointF(pump.x() - 5, pump.y() + 7);
    p.drawPolygon(tri);
    p.restore();
    valve(p, QPointF(196, ys), true);
    valve(p, QPointF(196, yr), true);

    // Consumers between supply and return, each with its control valve.
    const char* names[] = {"B", "C", "D", "E"};
    // Each consumer has a control valve at y 63, a radiator from y 74 to 88, and its letter at ys
    // − 17. names and xs are paired by k.
    for (int k = 0; k < 4; ++k) {
        const double x = xs[k];
        valve(p, QPointF(x, 63), false, 5);
        radiator(p, QRectF(x - 16, 74, 32, 14));
        pointMark(p, QPointF(x, ys - 17), QString::fromLatin1(names[k]));
    }
    pointMark(p, QPointF(110, ys - 17), QStringLiteral("A"));
    // Arrows above the supply point right (+8); those below the return point left (−8).
    arrow(p, QPointF(256, ys - 8), 8);
    arrow(p, QPointF(716, ys - 8), 8);
    arrow(p, QPointF(236, yr + 8), -8);
    arrow(p, QPointF(596, yr + 8), -8);
    note(p, QPointF(336, ys - 6), QStringLiteral("DN 32"));
    note(p, QPointF(576, ys - 6), QStringLiteral("DN 25"));
    note(p, QPointF(336, yr + 15), QStringLiteral("DN 32"));
    // The dimension runs from branch B (x 290) to branch D (x 530), below the return.
    dimension(p, QPointF(290, 128), QPointF(530, 128), QStringLiteral("L = 24,00 m"));
}

// Round, rectangular and general cross-sections.
void crossSections(QPainter& p) {
    // All three forms sit on the row y = 172: a double circle at x 470, a double rectangle from x
    // 560, and a general outline from x 680.
    const double y = 172;
    p.save();
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(470, y), 14, 14);
    p.drawEllipse(QPointF(470, y), 11, 11);
    p.drawRect(QRectF(560, y - 12, 44, 24));
    p.drawRect(QRectF(563, y - 9, 38, 18));
    QPainterPath general;
    general.moveTo(680, y + 12);
    general.lineTo(680, y - 4);
    // Starting at 180° and sweeping −180°, the arc goes over the top of its box, from the left end
    // at y − 4 to the right end. It joins the two vertical sides into an arched outline.
    general.arcTo(QRectF(680, y - 16, 48, 24), 180, -180);
    general.lineTo(728, y + 12);
    general.closeSubpath();
    p.drawPath(general);
    p.restore();
    p.save();
    // Dashed centre lines cross the round section.
    p.setPen(QPen(kFaint, 1, Qt::DashLine));
    p.drawLine(QLineF(450, y, 490, y));
    p.drawLine(QLineF(470, y - 20, 470, y + 20));
    p.restore();
    note(p, QPointF(495, y + 4), QStringLiteral("Ø d"));
    note(p, QPointF(610, y + 4), QStringLiteral("a × b"));
    note(p, QPointF(734, y + 4), QStringLiteral("A, U"));
}

// An air duct with a fan, a damper and a reducer.
void ductRun(QPainter& p) {
    const double y = 312;
    // An 18-wide duct runs to x 560, then the reducer tapers from ±9 to ±6 over 30 px into a
    // 12-wide duct. Closing strokes at x 560, 590 and 740 mark the joints.
    pipe(p, QPointF(330, y), QPointF(560, y), 18);
    // Reducer to the smaller duct.
    p.drawLine(QLineF(560, y - 9, 590, y - 6));
    p.drawLine(QLineF(560, y + 9, 590, y + 6));
    p.drawLine(QLineF(560, y - 9, 560, y + 9));
    pipe(p, QPointF(590, y), QPointF(740, y), 12);
    p.drawLine(QLineF(590, y - 6, 590, y + 6));
    p.drawLine(QLineF(740, y - 6, 740, y + 6));
    // Fan.
    p.save();
    p.setBrush(Qt::white);
    // The fan is a circle of radius 14 crossed by an X.
    p.drawEllipse(QPointF(380, y), 14, 14);
    p.drawLine(QLineF(380 - 10, y - 10, 380 + 10, y + 10));
    p.drawLine(QLineF(380 - 10, y + 10, 380 + 10, y - 10));
    p.restore();
    // Damper blade.
    p.drawLine(QLineF(480, y - 9, 480, y + 9));
    p.drawEllipse(QPointF(480, y), 2, 2);
    p.drawLine(QLineF(472, y + 6, 488, y - 6));
    arrow(p, QPointF(446, y + 15), 8);
    arrow(p, QPointF(690, y + 12), 8);
    dimension(p, QPointF(590, y - 22), QPointF(740, y - 22), QStringLiteral("400 × 200"));
}

// A supported, insulated pipe along the bottom edge.
void bottomPipe(QPainter& p) {
    const double y = 506;
    pipe(p, QPointF(16, y), QPointF(690, y), 6);
    p.save();
    p.setPen(QPen(kFaint, 1));
    p.drawLine(QLineF(16, y - 8, 690, y - 8));
    p.drawLine(QLineF(16, y + 8, 690, y + 8));
    for (double x = 20; x < 688; x += 8) {
        p.drawLine(QLineF(x, y - 8, x + 4, y - 3));
        p.drawLine(QLineF(x, y + 3, x + 4, y + 8));
    }
    p.restore();
    // Supports stand every 150 px from x 80: at 80, 230, 380, 530 and 680, so five triangles, each
    // with a ground line.
    for (double x = 80; x < 690; x += 150) {
        QPolygonF support;
        support << QPointF(x, y + 9) << QPointF(x - 6, y + 19) << QPointF(x + 6, y + 19);
        p.drawPolygon(support);
        p.drawLine(QLineF(x - 10, y + 19, x + 10, y + 19));
    }
}

} // namespace

void paintPipeDrawing(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Everything in the drawing lies inside this 784 × 541 area. The outer save() and restore()
    // hand the painter back unchanged.
    p.fillRect(QRect(0, 0, 784, 541), Qt::white);
    QFont f = calibri(7.5);
    p.setFont(f);
    p.setPen(QPen(kLine, 1.1));
    heatingCircuit(p);
    crossSections(p);
    ductRun(p);
    bottomPipe(p);
    p.restore();
}
