#include "grafik.h"

#include "files/errorlog.h"
#include "files/numtext.h"
#include "model/project.h"
#include "plainnumber.h"
#include "ui/resist.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <climits>
#include <cmath>

namespace grafik {

namespace {

bool exists(const Project& p, int i) {
    return i >= 1 && i <= kStrangs && p.strang[i].inUse();
}

int reference(const Project& p, int i) {
    const int s = p.strang[i].Stref;
    return s >= 1 && s <= kStrangs ? s : 0;
}

} // namespace

int rowOffset(const Project& p, int i) {
    int v = 0;
    int s = i;
    for (int terms = 0; terms < 4 && reference(p, s) != 0; ++terms) {
        // A start point not found on the reference strang (RefVon 0) shifts nothing: the
        // strang would otherwise climb into the texts above the columns.
        v += std::max(0, p.strang[s].RefVon - 1);
        s = reference(p, s);
    }
    return v;
}

QRectF sectionRect(const Project& p, float zoom, int strang, int section) {
    if (!exists(p, strang) || section < 1 ||
        section > std::clamp<int>(p.strang[strang].Nts, 0, kSections))
        return {};
    const double C = 960.0 * zoom;
    const double R = 480.0 * zoom;
    const double f = layoutScale(zoom);
    const double x = f * X0 + (strang - 1) * C;
    const double y = f * Y0 + (section - 1 + rowOffset(p, strang)) * R;
    return QRectF(x - C / 2, y, C, R);
}

std::pair<int, int> sectionAt(const Project& p, float zoom, QPointF at) {
    const double C = 960.0 * zoom;
    const double R = 480.0 * zoom;
    const double f = layoutScale(zoom);
    // Far outside the drawing is no column: the numbers stay within int.
    const auto index = [](double v) {
        return static_cast<int>(std::clamp(std::floor(v), -1.0, 1000.0));
    };
    const int strang = index((at.x() - f * X0 + C / 2) / C) + 1;
    if (!exists(p, strang)) return {0, 0};
    const int section = index((at.y() - f * Y0) / R) - rowOffset(p, strang) + 1;
    if (sectionRect(p, zoom, strang, section).isEmpty()) return {0, 0};
    return {strang, section};
}

QSizeF surfaceSize(const Project& p, float zoom) {
    const double C = 960.0 * zoom;
    const double R = 480.0 * zoom;
    int n = 0;
    int m = 0;
    for (int i = 1; i <= kStrangs; ++i) {
        if (!exists(p, i)) continue;
        n = i;
        // A strang deeper than one level lies lower than its own RefVon says: the offsets
        // of its reference strangs come on top.
        const Strang& st = p.strang[i];
        const int beyond = rowOffset(p, i) - std::max(0, st.RefVon - 1);
        m = std::max(m, st.Nts + st.RefVon + 1 + std::max(0, beyond));
    }
    const double f = layoutScale(zoom);
    return QSizeF(std::max(11440.0, f * X0 + (n + 1) * C), std::max(8000.0, f * Y0 + (m + 2) * R));
}

} // namespace grafik

namespace {

const QColor kBlue(0, 0, 255);


// A screen pixel in form units: the least gap between a text and its neighbours.
constexpr double kGap = 15;

QString flowText(float Vp, qint16 Tim) {
    return Tim == 0 ? NumText(Vp, 7, 5) : NumText(Vp * 3600, 6, 2);
}

void square(QPainter& p, double x, double y) {
    p.fillRect(QRectF(x - 25, y - 25, 50, 50), kBlue);
}

} // namespace

void Grafik(QPainter& surface, const Project& p, float zoom, const QRectF& visible) {
    using namespace grafik;
    const float z = zoom;
    const double C = 960.0 * z;
    const double R = 480.0 * z;
    const double W = 720.0 * z;
    const double B = 240.0 * z;
    const bool all = visible.isEmpty();
    // Texts and symbols stay within a column width and a row of their axis and row.
    const auto columnShows = [&](double x) {
        return all || (x + 1.5 * C >= visible.left() && x - 1.5 * C <= visible.right());
    };
    const auto rowShows = [&](double y) {
        return all || (y + 2 * R >= visible.top() && y - R <= visible.bottom());
    };

    surface.save();
    surface.setFont(formUnitFont(QStringLiteral("Calibri"), 6.6 + 1.5 * z));
    const QPen blue = formUnitPen(kBlue);
    const double f = layoutScale(z);
    const auto axis = [&](int i) { return f * X0 + (i - 1) * C; };

    for (int i = 1; i <= kStrangs; ++i) {
        if (!exists(p, i)) continue;
        const Strang& st = p.strang[i];
        const double x = axis(i);
        const double left = x - W / 2;
        const bool column = columnShows(x);

        if (column && rowShows(120 * f)) {
            surface.setPen(Qt::black);
            const QString units =
                z > 1.1f ? (p.Tim == 0 ? QStringLiteral(" m3/s") : QStringLiteral(" m3/h"))
                         : QString();
            // Four lines 180 apart, each as wide as the column: a larger font is made
            // smaller rather than run into the next line or column.
            const auto head = [&](double y, const QString& text, bool cut) {
                drawFitted(surface, QRectF(left, y * f, C - kGap, 180 * f - kGap), text, cut);
            };
            head(120, plainNumber(i) + (st.sec[0].Ok ? QString() : QStringLiteral("--")), false);
            head(300, st.Rbez.left(roundHalfEven(2 + 8 * z)), true);
            head(480, flowText(st.sec[1].Vp, p.Tim) + units, false);
            head(660, NumText(st.sec[0].Dp, 7, 0) + (z > 1.1f ? QStringLiteral(" Pa") : QString()),
                 false);
        }

        const int v = rowOffset(p, i);
        const int s = st.Stref >= 1 && st.Stref <= kStrangs ? st.Stref : 0;
        const int nts = std::clamp<int>(st.Nts, 0, kSections);
        const bool numbers = !exists(p, i - 1);
        for (int j = 1; j <= nts; ++j) {
            const double y = f * Y0 + (j - 1 + v) * R;
            if (s != 0 && j == 1 && st.RefVon > 0) {
                surface.setPen(blue);
                surface.drawLine(QPointF(x, y), QPointF(axis(s), y));
                square(surface, axis(s), y);
            }
            if (s != 0 && j == nts && st.RefBis > 0) {
                const double yE = y + R;
                const double yJ = yE + (st.RefBis - st.RefVon - nts + 1) * R;
                surface.setPen(blue);
                if (st.RefBis < st.RefVon + nts - 1) {
                    // The junction lies above the strang's end: out by half a column
                    // towards the reference, up, and across.
                    const double xh = s < i ? x - C / 2 : x + C / 2;
                    surface.drawLine(QPointF(x, yE), QPointF(xh, yE));
                    surface.drawLine(QPointF(xh, yE), QPointF(xh, yJ));
                    surface.drawLine(QPointF(xh, yJ), QPointF(axis(s), yJ));
                } else {
                    surface.drawLine(QPointF(x, yE), QPointF(x, yJ));
                    surface.drawLine(QPointF(x, yJ), QPointF(axis(s), yJ));
                }
                square(surface, axis(s), yJ);
            }
            if (!column || !rowShows(y)) continue;
            // A point between two sections is named once, by the section above it: drawn
            // twice, its name would look bold.
            const bool startName = j == 1 || !rowShows(y - R);
            Resist(surface, p, float(x), float(y), float(W), float(B), float(R), qint16(i),
                   qint16(j), z, startName);
            if (numbers) {
                surface.setPen(Qt::black);
                // Above the default zoom the numbers keep their place of 1.4, left of the
                // section names, instead of moving in over them.
                const double n = std::min(z, kDefaultZoom);
                const double at = x - W * (1.2 - 0.2 * n);
                drawFitted(surface,
                           QRectF(at, y + (R - B) / 2 + kGap, left - kGap - at, B - 2 * kGap),
                           plainNumber(j), false);
            }
        }
    }
    surface.restore();
}

namespace {

constexpr double kPixelsPerFormUnit = 96.0 / 1440;

QSize pixelSize(const QSizeF& formUnits) {
    return QSize(static_cast<int>(std::lround(formUnits.width() * kPixelsPerFormUnit)),
                 static_cast<int>(std::lround(formUnits.height() * kPixelsPerFormUnit)));
}

} // namespace

namespace {

// The drawing's colours on 256 palette entries: white, 64 shades of black text over white
// and over the friction boxes (lines and boxes are drawn without smoothing, only text
// blends), then whatever other colour appears, first come first served; should more
// appear, the nearest entry stands in.
class DrawingPalette {
  public:
    DrawingPalette() {
        for (int k = 0; k < kShades; ++k) table_ << shade(qRgb(255, 255, 255), k);
        for (int k = 0; k < kShades; ++k) table_ << shade(kFrictionBox, k);
    }
    const QList<QRgb>& table() const { return table_; }

    uchar index(QRgb c) {
        if (c == last_) return lastIndex_;
        last_ = c;
        lastIndex_ = lookUp(c);
        return lastIndex_;
    }

  private:
    static constexpr int kShades = 64;
    static constexpr QRgb kFrictionBox = 0xffccccff; // RGB(204, 204, 255)

    static QRgb shade(QRgb over, int k) {
        const double a = 1.0 - double(k) / (kShades - 1);
        return qRgb(qRound(qRed(over) * a), qRound(qGreen(over) * a), qRound(qBlue(over) * a));
    }

    uchar lookUp(QRgb c) {
        const int r = qRed(c), g = qGreen(c), b = qBlue(c);
        if (r == g && g == b) return uchar(((255 - r) * (kShades - 1) + 127) / 255);
        // Black text over the friction box: blue stays 255/204 times red and green.
        if (r == g && r <= 204 && std::abs(b * 204 - r * 255) <= 255)
            return uchar(kShades + ((204 - r) * (kShades - 1) + 102) / 204);
        const qsizetype known = table_.indexOf(c | 0xff000000, 2 * kShades);
        if (known >= 0) return uchar(known);
        if (table_.size() < 256) {
            table_ << (c | 0xff000000);
            return uchar(table_.size() - 1);
        }
        qsizetype best = 0;
        int bestDistance = INT_MAX;
        for (qsizetype k = 0; k < table_.size(); ++k) {
            const int dr = qRed(table_[k]) - r, dg = qGreen(table_[k]) - g,
                      db = qBlue(table_[k]) - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
        return uchar(best);
    }

    QList<QRgb> table_;
    QRgb last_ = 0xffffffff;
    uchar lastIndex_ = 0;
};

} // namespace

QImage grafikImage(const Project& p, float zoom) {
    const QSize size = pixelSize(grafik::surfaceSize(p, zoom));
    // One byte a pixel: the largest network's drawing is some 44 million pixels. It is
    // drawn in bands of true colour, each turned into palette entries as it is done.
    QImage image(size, QImage::Format_Indexed8);
    if (image.isNull()) return image;
    constexpr int kBand = 256;
    QImage band(size.width(), kBand, QImage::Format_RGB32);
    if (band.isNull()) return QImage();
    DrawingPalette palette;
    for (int top = 0; top < size.height(); top += kBand) {
        band.fill(Qt::white);
        {
            QPainter painter(&band);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.translate(0, -top);
            painter.scale(kPixelsPerFormUnit, kPixelsPerFormUnit);
            Grafik(painter, p, zoom,
                   QRectF(0, top / kPixelsPerFormUnit, size.width() / kPixelsPerFormUnit,
                          kBand / kPixelsPerFormUnit));
        }
        const int rows = std::min(kBand, size.height() - top);
        for (int y = 0; y < rows; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            uchar* to = image.scanLine(top + y);
            for (int x = 0; x < size.width(); ++x) to[x] = palette.index(from[x]);
        }
    }
    image.setColorTable(palette.table());
    const int dotsPerMeter = static_cast<int>(std::lround(96 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

bool writeGrafikPng(QIODevice& out, const QImage& image) {
    QImageWriter writer(&out, "png");
    // Mostly white: the fastest compression (quality 80 is zlib's level 1) takes half the
    // time of the usual one for a file not even half as large again.
    writer.setQuality(80);
    return writer.write(image);
}

namespace {

// XML 1.0 has no place for the control characters other than tab, line feed and carriage
// return, not even as character references, nor for U+FFFE and U+FFFF; a name in a project
// may hold any of them. They are left out: none of them shows in a drawing.
QByteArray withoutXmlForbidden(const QByteArray& utf8) {
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype k = 0; k < utf8.size(); ++k) {
        const auto c = static_cast<unsigned char>(utf8[k]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        if (c == 0xEF && k + 2 < utf8.size() && static_cast<unsigned char>(utf8[k + 1]) == 0xBF &&
            (static_cast<unsigned char>(utf8[k + 2]) & 0xFE) == 0xBE) {
            k += 2;
            continue;
        }
        if (c == '&' && utf8.mid(k, 3) == "&#x") {
            // A reference the generator made of a character XML forbids.
            const qsizetype end = utf8.indexOf(';', k);
            bool ok = false;
            const uint code = end > k ? utf8.mid(k + 3, end - k - 3).toUInt(&ok, 16) : 0;
            if (ok && ((code < 0x20 && code != 0x9 && code != 0xA && code != 0xD) ||
                       code == 0xFFFE || code == 0xFFFF)) {
                k = end;
                continue;
            }
        }
        out += char(c);
    }
    return out;
}

} // namespace

QByteArray grafikSvg(const Project& p, float zoom) {
    const QSizeF size = grafik::surfaceSize(p, zoom);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&out);
    gen.setSize(pixelSize(size));
    gen.setViewBox(QRectF(QPointF(0, 0), size));
    gen.setResolution(96);
    gen.setTitle(QStringLiteral("Druckverlust"));
    QPainter painter;
    if (!painter.begin(&gen)) return {};
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    Grafik(painter, p, zoom);
    if (!painter.end()) return {};
    return withoutXmlForbidden(out.data());
}
