// The pressure graphic: row offsets along reference chains, the surface size, what Grafik
// draws where (column texts by zoom, junction lines and squares, section numbers), and
// the window with its zoom steps, scroll bars, remembered size and zoom, activation and
// printout.

#include "calc/netbuilder.h"
#include "calc/networkcalc.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "forms/uitest.h"
#include "largestproject.h"
#include "output/frmgrafik.h"
#include "output/grafik.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QLocale>
#include <QPaintEngine>
#include <QPushButton>
#include <QScrollBar>
#include <QXmlStreamReader>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// What a painter was asked to draw, in the painter's own units (form units here).
struct Drawn {
    QString kind; // "line", "rect", "text"
    QLineF line;
    QRectF rect;
    QString text;
    QPointF at; // a text's baseline start
    QColor colour;
    QRectF extent; // a text's box: from its baseline start, ascent up, width across, descent down
};

// Stores what QPainter sends as Drawn items, each tagged with the colour of the pen in effect, or
// of the brush for rectangles; polygons, paths and pixmaps are dropped, so no test can see them.
// All features are declared so that QPainter passes its primitives straight here instead of
// emulating them.
class RecordingEngine : public QPaintEngine {
  public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Pen and brush are only replaced when QPainter marks them dirty, so each item takes the last
    // pen or brush set before it.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) pen_ = state.pen();
        if (state.state() & DirtyBrush) brush_ = state.brush();
    }
    void drawLines(const QLineF* lines, int n) override {
        for (int k = 0; k < n; ++k)
            items.push_back({"line", lines[k], {}, {}, {}, pen_.color(), {}});
    }
    void drawRects(const QRectF* rects, int n) override {
        for (int k = 0; k < n; ++k)
            items.push_back({"rect", {}, rects[k], {}, {}, brush_.color(), {}});
    }
    // The extent runs from the baseline start up by the ascent and down by the descent, so
    // overlaps and the surface test can treat a text as a box.
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
        items.push_back({"text",
                         {},
                         {},
                         t.text(),
                         p,
                         pen_.color(),
                         QRectF(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent())});
    }
    // Ellipses are kept as their bounding rectangle under the kind "ellipse", which overlaps
    // counts as a symbol.
    void drawEllipse(const QRectF& r) override {
        items.push_back({"ellipse", {}, r, {}, {}, pen_.color(), {}});
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    std::vector<Drawn> items;

  private:
    QPen pen_;
    QBrush brush_;
};

// Large enough that nothing drawn is clipped: 1,000,000 units at 1440 per inch is about 694
// inches, the 17639 mm given as its physical size.
class RecordingDevice : public QPaintDevice {
  public:
    // Mutable because paintEngine is const while QPainter changes the engine's state and items.
    mutable RecordingEngine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 1000000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1440;
        case PdmDepth:
            return 32;
        case PdmWidthMM:
        case PdmHeightMM:
            return 17639;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }
};

// The painter lives in its own block so that it has ended before the items are read; without a
// part, an empty rectangle is passed, which the tests take as the whole drawing.
std::vector<Drawn> draw(const Project& p, float zoom, const QRectF& visible = QRectF()) {
    RecordingDevice device;
    {
        QPainter painter(&device);
        Grafik(painter, p, zoom, visible);
    }
    return device.engine.items;
}

// Junction lines and squares are picked out by this pure blue.
const QColor kBlue(0, 0, 255);

// A line counts only in the given direction, from a to b; 1 is added before qFuzzyCompare because
// that function does not treat values near zero as equal.
bool hasLine(const std::vector<Drawn>& items, QPointF a, QPointF b) {
    for (const Drawn& d : items)
        if (d.kind == u"line" && d.colour == kBlue &&
            ((qFuzzyCompare(d.line.p1().x() + 1, a.x() + 1) &&
              qFuzzyCompare(d.line.p1().y() + 1, a.y() + 1) &&
              qFuzzyCompare(d.line.p2().x() + 1, b.x() + 1) &&
              qFuzzyCompare(d.line.p2().y() + 1, b.y() + 1))))
            return true;
    return false;
}

// Junction squares are blue filled rectangles 50 units on a side, matched by their centre within a
// thousandth of a unit.
bool hasSquare(const std::vector<Drawn>& items, QPointF centre) {
    for (const Drawn& d : items)
        if (d.kind == u"rect" && d.colour == kBlue && d.rect.size() == QSizeF(50, 50) &&
            qAbs(d.rect.center().x() - centre.x()) < 1e-3 &&
            qAbs(d.rect.center().y() - centre.y()) < 1e-3)
            return true;
    return false;
}

// The texts whose left edge is at x, top down. Glyph positions are kept in 1/64 units.
QStringList textsAt(const std::vector<Drawn>& items, double x) {
    QStringList out;
    for (const Drawn& d : items)
        if (d.kind == u"text" && qAbs(d.at.x() - x) < 0.1) out << d.text;
    return out;
}

// Strangs by (number, reference, RefVon, sections).
Project chain(const QList<QList<int>>& strangs) {
    Project p;
    for (const QList<int>& s : strangs) {
        Strang& st = p.strang[s[0]];
        st.Rbez = QStringLiteral("S%1").arg(s[0]);
        st.Stref = qint16(s[1]);
        st.RefVon = qint16(s[2]);
        st.Nts = qint16(s[3]);
    }
    return p;
}

// Where a text of the drawing overlaps another text or a symbol: the valve's cross, the
// single resistances' bracket, the pipe's and the junctions' lines, the junction squares,
// the balance marks. The friction box is the ground the section's name and numbers stand
// on, as on a pipe's label. Boxes meeting within a twentieth of a pixel do not count.
QStringList overlaps(const std::vector<Drawn>& items) {
    constexpr double kTouch = 1;
    constexpr double kCell = 1000;
    const QColor frictionBox(204, 204, 255);
    struct Item {
        QRectF box;
        const Drawn* d;
    };
    std::vector<Item> texts, symbols;
    for (const Drawn& d : items) {
        if (d.kind == u"text" && !d.text.trimmed().isEmpty())
            texts.push_back({d.extent.adjusted(kTouch, kTouch, -kTouch, -kTouch), &d});
        else if (d.kind == u"line")
            symbols.push_back({QRectF(d.line.p1(), d.line.p2()).normalized(), &d});
        else if ((d.kind == u"rect" && d.colour != frictionBox) || d.kind == u"ellipse")
            symbols.push_back({d.rect, &d});
    }
    // Texts by the cells of a grid they reach into, so that only neighbours are compared.
    // Ordered containers: Qt's hash of integers wraps on purpose, which the sanitizers'
    // integer checks would report.
    std::map<QPair<int, int>, QList<int>> grid;
    const auto cells = [&](const QRectF& r, const std::function<void(QPair<int, int>)>& f) {
        for (int gx = int(std::floor(r.left() / kCell)); gx <= int(std::floor(r.right() / kCell));
             ++gx)
            for (int gy = int(std::floor(r.top() / kCell));
                 gy <= int(std::floor(r.bottom() / kCell)); ++gy)
                f({gx, gy});
    };
    for (int k = 0; k < int(texts.size()); ++k)
        cells(texts[k].box, [&](QPair<int, int> c) { grid[c] << k; });
    // Rectangles and ellipses are tested by box intersection; a line is tested as a segment, by an
    // end inside the box or a crossing with one of its edges, since the box of a horizontal or
    // vertical line is flat.
    const auto crosses = [](const Item& s, const QRectF& box) {
        if (s.d->kind != u"line") return box.intersects(s.box);
        const QLineF l = s.d->line;
        if (box.contains(l.p1()) || box.contains(l.p2())) return true;
        const QLineF edges[] = {{box.topLeft(), box.topRight()},
                                {box.topRight(), box.bottomRight()},
                                {box.bottomRight(), box.bottomLeft()},
                                {box.bottomLeft(), box.topLeft()}};
        for (const QLineF& e : edges)
            if (l.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
        return false;
    };
    QStringList out;
    // Names an item by kind, text and start point rounded to whole units, for the failure message.
    const auto name = [](const Drawn* d) {
        return QStringLiteral("%1 \"%2\" at %3,%4")
            .arg(d->kind, d->text)
            .arg(d->kind == u"line"   ? d->line.p1().x()
                 : d->kind == u"text" ? d->at.x()
                                      : d->rect.x(),
                 0, 'f', 0)
            .arg(d->kind == u"line"   ? d->line.p1().y()
                 : d->kind == u"text" ? d->at.y()
                                      : d->rect.y(),
                 0, 'f', 0);
    };
    // Only texts later in the list are taken, so each overlapping pair of texts is reported once.
    for (int k = 0; k < int(texts.size()); ++k) {
        std::set<int> near;
        cells(texts[k].box, [&](QPair<int, int> c) {
            if (const auto it = grid.find(c); it != grid.end())
                for (int m : it->second)
                    if (m > k) near.insert(m);
        });
        for (int m : near)
            if (texts[k].box.intersects(texts[m].box))
                out << name(texts[k].d) + QStringLiteral(" over ") + name(texts[m].d);
    }
    for (const Item& s : symbols) {
        std::set<int> near;
        cells(s.box.adjusted(-1, -1, 1, 1), [&](QPair<int, int> c) {
            if (const auto it = grid.find(c); it != grid.end())
                for (int m : it->second) near.insert(m);
        });
        for (int m : near)
            if (crosses(s, texts[m].box))
                out << name(texts[m].d) + QStringLiteral(" over ") + name(s.d);
    }
    return out;
}

// A sample project as the program reads and calculates it.
void readExample(Session& s, const QString& name) {
    const QString path = QStringLiteral(KALVEX_SOURCE_DIR "/examples/") + name;
    QVERIFY2(ReadProject(s, path), qPrintable(path));
    calc::calcNetwork(s);
    calc::calcNetwork(s);
}

} // namespace

class TestGrafik : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The C locale gives the decimal points the expected column texts hold, as in "1.80".
    void initTestCase() {
        installFontSubstitutions();
        QLocale::setDefault(QLocale::c());
    }

    // Each step up the chain adds RefVon minus 1: strang 2 leaving strang 1 at point 3 is shifted
    // 2 rows. Only four steps count, so strang 6, five steps below strang 1, adds 5 + 4 + 3 + 2
    // and drops the last 1. A RefVon of 0 shifts by nothing, and two strangs naming each other
    // stop after four steps, 2 + 1 + 2 + 1.
    void rowOffsetFollowsTheReferenceChain_data() {
        QTest::addColumn<QList<QList<int>>>("strangs");
        QTest::addColumn<int>("strang");
        QTest::addColumn<int>("offset");
        QTest::newRow("main strang") << QList<QList<int>>{{1, 0, 0, 5}} << 1 << 0;
        QTest::newRow("side strang leaving at point 3")
            << QList<QList<int>>{{1, 0, 0, 5}, {2, 1, 3, 2}} << 2 << 2;
        const QList<QList<int>> deep{{1, 0, 0, 9}, {2, 1, 2, 9}, {3, 2, 3, 9},
                                     {4, 3, 4, 9}, {5, 4, 5, 9}, {6, 5, 6, 9}};
        QTest::newRow("four levels count") << deep << 5 << 4 + 3 + 2 + 1;
        QTest::newRow("a fifth level does not") << deep << 6 << 5 + 4 + 3 + 2;
        QTest::newRow("start point not found: no shift upwards")
            << QList<QList<int>>{{1, 0, 0, 5}, {2, 1, 0, 2}} << 2 << 0;
        QTest::newRow("strangs naming each other")
            << QList<QList<int>>{{1, 2, 3, 2}, {2, 1, 2, 2}} << 1 << 2 + 1 + 2 + 1;
    }
    void rowOffsetFollowsTheReferenceChain() {
        QFETCH(QList<QList<int>>, strangs);
        QFETCH(int, strang);
        QFETCH(int, offset);
        QCOMPARE(grafik::rowOffset(chain(strangs), strang), offset);
    }

    // Sizes are in form units; the empty project gets 11440 by 8000, which also stays the width of
    // the narrow networks at zoom 1. At zoom 1.4 a column is 960 × 1.4 = 1344 and a row 480 × 1.4
    // = 672, so strang 20 with 10 sections needs 960 + 21 × 1344 = 29184 across and 1020 + 13 ×
    // 672 = 9756 down. A side strang's sections add to the height below its branch point, and a
    // second level adds its whole offset.
    void surfaceSize_data() {
        QTest::addColumn<QList<QList<int>>>("strangs");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("empty project") << QList<QList<int>>{} << 1.4f << QSizeF(11440, 8000);
        QTest::newRow("strang 20 of 10 sections at 1.4")
            << QList<QList<int>>{{20, 0, 0, 10}} << 1.4f
            << QSizeF(960 + 21 * 1344., 1020 + 13 * 672.);
        QTest::newRow("side strang: its sections below its branch point")
            << QList<QList<int>>{{1, 0, 0, 5}, {2, 1, 20, 10}} << 1.0f
            << QSizeF(11440, 1020 + (10 + 20 + 1 + 2) * 480.);
        QTest::newRow("two levels deep: the whole offset counts")
            << QList<QList<int>>{{1, 0, 0, 5}, {2, 1, 20, 25}, {3, 2, 20, 10}} << 1.0f
            << QSizeF(11440, 1020 + (10 + 19 + 19 + 2 + 2) * 480.);
    }
    void surfaceSize() {
        QFETCH(QList<QList<int>>, strangs);
        QFETCH(float, zoom);
        QFETCH(QSizeF, size);
        // To the form unit: the zoom is a float.
        QCOMPARE(grafik::surfaceSize(chain(strangs), zoom).toSize(), size.toSize());
    }

    // The name is cut to 13, 12, 10 or 7 characters at zoom 1.4, 1.2, 1.0 and 0.6, and units
    // appear at 1.4 and 1.2 only. With Tim 1 the flow 0.0005 is shown per hour, 0.0005 × 3600 =
    // 1.80, with Tim 0 per second.
    void columnTextsFollowTheZoom_data() {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<qint16>("Tim");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("1.4, hours: 13 characters and units")
            << 1.4f << qint16(1)
            << QStringList{" 1 ", "Hauptstrang K", "  1.80 m3/h", "   9090 Pa"};
        QTest::newRow("1.0: 10 characters, no units")
            << 1.0f << qint16(1) << QStringList{" 1 ", "Hauptstran", "  1.80", "   9090"};
        QTest::newRow("1.2, seconds")
            << 1.2f << qint16(0)
            << QStringList{" 1 ", "Hauptstrang ", "0.00050 m3/s", "   9090 Pa"};
        QTest::newRow("0.6: 7 characters")
            << 0.6f << qint16(1) << QStringList{" 1 ", "Hauptst", "  1.80", "   9090"};
    }
    // The column texts of strang 1 start at 960 − 360 × zoom, 456 at zoom 1.4; the first four of
    // them are compared, top down.
    void columnTextsFollowTheZoom() {
        QFETCH(float, zoom);
        QFETCH(qint16, Tim);
        QFETCH(QStringList, texts);
        Project p;
        p.Tim = Tim;
        Strang& st = p.strang[1];
        st.Rbez = QStringLiteral("Hauptstrang Kessel");
        st.Nts = 1;
        st.sec[0].Ok = true;
        st.sec[0].Dp = 9090;
        st.sec[1].Vp = 0.0005f;
        const std::vector<Drawn> items = draw(p, zoom);
        QCOMPARE(textsAt(items, 960 - 360 * zoom).mid(0, 4), texts);
    }

    // Strang 2, whose section 0 is not Ok, gets " --" after its number, while strang 1's number
    // stands alone.
    void strangWithErrorsShowsDashes() {
        Project p = chain({{1, 0, 0, 1}, {2, 0, 0, 1}});
        p.strang[1].sec[0].Ok = true;
        const auto items = draw(p, 1.4f);
        QCOMPARE(textsAt(items, 960 - 504).value(0), QStringLiteral(" 1 "));
        QCOMPARE(textsAt(items, 960 + 1344 - 504).value(0), QStringLiteral(" 2 --"));
    }

    // x(i) is the centre of strang i's column, and rows lie R = 480 apart below Y0 = 1020, the
    // sizes at zoom 1.
    void junctionLines() {
        const float z = 1.0f;
        const double C = 960, R = 480, Y0 = 1020;
        const auto x = [&](int i) { return 960 + (i - 1) * C; };
        Project p = chain({{1, 0, 0, 6}, {2, 1, 2, 2}, {3, 1, 2, 3}, {4, 3, 0, 2}, {5, 1, 3, 1}});
        p.strang[2].RefBis = 4; // rejoins at the end of section 4: below its own end
        p.strang[3].RefBis = 3; // rejoins at the end of section 3: above its own end
        p.strang[4].RefBis = 2; // start point not found on strang 3: no branch line
        p.strang[5].RefBis = 0; // end point not found: no return line
        const auto items = draw(p, z);

        // Strang 2: branch one row down, at the end of section 1 of strang 1.
        QVERIFY(hasLine(items, {x(2), Y0 + R}, {x(1), Y0 + R}));
        QVERIFY(hasSquare(items, {x(1), Y0 + R}));
        // Its end at Y0 + 3R; straight down one row and across.
        QVERIFY(hasLine(items, {x(2), Y0 + 3 * R}, {x(2), Y0 + 4 * R}));
        QVERIFY(hasLine(items, {x(2), Y0 + 4 * R}, {x(1), Y0 + 4 * R}));
        QVERIFY(hasSquare(items, {x(1), Y0 + 4 * R}));

        // Strang 3 ends at Y0 + 4R below its junction at Y0 + 3R: out by half a column
        // towards strang 1, up, and across.
        const double xh = x(3) - C / 2;
        QVERIFY(hasLine(items, {x(3), Y0 + 4 * R}, {xh, Y0 + 4 * R}));
        QVERIFY(hasLine(items, {xh, Y0 + 4 * R}, {xh, Y0 + 3 * R}));
        QVERIFY(hasLine(items, {xh, Y0 + 3 * R}, {x(1), Y0 + 3 * R}));
        QVERIFY(hasSquare(items, {x(1), Y0 + 3 * R}));

        // Strang 4: drawn at its chain's offset (that of strang 3) without a branch line.
        const double top4 = Y0 + 1 * R;
        for (const Drawn& d : items)
            QVERIFY(!(d.kind == u"line" && d.line.p1() == QPointF(x(4), top4) &&
                      d.line.p2().x() != x(4)));
        QVERIFY(hasLine(items, {x(4), top4}, {x(4), top4 + (R - 240 * z) / 2})); // its pipe

        // Strang 5: branch line, but no return line or square.
        QVERIFY(hasLine(items, {x(5), Y0 + 2 * R}, {x(1), Y0 + 2 * R}));
        // Blue rectangles centred strictly between the rows Y0 + 2R and Y0 + 3R would be squares
        // of strang 5.
        int squaresOf5 = 0;
        for (const Drawn& d : items)
            if (d.kind == u"rect" && d.colour == kBlue && d.rect.center().y() > Y0 + 2 * R + 1 &&
                d.rect.center().y() < Y0 + 3 * R - 1)
                ++squaresOf5;
        QCOMPARE(squaresOf5, 0);
    }

    // Numbers stand left of a column only when the column to its left holds no strang: strang 2
    // has strang 1 beside it, strang 4 has no strang 3. At zoom 1.4 the shift is 720 × 1.4 × (1.2
    // − 0.28) = 927.36.
    void sectionNumbersLeftOfAColumnWithoutNeighbour() {
        const float z = 1.4f;
        const Project p = chain({{1, 0, 0, 2}, {2, 0, 0, 2}, {4, 0, 0, 2}});
        const auto items = draw(p, z);
        const double shift = 720 * z * (1.2 - 0.2 * z);
        const auto numbersLeftOf = [&](int i) {
            return textsAt(items, 960 + (i - 1) * 960 * z - shift);
        };
        QCOMPARE(numbersLeftOf(1), (QStringList{" 1 ", " 2 "}));
        QCOMPARE(numbersLeftOf(2), QStringList{});
        QCOMPARE(numbersLeftOf(4), (QStringList{" 1 ", " 2 "}));
    }

    // Every zoom the commands allow keeps the whole drawing inside its surface: the
    // section numbers left of strang 1 and the texts above the columns included.
    void wholeDrawingInsideAtEveryZoom_data() {
        QTest::addColumn<float>("zoom");
        for (float z : {0.2f, 0.6f, 1.0f, 1.4f, 1.6f, 2.0f, 2.7f, 3.0f, 4.0f})
            QTest::addRow("%.1f", double(z)) << z;
    }
    // The text extent, line bounds or rectangle of each item must lie within the surface that
    // surfaceSize gives for the same zoom; the long names and large numbers are there to widen the
    // texts.
    void wholeDrawingInsideAtEveryZoom() {
        QFETCH(float, zoom);
        Project p = chain({{1, 0, 0, 12}, {2, 1, 3, 4}, {3, 0, 0, 2}});
        for (int i = 1; i <= 3; ++i) {
            Strang& st = p.strang[i];
            st.Rbez = QStringLiteral("Strang mit einem langen Namen, Nr. %1").arg(i);
            st.sec[0].Dp = 123456;
            st.sec[1].Vp = 0.5f;
            for (int j = 1; j <= st.Nts; ++j) {
                st.sec[j].Tsbez = QStringLiteral("Teilstrecke %1").arg(j);
                st.sec[j].Pte = QStringLiteral("P%1-%2").arg(i).arg(j);
                st.sec[j].Vp = 0.5f;
                st.sec[j].Dp = 99999;
            }
        }
        p.strang[2].RefBis = 6;
        const QRectF surface(QPointF(0, 0), grafik::surfaceSize(p, zoom));
        for (const Drawn& d : draw(p, zoom)) {
            const QRectF box = d.kind == u"text"   ? d.extent
                               : d.kind == u"line" ? QRectF(d.line.p1(), d.line.p2()).normalized()
                                                   : d.rect;
            const bool inside = box.left() >= surface.left() && box.top() >= surface.top() &&
                                box.right() <= surface.right() && box.bottom() <= surface.bottom();
            QVERIFY2(inside, qPrintable(QStringLiteral("%1 „%2“ at %3,%4")
                                            .arg(d.kind, d.text)
                                            .arg(box.left())
                                            .arg(box.top())));
        }
    }

    // Names may hold any character a file can; the SVG stays well-formed XML 1.0.
    void svgIsWellFormedWhateverTheNames() {
        Project p = chain({{1, 0, 0, 2}});
        QString every;
        // Every control character from 1 to 31 goes into the strang name beside the characters XML
        // treats specially.
        for (char16_t c = 1; c < 0x20; ++c) every += QChar(c);
        p.strang[1].Rbez = QStringLiteral("S\x01<&>\"'") + every;
        p.strang[1].sec[1].Tsbez = QStringLiteral("Vorlauf\x0bKessel");
        p.strang[1].sec[1].Pte = QStringLiteral("\x1b[2J\x1b]0;TITEL\x07") + QChar(0xFFFE);
        const QByteArray svg = grafikSvg(p, 1.4f);
        QVERIFY(svg.contains("<svg"));
        QXmlStreamReader xml(svg);
        while (!xml.atEnd()) xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Only tab, newline and carriage return may stay below 0x20 in the output.
        for (const char c : svg)
            QVERIFY2(uchar(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r',
                     qPrintable(QStringLiteral("control character %1").arg(int(c))));
        // Neither character references nor the UTF-8 bytes of the U+FFFE added to the point name
        // may appear, so such characters are dropped rather than escaped.
        QVERIFY(!svg.contains("&#x") && !svg.contains("\xef\xbf\xbe"));
        QVERIFY(svg.contains("VorlaufKess")); // the name cut to 12 characters at 1.4
    }

    // A point between two sections is named once (twice on the same spot it looked bold);
    // a part of the drawing still names the start of its first row shown.
    void everyPointNamedOnce() {
        // Points A to D name sections 0 to 3 of the one strang.
        Project p = chain({{1, 0, 0, 3}});
        const QStringList names{"A", "B", "C", "D"};
        for (int j = 0; j <= 3; ++j) p.strang[1].sec[j].Pte = names[j];
        const auto count = [](const std::vector<Drawn>& items, const QString& name) {
            return std::count_if(items.begin(), items.end(), [&](const Drawn& d) {
                return d.kind == u"text" && d.text == name;
            });
        };
        const auto whole = draw(p, 1.4f);
        for (const QString& name : names) QCOMPARE(count(whole, name), 1);
        // Only the third section's row drawn: it names its start point C itself.
        const double R = 480 * 1.4;
        // A strip 10 units high at Y0 + 3.5 rows covers only the third section's row.
        const auto part = draw(p, 1.4f, QRectF(0, grafik::Y0 + 3.5 * R, 3000, 10));
        QCOMPARE(count(part, QStringLiteral("C")), 1);
        QCOMPARE(count(part, QStringLiteral("B")), 0);
    }

    // Drawing a part draws everything of that part, as a whole drawing would.
    void partDrawsWhatTheWholeDrawsThere() {
        // 30 strangs of 30 sections each make a drawing far larger than the part drawn below.
        Project p;
        for (int i = 1; i <= 30; ++i) {
            Strang& st = p.strang[i];
            st.Rbez = QStringLiteral("Strang %1").arg(i);
            st.Nts = 30;
            for (int j = 1; j <= 30; ++j) {
                st.sec[j].Tsbez = QStringLiteral("T%1.%2").arg(i).arg(j);
                st.sec[j].Pte = QStringLiteral("P%1").arg(j);
                st.sec[j].Dpl = 1;
            }
        }
        const QRectF part(9000, 6000, 12000, 8000);
        // Texts count by their baseline start inside the part, rectangles by any overlap, each
        // tagged with its position so that the two lists match item by item.
        const auto inside = [&](const std::vector<Drawn>& items) {
            QStringList out;
            for (const Drawn& d : items) {
                if (d.kind == u"text" && part.contains(d.at))
                    out << d.text + QStringLiteral("@%1,%2").arg(d.at.x()).arg(d.at.y());
                if (d.kind == u"rect" && part.intersects(d.rect))
                    out << QStringLiteral("rect@%1,%2").arg(d.rect.x()).arg(d.rect.y());
            }
            return out;
        };
        const auto whole = draw(p, 1.4f);
        const auto some = draw(p, 1.4f, part);
        // The part must draw under a third of the whole's items, and the whole must hold something
        // in the part, so the comparison cannot pass on two empty lists.
        QVERIFY(some.size() < whole.size() / 3);
        QVERIFY(!inside(whole).isEmpty());
        QCOMPARE(inside(some), inside(whole));
    }

    // No text covers another or a symbol, at each of the window's zoom steps, on both samples
    // and on the largest network the program holds.
    void nothingOverlaps_data() {
        // Three projects times five zoom steps give fifteen rows; "largest" is built in code
        // rather than read.
        QTest::addColumn<QString>("project");
        QTest::addColumn<float>("zoom");
        for (const char* project : {"Heizung.kx", "Lueftung.kx", "largest"})
            for (float z : {0.6f, 0.8f, 1.0f, 1.2f, 1.4f})
                QTest::addRow("%s %.1f", project, double(z)) << QString::fromLatin1(project) << z;
    }
    void nothingOverlaps() {
        QFETCH(QString, project);
        QFETCH(float, zoom);
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        if (project == u"largest") {
            largest::buildLargest(t.s);
            calc::calcNetwork(t.s);
            calc::calcNetwork(t.s);
        } else {
            readExample(t.s, project);
        }
        // A failure message holds the count and the first eight overlaps.
        const QStringList found = overlaps(draw(t.s.project, zoom));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 overlaps, first: %2")
                                                 .arg(found.size())
                                                 .arg(found.mid(0, 8).join(u'\n'))));
    }

    // The window opens at 1.4, the highest step, with plus disabled; minus steps down by 0.2 to
    // 0.6, where it turns off. Zoom and window size are kept in the session when the window closes
    // and taken up again at the next opening.
    void windowZoomsInFiveStepsAndKeepsTheZoom() {
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        NetBuilder net(ui.s);
        net.strang(1, QStringLiteral("Nord"), 0, QStringLiteral("A"));
        net.pipe(1, 1, QStringLiteral("B"), 500);
        auto* w = ui.windows.openAs<FrmGrafik>(QStringLiteral("frmGrafik"));
        QVERIFY(w);
        auto* plus = w->findChild<QPushButton*>(QStringLiteral("cmdZoomPlus"));
        auto* minus = w->findChild<QPushButton*>(QStringLiteral("cmdZoomMinus"));
        auto* surface = w->findChild<QWidget*>(QStringLiteral("Picture2"));
        QCOMPARE(w->zoom(), 1.4f);
        QVERIFY(!plus->isEnabled());
        QVERIFY(minus->isEnabled());
        QStringList steps;
        while (minus->isEnabled()) {
            minus->click();
            steps << QString::number(w->zoom(), 'f', 1);
        }
        QCOMPARE(steps, (QStringList{"1.2", "1.0", "0.8", "0.6"}));
        QVERIFY(plus->isEnabled());
        // The surface fits the drawing at the zoom shown (at least 11440 x 8000).
        QCOMPARE(surface->size(), QSize(qRound(11440 * w->ratio()), qRound(8000 * w->ratio())));
        w->resize(900, 650);
        w->close();
        // The window's deferred deletion is run before the kept zoom is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(qAbs(ui.s.Zoom - 0.6f) < 1e-4);

        w = ui.windows.openAs<FrmGrafik>(QStringLiteral("frmGrafik"));
        QVERIFY(qAbs(w->zoom() - 0.6f) < 1e-4);
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("cmdZoomMinus"))->isEnabled());
        QCOMPARE(w->size(), QSize(900, 650));
        plus = w->findChild<QPushButton*>(QStringLiteral("cmdZoomPlus"));
        plus->click();
        plus->click();
        plus->click();
        plus->click();
        QCOMPARE(QString::number(w->zoom(), 'f', 1), QStringLiteral("1.4"));
        QVERIFY(!plus->isEnabled());
    }

    // 40 strangs with one pipe each make the surface wider than the window. The scroll area is the
    // window less 34 units at the foot; the horizontal bar runs to the surface width minus 800 and
    // moves the surface to its negative value.
    void scrollBarsMoveTheSurface() {
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        NetBuilder net(ui.s);
        for (int i = 1; i <= 40; ++i) {
            net.strang(i, QStringLiteral("S%1").arg(i), 0, QStringLiteral("A%1").arg(i));
            net.pipe(i, 1, QStringLiteral("B%1").arg(i), 500);
        }
        auto* w = ui.windows.openAs<FrmGrafik>(QStringLiteral("frmGrafik"));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->resize(800, 560);
        auto* area = w->findChild<QWidget*>(QStringLiteral("Picture1"));
        auto* surface = w->findChild<QWidget*>(QStringLiteral("Picture2"));
        auto* h = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        auto* v = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        QCOMPARE(area->size(), QSize(800, 560 - 34));
        // 40 columns of 1344 form units: far wider than the window; not taller.
        QVERIFY(h->isVisible());
        QCOMPARE(h->maximum(), surface->width() - 800);
        QCOMPARE(v->isVisible(), surface->height() > area->height());
        QCOMPARE(h->singleStep(), 15);
        QCOMPARE(h->pageStep(), 150);
        h->setValue(300);
        QCOMPARE(surface->pos(), QPoint(-300, 0));
        // Zooming out keeps the same part of the network in view.
        w->findChild<QPushButton*>(QStringLiteral("cmdZoomMinus"))->click();
        // Zooming from 1.4 to 1.2 scales the bar value by 1.2 / 1.4, so 300 becomes 257.
        QCOMPARE(h->value(), qRound(300 * 1.2 / 1.4));
        // A window too low to hold the drawing is not laid out anew.
        const QRect before = area->geometry();
        w->resize(800, 70);
        QCOMPARE(area->geometry(), before);
    }

    // Activation runs the calculation, which marks the slot Ok and gives section 0 a pressure
    // loss; the title carries Obco, and lblObco adds a time to it.
    void activationRecalculatesAndShowsTheTime() {
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        ui.s.Obco = QStringLiteral("Anlage");
        NetBuilder net(ui.s);
        net.strang(1, QStringLiteral("Nord"), 0, QStringLiteral("A"));
        net.pipe(1, 1, QStringLiteral("B"), 500);
        QVERIFY(!ui.s.project.slot(0, 0).Ok);
        auto* w = ui.windows.openAs<FrmGrafik>(QStringLiteral("frmGrafik"));
        QVERIFY(activate(w));
        QVERIFY(ui.s.project.slot(0, 0).Ok);
        QVERIFY(ui.s.project.strang[1].sec[0].Dp > 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kalvex-53      Grafik      Anlage"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblObco"))->text(),
                 QStringLiteral("Anlage    05.03.2024 09:07"));

        // A change made elsewhere shows at the next activation.
        ui.s.project.strang[1].sec[1].Lang = 100;
        const float before = ui.s.project.strang[1].sec[0].Dp;
        QWidget other;
        // Activating another widget and then the graphic again starts a new calculation, which
        // takes up the longer section.
        QVERIFY(activate(&other));
        QVERIFY(activate(w));
        QVERIFY(ui.s.project.strang[1].sec[0].Dp > before);
    }

    // The test printer dialogs answer from a queue: false cancels with nothing printed, true
    // prints one document holding the window's image at the screen's pixel ratio.
    void printsTheWindowImageAfterThePrinterDialog() {
        Ui ui;
        ui.installHelp();
        ui.s.Ptitel = kProgramTitle;
        auto* w = ui.windows.openAs<FrmGrafik>(QStringLiteral("frmGrafik"));
        QVERIFY(activate(w));
        auto* print = w->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        ui.dialogs.printers << false; // cancelled: nothing printed
        print->click();
        QVERIFY(ui.dialogs.documents.empty());
        ui.dialogs.printers << true;
        print->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(1));
        // The window's picture in the screen's pixels.
        const QSize pixels = w->size() * w->devicePixelRatioF();
        QCOMPARE(ui.dialogs.documents[0]->images,
                 QStringList{QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height())});
        QVERIFY(ui.dialogs.documents[0]->ended);

        // F1 points the help file at 3_Druckverlust.hlp in the test folder; the help window is
        // closed and the graphic activated again before Escape.
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(ui.s.HlpFile, ui.t.path(QStringLiteral("3_Druckverlust.hlp")));
        ui.windows.close(QStringLiteral("frmHlp"));
        QVERIFY(activate(w));
        QTest::keyClick(w, Qt::Key_Escape);
        // Escape closes the window, and qWaitFor polls until it is gone from the window list.
        QVERIFY(QTest::qWaitFor([&] { return !ui.windows.find(QStringLiteral("frmGrafik")); }));
    }
};

QTEST_MAIN(TestGrafik)
#include "test_grafik.moc"
