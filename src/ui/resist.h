#pragma once
// One section drawn as the pressure graphic shows it: a short pipe with its loss symbols
// (friction box, single-resistance bracket, valve), its name and its point names. The
// painter measures in form units (1/1440 inch), so the same drawing goes to a window, an
// image, an SVG file or a printer page.

#include <QFont>
#include <QPen>
#include <QString>

class QPainter;
struct Project;

// Draws section `section` of strang `strang` with its axis at x and its row from `top`
// (the section's start point) to top + row; the loss symbols fill the band of height
// `band` in the middle of the row and are `width` wide. The zoom switches details on and
// off. Texts use the painter's current font (see formUnitFont). Without `startName` the
// start point's name is left to the section above, which names it as its end point.
void Resist(QPainter& surface, const Project& p, float x, float top, float width, float band,
            float row, qint16 strang, qint16 section, float zoom, bool startName = true);

// Draws `text` with its top left corner at the top left of `room`, in the painter's font
// made smaller where the text would not fit the room's height, and then its width: with
// `cut`, characters are left off the end instead (names); otherwise (numbers) the font
// gets smaller still. Below a legible size nothing is drawn. True when drawn.
bool drawFitted(QPainter& p, const QRectF& room, const QString& text, bool cut);

// The room kept free around a point of the drawing: the balance mark's largest ring and a
// junction's square, to the right of the axis where the point's name begins.
double pointNameOffset(float band, float row);

// A font of `points` size for a painter that measures in form units: 20 form units to
// the point, whatever the device.
QFont formUnitFont(const QString& family, double points);

// The drawing's lines for a painter that measures in form units: one screen pixel
// (15 form units, 1/96 inch) wide on any device, so that they neither vanish on a
// printer or in an SVG file nor thicken with the zoom of a viewer.
QPen formUnitPen(const QColor& colour);

// The nearest integer, halves to even.
int roundHalfEven(double v);
