// One section's drawing: which symbols and texts appear for which results and zoom.

#include "model/project.h"
#include "ui/fonts.h"
#include "ui/resist.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTest>

namespace {

Project sample() {
    Project p;
    Strang& st = p.strang[2];
    st.Rbez = QStringLiteral("Nord");
    st.Nts = 1;
    st.sec[0].Pte = QStringLiteral("A");
    Section& s = st.sec[1];
    s.Tsbez = QStringLiteral("Heizkörperanschluss");
    s.Pte = QStringLiteral("B");
    s.Vp = 0.00025f;
    s.Dp = 1234;
    s.Mix = 1;
    return p;
}

// The section editor's sketch: axis at 9950, row 600 from 650, band 300, symbol 720, on
// an image of 1 pixel per 15 form units.
QImage draw(const Project& p, float zoom = 1) {
    QImage img(800, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.scale(1.0 / 15, 1.0 / 15);
    painter.translate(-9950 + 6000, 0);
    Resist(painter, p, 9950, 650, 720, 300, 600, 2, 1, zoom);
    return img;
}

int count(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
}

// The drawing as SVG, in form units.
QString svg(const Project& p, float zoom) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(2000, 2000));
    {
        QPainter painter(&svg);
        painter.setFont(formUnitFont(QStringLiteral("Calibri"), 6.6 + 1.5 * zoom));
        Resist(painter, p, 9950, 650, 720 * zoom, 240 * zoom, 480 * zoom, 2, 1, zoom);
    }
    return QString::fromUtf8(out.data());
}

// The texts of the drawing, through an SVG rendering of it.
QStringList texts(const Project& p, float zoom) {
    QStringList found;
    static const QRegularExpression text(QStringLiteral(">([^<>]+)</text>"));
    for (const auto& m : text.globalMatch(svg(p, zoom))) found << m.captured(1).trimmed();
    return found;
}

} // namespace

class TestResist : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        // The expected texts are written with a point: the numbers drawn follow the locale.
        QLocale::setDefault(QLocale::c());
    }

    void symbolsFollowTheLosses_data() {
        QTest::addColumn<float>("Dpl");
        QTest::addColumn<float>("Dpk");
        QTest::addColumn<qint16>("Sto");
        QTest::addColumn<qint16>("Mix");
        QTest::addColumn<bool>("friction");
        QTest::addColumn<bool>("valve");
        QTest::addColumn<bool>("dot");
        QTest::newRow("bare pipe")
            << 0.f << 0.f << qint16(0) << qint16(1) << false << false << false;
        QTest::newRow("friction") << 10.f << 0.f << qint16(0) << qint16(1) << true << false
                                  << false;
        QTest::newRow("valve") << 0.f << 50.f << qint16(1) << qint16(1) << false << true << false;
        QTest::newRow("balance failed")
            << 0.f << 0.f << qint16(0) << qint16(0) << false << false << true;
    }
    void symbolsFollowTheLosses() {
        QFETCH(float, Dpl);
        QFETCH(float, Dpk);
        QFETCH(qint16, Sto);
        QFETCH(qint16, Mix);
        QFETCH(bool, friction);
        QFETCH(bool, valve);
        QFETCH(bool, dot);
        Project p = sample();
        Section& s = p.strang[2].sec[1];
        s.Dpl = Dpl;
        s.Dpk = Dpk;
        s.Sto = Sto;
        s.Mix = Mix;
        const QImage img = draw(p);
        QCOMPARE(count(img, qRgb(204, 204, 255)) > 100, friction);
        QCOMPARE(count(img, qRgb(255, 63, 63)) > 10, valve);
        QCOMPARE(count(img, qRgb(255, 200, 100)) > 10, dot);
        QVERIFY(count(img, qRgb(0, 0, 255)) > 10); // the pipe itself
    }

    void aValveFedByTheReferenceIsFilled() {
        Project p = sample();
        Section& s = p.strang[2].sec[1];
        s.Dpk = 50;
        s.Sto = 1;
        const int open = count(draw(p), qRgb(255, 63, 63));
        s.Sto = 3;
        QVERIFY(count(draw(p), qRgb(255, 63, 63)) > 2 * open);
    }

    // A viewer that shows the SVG at screen size shows one-pixel lines: they are 15 form
    // units wide, not hairlines that only some viewers keep visible.
    void linesAreOneScreenPixelWide() {
        Project p = sample();
        p.strang[2].sec[1].Dpk = 50;
        const QString drawing = svg(p, 1.4f);
        QVERIFY(drawing.contains(QStringLiteral("stroke=\"#0000ff\"")));
        QVERIFY(!drawing.contains(QStringLiteral("non-scaling-stroke")));
        static const QRegularExpression width(QStringLiteral("stroke-width=\"([0-9.]+)\""));
        QStringList widths;
        for (const auto& m : width.globalMatch(drawing)) widths << m.captured(1);
        widths.removeDuplicates();
        widths.removeAll(QStringLiteral("1")); // the generator's default before any pen
        QCOMPARE(widths, QStringList{QStringLiteral("15")});
    }

    void textsFollowTheZoom_data() {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("1.4: flow and loss") << 1.4f
                                            << QStringList{QStringLiteral("Heizkörper"
                                                                          "an"),
                                                           QStringLiteral("B"), QStringLiteral("A"),
                                                           QStringLiteral("0.00025   1234")};
        QTest::newRow("1.0: eight characters")
            << 1.0f
            << QStringList{QStringLiteral("Heizkörp"), QStringLiteral("B"), QStringLiteral("A")};
        // Between band and point line there is no room for a legible point name.
        QTest::newRow("0.6: five, no point names") << 0.6f << QStringList{QStringLiteral("Heizk")};
    }
    void textsFollowTheZoom() {
        QFETCH(float, zoom);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(sample(), zoom), expected);
    }
};

QTEST_MAIN(TestResist)
#include "test_resist.moc"
