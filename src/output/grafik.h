#pragma once
// The pressure graphic of the whole network: every strang a column of its sections, side
// strangs shifted down to where they leave their reference strang and joined to it by
// blue lines, with the strangs' numbers, names, flows and losses above the columns. The
// painter measures in form units (1/1440 inch), so the same drawing goes to a window, an
// image, an SVG file or a printer.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <utility>

class QIODevice;
class QPainter;
struct Project;

namespace grafik {

inline constexpr double X0 = 960;  // axis of strang 1
inline constexpr double Y0 = 1020; // top of every main strang's first section

// The zoom the window starts with, and its steps.
inline constexpr float kDefaultZoom = 1.4f;
inline constexpr float kZoomStep = 0.2f;
inline bool canZoomIn(float z) {
    return z <= 1.3f;
}
inline bool canZoomOut(float z) {
    return z >= 0.7f;
}

// Above the window's largest zoom (the commands draw up to 4), the origin and the texts
// above the columns move apart with the zoom, so that the section numbers left of strang 1
// and the larger texts stay inside the drawing. 1 up to the default zoom.
inline double layoutScale(float z) {
    return z > kDefaultZoom ? double(z) / double(kDefaultZoom) : 1.0;
}

// The rows strang i is shifted down: the sections its reference strangs lie below their
// own reference, over at most four levels.
int rowOffset(const Project& p, int i);

// A section's place in the drawing: its column and row, in form units; empty when the
// section is not drawn.
QRectF sectionRect(const Project& p, float zoom, int strang, int section);
// The strang and section drawn at `at` (form units); {0, 0} for none.
std::pair<int, int> sectionAt(const Project& p, float zoom, QPointF at);

// The drawing surface in form units: room for every existing strang's column and rows,
// at least 11440 x 8000.
QSizeF surfaceSize(const Project& p, float zoom);

} // namespace grafik

// Draws the network on the cleared surface at zoom z. Only what may reach into `visible`
// (form units) is drawn; an empty rectangle draws everything.
void Grafik(QPainter& surface, const Project& p, float zoom, const QRectF& visible = QRectF());

// The whole drawing on its surface at screen size, 15 form units to the pixel (96 dpi),
// as an 8-bit image of the drawing's colours; a null image when the surface is too large
// for memory.
QImage grafikImage(const Project& p, float zoom);
// A grafikImage as PNG; false when it cannot be written.
bool writeGrafikPng(QIODevice& out, const QImage& image);
// The whole drawing as an SVG document, in form units, shown at screen size: well-formed
// XML whatever the project's texts hold. Empty when it cannot be drawn.
QByteArray grafikSvg(const Project& p, float zoom);
