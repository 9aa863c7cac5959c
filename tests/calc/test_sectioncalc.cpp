/*
 * Exercises the section calculation of a pipe network with Qt Test: the friction factor law, flows
 * and cross-sections, refused inputs, reference strang losses, valve modes, presetting choice,
 * point flow balances and logged run-time failures. Each test builds a fresh TestSession and fills
 * its project through NetBuilder with strangs, pipes, valve-only sections and valve slots. It then
 * calls calcSection, NcalcVE or recalcNetwork and reads back the section's stored fields and the
 * session's section message lines: meld for errors, melo for presetting notices, plus highlight
 * flags. Data-driven tests pair each _data method with its test through QFETCH columns. Where a
 * section needs results of others, those sections are calculated first.
 */
#include "calc/friction.h"
#include "calc/recalc.h"
#include "calc/sectioncalc.h"
#include "netbuilder.h"
#include "testsupport.h"

#include <QTest>

using calc::CalcMessage;

namespace {

// Gives the session's section message block, so assertions can read meld, melo and the highlight
// flags. The reference is valid only while t lives.
const SectionMessages& lines(TestSession& t) {
    return t.s.messages.section;
}

// The messages that the second run left for one section.
QList<CalcMessage> messagesOf(const QList<CalcMessage>& all, int strang, int section) {
    // Keeps the order in which the run produced the messages, so a QCOMPARE against an expected
    // list also checks that order and that no extra message exists for that section.
    QList<CalcMessage> out;
    for (const CalcMessage& m : all)
        if (m.strang == strang && m.section == section) out << m;
    return out;
}

// Builds an expected error (flag true) for strang s, section n. The narrowing to qint16 matches
// the message's fields.
CalcMessage E(int s, int n, const char* text) {
    return {qint16(s), qint16(n), true, QString::fromUtf8(text)};
}
// Same as E, with the flag false, for a warning.
CalcMessage W(int s, int n, const char* text) {
    return {qint16(s), qint16(n), false, QString::fromUtf8(text)};
}

} // namespace

namespace calc {

// Found by QCOMPARE through the type's namespace.
char* toString(const CalcMessage& m) {
    // Lets a failing QCOMPARE print each message as strang/section, E or W, and the caption in
    // brackets, for example "1/2 E [ Strombilanz ...]".
    return QTest::toString(QStringLiteral("%1/%2 %3 [%4]")
                               .arg(m.strang)
                               .arg(m.section)
                               .arg(m.error ? u'E' : u'W')
                               .arg(m.caption));
}

} // namespace calc

// Registers the list type so that pointBalance_data can use it as a QTest data column.
Q_DECLARE_METATYPE(QList<CalcMessage>)

class TestSectionCalc : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Dh 0.1 m, k 0.05 mm: the values the law must give with its six fixed steps.
    void frictionFactorTable_data() {
        // Re is float, as frictionFactor takes it. The expected lamda is double so the tolerance
        // is computed without float rounding.
        QTest::addColumn<float>("Re");
        QTest::addColumn<double>("lamda");
        QTest::addColumn<QString>("flow");
        // The lowest Re that still takes the turbulent law gives 0.04756. The critical rows below
        // scale that value linearly by Re/2320.
        QTest::newRow("Re 100000 turbulent") << 100000.f << 0.02032 << "Turbulent";
        QTest::newRow("Re 2320 still turbulent") << 2320.f << 0.04756 << "Turbulent";
        // One step below 2320, the critical range begins: 0.04756 · 2319 / 2320.
        QTest::newRow("Re 2319 critical") << 2319.f << 0.04756 * 2319 / 2320 << "Kritisch";
        // 0.04756 · 2000 / 2320 = 0.04100, the same linear scaling written out.
        QTest::newRow("Re 2000 critical") << 2000.f << 0.04100 << "Kritisch";
        // 1767 is still critical: 0.04756 · 1767 / 2320 ≈ 0.036223, just below the laminar 64/1766
        // ≈ 0.036240 of the next row.
        QTest::newRow("Re 1767 critical") << 1767.f << 0.04756 * 1767 / 2320 << "Kritisch";
        // From 1766 down, the laminar law 64/Re applies.
        QTest::newRow("Re 1766 laminar") << 1766.f << 64.0 / 1766 << "Laminar";
        QTest::newRow("Re 1500 laminar") << 1500.f << 64.0 / 1500 << "Laminar";
        // 64 / 1000 = 0.064.
        QTest::newRow("Re 1000 laminar") << 1000.f << 0.064 << "Laminar";
    }
    void frictionFactorTable() {
        QFETCH(float, Re);
        QFETCH(double, lamda);
        QFETCH(QString, flow);
        // Arguments in order: Reynolds number, roughness in mm, hydraulic diameter in m.
        const calc::FrictionFactor f = calc::frictionFactor(Re, 0.05f, 0.1f);
        // The flow regime comes back as a text label and must match exactly.
        QCOMPARE(f.Flow, flow);
        // The values above carry four significant digits.
        QVERIFY2(std::fabs(f.Lamda - lamda) <= 0.5e-5 * (lamda / 0.01),
                 qPrintable(QString::number(f.Lamda, 'g', 8)));
    }

    // A pipe of 0.1 m at 1 m/s with water: Re 100000 through the whole section chain.
    void turbulentPipe() {
        // Trace: 7.853975 kg/s of water at 1000 kg/m3 is 0.007853975 m3/s. Through A = 0.7853975 ·
        // 0.1² = 0.007853975 m², that gives v = 1 m/s and Re = 1 · 0.1 · 1000 / 0.001 = 100000.
        // The dynamic pressure is 500 Pa, so R = 0.02032/0.1 · 500 ≈ 101.6 Pa/m, Dpl = 20 m · R ≈
        // 2032 Pa and Dpz = 1.5 · 500 = 750 Pa.
        TestSession t;
        NetBuilder net(t.s);
        // Tim 0 makes the entered flows per second; the tests with Tim 1 enter them per hour.
        net.p.Tim = 0;
        net.strang(1, "Nord", 0, "A");
        // Arguments: strang, section number, end point name, mass flow, diameter, length.
        Section& x = net.pipe(1, 1, "B", 7.853975f, 0.1f, 20);
        x.zeta[0].Zeta = 1.5f;
        // Arguments: session, strang number, section number.
        calc::calcSection(t.s, 1, 1);
        QVERIFY(x.Ok);
        // An empty caption means the run left no error message.
        QCOMPARE(lines(t).meld.caption, QString());
        QCOMPARE(x.Aa, 0.007853975f);
        QCOMPARE(x.Dh, 0.1f);
        QVERIFY(std::fabs(x.Vv - 1) < 1e-6);
        QVERIFY(std::fabs(x.Re - 100000) < 1);
        QCOMPARE(x.Flow, QStringLiteral("Turbulent"));
        QVERIFY(std::fabs(x.Lamda - 0.02032) < 0.5e-5);
        QVERIFY(std::fabs(x.Rr - 0.02032 / 0.1 * 500) < 0.05);
        // The exact comparison requires the same double product R · length, rounded once to float.
        QCOMPARE(x.Dpl, float(double(x.Rr) * 20));
        QCOMPARE(x.zeta[0].Anz, qint16(1)); // a zeta value without count counts once
        QCOMPARE(x.Zetot, 1.5f);
        QVERIFY(std::fabs(x.Dpz - 750) < 0.01);
        QCOMPARE(x.Dp, float(double(x.Dpl) + x.Dpz));
        QCOMPARE(x.Vol, float(double(x.Aa) * 20));
        // A lone section with no mixing point gets Mix -1, the value pointBalance also expects at
        // balanced points.
        QCOMPARE(x.Mix, qint16(-1));
        // Strang 1's Nts becomes 1 once its only section is calculated.
        QCOMPARE(net.p.strang[1].Nts, qint16(1));
    }

    // size holds the diameter for RK 0, sides a and b for RK 1, area and perimeter for RK 2. The
    // expected Mp and Vp are per second in every row.
    void flowsAndCrossSections_data() {
        QTest::addColumn<int>("tim");
        QTest::addColumn<float>("mpin");
        QTest::addColumn<float>("vpin");
        QTest::addColumn<int>("rk");
        QTest::addColumn<QList<float>>("size");     // Dia, or A1 A2, or Aka Uka
        QTest::addColumn<QList<float>>("expected"); // Mp Vp Dh Aa
        // Tim 1 with 3600 m3/h: 1 m3/s, so 1000 kg/s of water.
        QTest::newRow("volume per hour") << 1 << 0.f << 3600.f << 0 << QList<float>{0.1f}
                                         << QList<float>{1000, 1, 0.1f, 0.007853975f};
        // Mass 2 kg/s and volume 5 both given: only the mass counts, so Vp = 2/1000 = 0.002 m3/s.
        QTest::newRow("mass wins over volume") << 0 << 2.f << 5.f << 0 << QList<float>{0.1f}
                                               << QList<float>{2, 0.002f, 0.1f, 0.007853975f};
        // A = 0.4 · 0.2 = 0.08 m², perimeter 1.2 m, Dh = 4A/U = 0.32/1.2 ≈ 0.2666667 m.
        QTest::newRow("rectangle 0.4 x 0.2") << 0 << 2.f << 0.f << 1 << QList<float>{0.4f, 0.2f}
                                             << QList<float>{2, 0.002f, 0.2666667f, 0.08f};
        // Area 0.02 m², perimeter 0.6 m: Dh = 4 · 0.02 / 0.6 ≈ 0.1333333 m, and Aa is taken as
        // given.
        QTest::newRow("general form") << 0 << 2.f << 0.f << 2 << QList<float>{0.02f, 0.6f}
                                      << QList<float>{2, 0.002f, 0.1333333f, 0.02f};
    }
    // Only the dimensions that belong to the chosen RK are filled in; the others keep the
    // builder's values.
    void flowsAndCrossSections() {
        QFETCH(int, tim);
        QFETCH(float, mpin);
        QFETCH(float, vpin);
        QFETCH(int, rk);
        QFETCH(QList<float>, size);
        QFETCH(QList<float>, expected);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = qint16(tim);
        net.strang(1, "Nord", 0, "A");
        Section& x = net.pipe(1, 1, "B", mpin);
        x.Vpin = vpin;
        x.RK = qint16(rk);
        if (rk == 0) x.Dia = size[0];
        if (rk == 1) std::tie(x.A1, x.A2) = std::tuple(size[0], size[1]);
        if (rk == 2) std::tie(x.Aka, x.Uka) = std::tuple(size[0], size[1]);
        calc::calcSection(t.s, 1, 1);
        QCOMPARE(lines(t).meld.caption, QString());
        const float got[] = {x.Mp, x.Vp, x.Dh, x.Aa};
        // Each item is checked to a relative 1e-5. The message names the item index and the value
        // that came back.
        for (int k = 0; k < 4; ++k)
            QVERIFY2(std::fabs(got[k] - expected[k]) <= 1e-5 * std::fabs(expected[k]),
                     qPrintable(QStringLiteral("item %1: %2").arg(k).arg(got[k], 0, 'g', 9)));
    }

    // Inputs that the calculation refuses, and what each leaves behind.
    void inputErrors_data() {
        // Captions start with one blank and end with two, and several errors are joined in the
        // order found. For example, row 5 is " A  " + " B  ".
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("meld");
        QTest::addColumn<bool>("resultsKept"); // Vv, Lamda, Dpl, Dp and Vol of the run before
        // Rows 0 to 4 are refused before results are written, so the fields of the first run stay.
        QTest::newRow("no flow") << 0 << " unzulässiger Durchfluss  " << true;
        QTest::newRow("negative side") << 1 << " unzulässige Seitenlänge  " << true;
        QTest::newRow("no perimeter") << 2 << " unzulässiger Umfang  " << true;
        QTest::newRow("negative area") << 3 << " unzulässige Fläche  " << true;
        QTest::newRow("no roughness") << 4 << " unzulässige Rauigkeit  " << true;
        // Two faults in one run give both captions, with the diameter checked before the point
        // name.
        QTest::newRow("negative diameter, then five-character point")
            << 5 << " unzulässiger hydraulischer Durchmesser   Punktbezeichnung inkorrekt  "
            << false;
        // sec[0] holds the strang's start point, so a blank start point is refused even though the
        // section's own end point is valid.
        QTest::newRow("start point of three blanks")
            << 6 << " Punktbezeichnung inkorrekt  " << false;
        QTest::newRow("no name and no end point") << 7 << " keine Bezeichnung  " << false;
        // With Stref 2, strang 1 becomes a side strang of strang 2, and both of its missing points
        // are reported.
        QTest::newRow("side strang without points")
            << 8 << " Anfangspunkt Nebenstrang fehlt   Endpunkt Nebenstrang fehlt  " << false;
    }
    // The first run has to succeed, so that the copy in before holds real results to compare
    // against after the faulty run.
    void inputErrors() {
        QFETCH(int, fault);
        QFETCH(QString, meld);
        QFETCH(bool, resultsKept);
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "A");
        Section& x = net.pipe(1, 1, "B", 1000);
        calc::calcSection(t.s, 1, 1);
        QVERIFY(x.Ok);
        const Section before = x;
        switch (fault) {
        case 0:
            x.Mpin = 0;
            break;
        case 1:
            // The comma operator sets all three fields in one statement; a negative side a is the
            // fault.
            x.RK = 1, x.A1 = -0.1f, x.A2 = 0.1f;
            break;
        case 2:
            x.RK = 2, x.Aka = 0.01f, x.Uka = 0;
            break;
        case 3:
            x.RK = 2, x.Aka = -0.01f, x.Uka = 0.4f;
            break;
        case 4:
            x.Ks = 0;
            break;
        case 5:
            x.Dia = -0.05f, x.Pte = QStringLiteral("ABCDE");
            break;
        case 6:
            // Blanks the start point that net.strang entered as "A".
            net.p.strang[1].sec[0].Pte = QStringLiteral("   ");
            break;
        case 7:
            x.Tsbez.clear(), x.Pte.clear();
            break;
        case 8:
            // The last case needs no break, since the switch ends here.
            net.p.strang[1].Stref = 2, net.p.strang[1].sec[0].Pte.clear(), x.Pte.clear();
        }
        calc::calcSection(t.s, 1, 1);
        QCOMPARE(lines(t).meld.caption, meld);
        QCOMPARE(lines(t).meld.shade, MessageLine::Shade::Red);
        QVERIFY(!x.Ok);
        if (resultsKept) {
            QCOMPARE(x.Vv, before.Vv);
            QCOMPARE(x.Lamda, before.Lamda);
            QCOMPARE(x.Dpl, before.Dpl);
            QCOMPARE(x.Dp, before.Dp);
            QCOMPARE(x.Vol, before.Vol);
        }
    }

    // Zero fluid density is refused as broken basics. This caption has no trailing blanks, unlike
    // the per-input captions.
    void basicsMissing() {
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "A");
        Section& x = net.pipe(1, 1, "B", 1000);
        calc::calcSection(t.s, 1, 1);
        const Section before = x;
        // The empty name is the probe: if any later step ran, defaultsAndHighlights shows it would
        // be filled in.
        x.Tsbez.clear();
        net.p.Rhof = 0;
        calc::calcSection(t.s, 1, 1);
        // The section is refused before Dp and Re are rewritten, so both keep their values from
        // the first run.
        QCOMPARE(lines(t).meld.caption, QStringLiteral(" Grundlagen inkorrekt"));
        QVERIFY(!x.Ok);
        QCOMPARE(x.Tsbez, QString()); // no closing step runs
        QCOMPARE(x.Dp, before.Dp);
        QCOMPARE(x.Re, before.Re);
    }

    // Checks the defaults a run fills in and the Dpz highlight when no cross-section exists.
    void defaultsAndHighlights() {
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "A");
        // The name "..-A3" expected below is built from the end point A3.
        Section& x = net.pipe(1, 1, "A3", 1000);
        x.Tsbez.clear();
        // A path count of 0 is raised to 1.
        x.Par = 0;
        x.zeta[0].Zeta = -0.5f; // a negative value without count adds nothing
        // The negative zeta gets count 0 and adds nothing to Zetot, and no message or Dpz
        // highlight follows.
        calc::calcSection(t.s, 1, 1);
        QCOMPARE(x.Tsbez, QStringLiteral("..-A3"));
        QCOMPARE(x.Par, qint16(1));
        QCOMPARE(x.zeta[0].Anz, qint16(0));
        QCOMPARE(x.Zetot, 0.f);
        QCOMPARE(lines(t).meld.caption, QString());
        QVERIFY(!lines(t).highDpz);

        // A rectangle with side a = 0 has no cross-section: no velocity, no zeta loss.
        x.RK = 1;
        // Side a = 0 makes area and Dh 0, so velocity and flow label stay empty. Zeta 2 then has
        // no dynamic pressure to act on.
        x.A1 = 0;
        x.A2 = 0.2f;
        x.zeta[0].Zeta = 2;
        calc::calcSection(t.s, 1, 1);
        QCOMPARE(x.Dh, 0.f);
        QCOMPARE(x.Aa, 0.f);
        QCOMPARE(x.Vv, 0.f);
        QCOMPARE(x.Flow, QString());
        QCOMPARE(x.Dpz, 0.f);
        QCOMPARE(lines(t).meld.caption,
                 QStringLiteral(" unzulässiger hydraulischer Durchmesser  "));
        // The Dpz highlight is expected here: zeta 2 is entered, but Dpz came out 0.
        QVERIFY(lines(t).highDpz);

        // No cross-section, no length, no zeta: valid, it carries only its valve.
        x.Lang = 0;
        // With length and zeta both 0 as well, the zero cross-section is no longer refused: Ok,
        // and both losses 0.
        x.zeta[0].Zeta = 0;
        calc::calcSection(t.s, 1, 1);
        QVERIFY(x.Ok);
        QCOMPARE(x.Dpl, 0.f);
        QCOMPARE(x.Dpz, 0.f);
    }

    // Gradient R marked above 120 Pa/m, or above 0.8 Pa/m for a gas.
    void gradientHighlight_data() {
        // The same R of about 1 Pa/m is marked for the 1.2 kg/m3 fluid but not for water. Water is
        // marked only at about 150 Pa/m.
        QTest::addColumn<float>("rhof");
        QTest::addColumn<float>("kgPerHour");
        QTest::addColumn<float>("rLow");
        QTest::addColumn<float>("rHigh");
        QTest::addColumn<bool>("high");
        QTest::newRow("water about 150 Pa/m") << 1000.f << 5500.f << 140.f << 160.f << true;
        QTest::newRow("water about 1 Pa/m") << 1000.f << 350.f << 0.9f << 1.2f << false;
        QTest::newRow("air about 1 Pa/m") << 1.2f << 12.5f << 0.9f << 1.1f << true;
    }
    void gradientHighlight() {
        QFETCH(float, rhof);
        QFETCH(float, kgPerHour);
        QFETCH(float, rLow);
        QFETCH(float, rHigh);
        QFETCH(bool, high);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Rhof = rhof;
        // The light fluid gets an air-like viscosity of 18e-6 Pa s, so its Re and R come out in
        // the range the row expects.
        if (rhof < 2) net.p.Etaf = 18e-6f;
        net.strang(1, "Nord", 0, "A");
        Section& x = net.pipe(1, 1, "B", kgPerHour);
        calc::calcSection(t.s, 1, 1);
        QVERIFY2(x.Rr > rLow && x.Rr < rHigh, qPrintable(QString::number(x.Rr)));
        QCOMPARE(lines(t).highR, high);
    }

    // Zero flow gives an error. Both message lines are shown only while sectionEditorActive is
    // set, though the caption is written either way.
    void messageVisibility() {
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "A");
        net.pipe(1, 1, "B", 0);
        calc::calcSection(t.s, 1, 1);
        QVERIFY(!lines(t).meld.visible && !lines(t).melo.visible);
        t.s.sectionEditorActive = true;
        calc::calcSection(t.s, 1, 1);
        QVERIFY(lines(t).meld.visible && lines(t).melo.visible);
    }

    // Points A, B, C, D, E of strang 1 with losses 1000, 2000, 4000, 8000 Pa between them.
    void referenceStrang_data() {
        // Strang 1 runs A -1- B -2- C -3- D -4- E. RefVon is the section that leaves the side
        // strang's start, RefBis the one that reaches its end, and DpRef the loss summed between
        // them.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("stref");
        QTest::addColumn<int>("refVon");
        QTest::addColumn<int>("refBis");
        QTest::addColumn<float>("dpRef");
        QTest::addColumn<QString>("meld");
        // B to D covers sections 2 and 3: 2000 + 4000 = 6000 Pa.
        QTest::newRow("B to D") << "B"
                                << "D" << 1 << 2 << 3 << 6000.f << "";
        // A to E covers all four sections: 1000 + 2000 + 4000 + 8000 = 15000 Pa.
        QTest::newRow("A to E") << "A"
                                << "E" << 1 << 1 << 4 << 15000.f << "";
        // Both points are found, RefVon 4 and RefBis 1, but in the wrong order: DpRef 0 and an
        // error.
        QTest::newRow("reversed") << "D"
                                  << "B" << 1 << 4 << 1 << 0.f << " verkehrte Punktreihenfolge  ";
        // A point that is not found gives 0 for its own end of the range, while the other end is
        // still filled in.
        QTest::newRow("start not in reference")
            << "X"
            << "D" << 1 << 0 << 3 << 0.f
            << " Anfangspunkt aktueller Strang fehlt im Referenzstrang  ";
        QTest::newRow("end not in reference")
            << "B"
            << "X" << 1 << 2 << 0 << 0.f << " Endpunkt aktueller Strang fehlt im Referenzstrang  ";
        // Side strang 2 naming itself as reference is refused, like 121 and -1. The sentinel 9, 9
        // and 99 are left unchanged.
        QTest::newRow("itself") << "B"
                                << "D" << 2 << 9 << 9 << 99.f << " unzulässige Referenzstrang-Nr  ";
        QTest::newRow("beyond the table")
            << "B"
            << "D" << 121 << 9 << 9 << 99.f << " unzulässige Referenzstrang-Nr  ";
        QTest::newRow("negative") << "B"
                                  << "D" << -1 << 9 << 9 << 99.f
                                  << " unzulässige Referenzstrang-Nr  ";
    }
    void referenceStrang() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, stref);
        QFETCH(int, refVon);
        QFETCH(int, refBis);
        QFETCH(float, dpRef);
        QFETCH(QString, meld);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = 0;
        net.strang(1, "Nord", 0, "A");
        const float dp[] = {1000, 2000, 4000, 8000};
        // Strang 1 carries 2 kg/s to B and from D on. Between them it carries 1 kg/s, because the
        // side strang takes the other 1 kg/s from B to D, which keeps both points balanced.
        const float flow[] = {2, 1, 1, 2}; // the side strang takes 1 kg/s from B to D
        for (int j = 1; j <= 4; ++j)
            net.valveOnly(1, j, QString(QChar(u'A' + j)), flow[j - 1], dp[j - 1]);
        // The reference sections must be calculated first, so their losses are stored when the
        // side strang sums them.
        for (qint16 j = 1; j <= 4; ++j) calc::calcSection(t.s, 1, j);
        // Arguments: number, name, reference strang number, start point.
        Strang& side = net.strang(2, "Bypass", stref, start);
        net.valveOnly(2, 1, end, 1, 500);
        side.RefVon = side.RefBis = 9; // an invalid number leaves these alone
        side.DpRef = 99;
        // One run of the side strang's section fills RefVon, RefBis and DpRef from strang 1.
        calc::calcSection(t.s, 2, 1);
        QCOMPARE(lines(t).meld.caption, meld);
        QCOMPARE(side.RefVon, qint16(refVon));
        QCOMPARE(side.RefBis, qint16(refBis));
        QCOMPARE(side.DpRef, dpRef);
    }

    // Every path carries 1 m3/h of water; the kv standard is 1000 kg/m3 and 100000 Pa. Mode 1
    // takes a kv, mode 2 a valve pressure loss, and mode 3 derives the loss from the reference
    // strang.
    void valveModes_data() {
        QTest::addColumn<int>("tim");
        QTest::addColumn<int>("sto");
        QTest::addColumn<float>("input"); // Kvin or Dpin; for mode 3 the zeta of the section
        QTest::addColumn<float>("kvb");   // expected, m3/h
        QTest::addColumn<float>("dpk");
        QTest::addColumn<float>("dp");
        QTest::addColumn<QString>("meld");
        // 1 m3/h of water per path, kv standard 1000 kg/m3 and 100000 Pa.
        QTest::newRow("mode 1 kv 4") << 1 << 1 << 4.f << 4.f << 6250.f << 6250.f << "";
        QTest::newRow("mode 1 kv 0")
            << 1 << 1 << 0.f << 0.f << 0.f << 0.f << " unzulässiger kv-Wert  ";
        // kv = 1 / √(10000 / 1e5) = 1/0.316228 ≈ 3.1623 m3/h.
        QTest::newRow("mode 2 dpk 10000")
            << 1 << 2 << 10000.f << 3.1623f << 10000.f << 10000.f << "";
        QTest::newRow("mode 2 dpk 0")
            << 1 << 2 << 0.f << 0.f << 0.f << 0.f << " zu kleine Druckdifferenz  ";
        // DpRef 20000 Pa, the other section 12000 Pa, this one's own losses 1.5 or 4.5 times
        // 2000 Pa dynamic pressure.
        QTest::newRow("mode 3") << 0 << 3 << 1.5f << 32.1994f << 5000.f << 8000.f << "";
        // Own losses 4.5 · 2000 = 9000 Pa: dpk = 8000 - 9000 = -1000 Pa. Both captions appear, but
        // the results are still stored and checked.
        QTest::newRow("mode 3 own losses too high")
            << 0 << 3 << 4.5f << 0.f << -1000.f << 8000.f
            << " Druckverlust aktueller Strang zu gross   unzulässiger kv-Wert  ";
    }
    void valveModes() {
        QFETCH(int, tim);
        QFETCH(int, sto);
        QFETCH(float, input);
        QFETCH(float, kvb);
        QFETCH(float, dpk);
        QFETCH(float, dp);
        QFETCH(QString, meld);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = qint16(tim);
        ValveSlot& slot = net.p.valve[1]; // a kv table, opened
        slot.Vfab = QStringLiteral("Ventil");
        slot.Vkvs = 1000;
        slot.preset[0] = {0.01f, QStringLiteral("1")};
        slot.preset[1] = {1000, QStringLiteral("2")};
        // Points at the section under test in whichever branch builds it.
        Section* x = nullptr;
        if (sto == 3) {
            net.strang(1, "Nord", 0, "A");
            // The reference: strang 1 from A to B with 20000 Pa, calculated at once so DpRef can
            // be read.
            net.valveOnly(1, 1, "B", 2, 20000);
            calc::calcSection(t.s, 1, 1);
            net.strang(2, "Bypass", 1, "A");
            x = &net.pipe(2, 1, "X", 0);
            x->RK = 2; // 0.002 m3/s through 0.001 m2: 2 m/s, 2000 Pa dynamic pressure
            x->Aka = 0.001f;
            x->Uka = 0.1f;
            x->Vpin = 0.002f;
            x->Lang = 0;
            x->zeta[0].Zeta = input;
            // The side strang's second section, A to B via X, takes 12000 Pa. It is calculated
            // before section 1 so that mode 3 can subtract it: 20000 - 12000 = 8000 Pa for section
            // 1, of which the valve keeps 8000 - 1.5 · 2000 = 5000 Pa. kv = 7.2 m3/h / √0.05 ≈
            // 32.1994.
            net.valveOnly(2, 2, "B", 2, 12000);
            calc::calcSection(t.s, 2, 2);
        } else {
            net.strang(1, "Nord", 0, "A");
            x = &net.valveOnly(1, 1, "B", 1000, 0);
        }
        x->Sto = qint16(sto);
        // Kvin and Dpin get the same input, so one column serves modes 1 and 2.
        x->Kvin = input;
        x->Dpin = input;
        x->VEnr = 1;
        // The section under test is strang 2 section 1 in mode 3, otherwise strang 1 section 1.
        const int s = sto == 3 ? 2 : 1;
        calc::calcSection(t.s, qint16(s), 1);
        QCOMPARE(lines(t).meld.caption, meld);
        // Ok is true exactly when no error caption was written.
        QCOMPARE(x->Ok, meld.isEmpty());
        if (!meld.isEmpty() && sto != 3) return; // an error exit: results of the run before
        // Kvb is stored per second, so 3600 turns it into m3/h. The tolerance is relative, with
        // 1e-4 as the floor for small or zero kv.
        QVERIFY2(std::fabs(x->Kvb * 3600 - kvb) < 1e-4 * std::max(1.f, kvb),
                 qPrintable(QString::number(x->Kvb * 3600)));
        QVERIFY2(std::fabs(x->Dp - dp) < 0.01, qPrintable(QString::number(x->Dp)));
        QVERIFY2(std::fabs(x->Dpk - dpk) < 0.05, qPrintable(QString::number(x->Dpk)));
        // Dpk must be exactly Dp minus both pipe losses, computed in double and rounded once.
        QCOMPARE(x->Dpk, float(double(x->Dp) - x->Dpl - x->Dpz));
        // The Dpk highlight is raised only for a negative valve loss.
        QCOMPARE(lines(t).highDpk, dpk < 0);
        if (dpk < 0) {
            // No positive valve loss: no presetting, and no word from the presetting choice.
            QCOMPARE(x->Ve, QString());
            QCOMPARE(x->Zetav, 0.f);
            QCOMPARE(lines(t).melo.caption, QString());
        } else {
            // The slot's rows are kv 0.01 and 1000. Each required kv here, 4, 3.16 or 32.2 m3/h,
            // lies above the first row and within the second, so presetting "2" is chosen.
            QCOMPARE(x->Ve, QStringLiteral("2"));
            // The valve's zeta: its loss over the dynamic pressure, 5000 / 2000 Pa in mode 3;
            // a section without cross-section has none.
            QVERIFY2(std::fabs(x->Zetav - (sto == 3 ? 2.5 : 0)) < 1e-5,
                     qPrintable(QString::number(x->Zetav, 'g', 9)));
        }
    }

    // Parallel paths and kv values per second, worked by hand (k 0.05 mm, viscosity 0.001 Pa s,
    // kv standard 1000 kg/m3 and 100000 Pa, A = 0.7853975 D²; λ by the six Colebrook steps).
    // Every path carries Vp/Par: v, R, dpz and the valve see one path, the volume all of them.
    //  - 3600 kg/h water over 2 paths in 25 mm: 0.0005 m3/s = 1.8 m3/h per path, A 4.908734e-4,
    //    v 1.018592 m/s, Pd 518.7653 Pa, Re 25465, λ 0.02871766, R 595.909 Pa/m, dpz 2·Pd;
    //    kv 2 m3/h: dpk = 1e5·(1.8/2)² = 81000 Pa, ζv = 200·(A/(2/3600))² = 156.14;
    //    Vol = A·10 m·2; 1800 kg/h per valve picks the row up to 2400 kg/h.
    //  - 0.9 kg/s of 980 kg/m3 over 3 paths in 20 mm: 3.061224e-4 m3/s per path, A 3.14159e-4,
    //    v 0.9744188, Pd 465.2511, Re 19099, λ 0.03084268, R 717.4795; dpk 10000 Pa:
    //    kv = q·√(0.98·10) = 3.449933 m3/h, ζv 21.49377; 1080 kg/h per valve: row to 1200.
    //  - 7.2 m3/h over 2 paths in 32 mm: 0.001 m3/s per path, A 8.04247e-4, v 1.243399,
    //    Pd 773.0206, Re 39789, λ 0.02616779, R 632.1326; dpk 5000 Pa: kv = 3.6·√20 =
    //    16.09969 m3/h, ζv 6.468133; 3600 kg/h per valve: row to 4800.
    //  - per second, kv in m3/s: 0.5 kg/s through kv 0.001 m3/s: dpk = 1e5·0.5² = 25000 Pa,
    //    ζv = 200·(A/0.001)² = 48.19135; 1 kg/s over 2 paths through kv 0.00025 m3/s:
    //    dpk = 1e5·2² = 400000 Pa, ζv 771.0615.
    // Valve slot 1 is a table of mass flows (600, 1200, 2400, 4800, 9600 kg/h), so the row it
    // picks tells the flow per valve.
    void parallelPathsAndValves_data() {
        // The per-path quantities in the comment above give the row values directly, for example
        // Vol = A · length · Par.
        QTest::addColumn<int>("tim");
        QTest::addColumn<float>("rhof");
        QTest::addColumn<float>("mpin");
        QTest::addColumn<float>("vpin");
        QTest::addColumn<int>("par");
        QTest::addColumn<float>("dia");
        QTest::addColumn<float>("lang");
        QTest::addColumn<float>("zeta");
        QTest::addColumn<int>("sto");
        QTest::addColumn<float>("input"); // Kvin (mode 1) or Dpin (mode 2)
        QTest::addColumn<int>("venr");
        // Expected: v [m/s], R [Pa/m], dpl, dpz, kv [m3/h], dpk [Pa], ζv, Vol [m3], presetting
        QTest::addColumn<QList<double>>("expected");
        QTest::addColumn<QString>("ve");
        // dpl = 10 · 595.909 = 5959.09, dpz = 2 · 518.7653 = 1037.531, Vol = 4.908734e-4 · 10 · 2
        // = 0.009817469.
        QTest::newRow("Par 2, kv 2 m3/h, per hour")
            << 1 << 1000.f << 3600.f << 0.f << 2 << 0.025f << 10.f << 2.f << 1 << 2.f << 1
            << QList<double>{1.018592, 595.909, 5959.09, 1037.531, 2.0, 81000, 156.14, 0.009817469}
            << "3";
        // dpl = 5 · 717.4795 = 3587.398, dpz = 1.5 · 465.2511 = 697.8767, Vol = 3.14159e-4 · 5 · 3
        // = 0.004712385.
        QTest::newRow("Par 3, dpk 10000 Pa, per second, 980 kg/m3")
            << 0 << 980.f << 0.9f << 0.f << 3 << 0.02f << 5.f << 1.5f << 2 << 10000.f << 1
            << QList<double>{0.9744188, 717.4795, 3587.398, 697.8767,
                             3.449933,  10000,    21.49377, 0.004712385}
            << "2";
        // dpl = 8 · 632.1326 = 5057.06, dpz = 3 · 773.0206 = 2319.062, Vol = 8.04247e-4 · 8 · 2 =
        // 0.01286795.
        QTest::newRow("Par 2, volume per hour, dpk 5000 Pa")
            << 1 << 1000.f << 0.f << 7.2f << 2 << 0.032f << 8.f << 3.f << 2 << 5000.f << 1
            << QList<double>{1.243399, 632.1326, 5057.06,  2319.062,
                             16.09969, 5000,     6.468133, 0.01286795}
            << "4";
        // VEnr 0 selects no slot, so no presetting is chosen. kv 0.001 m3/s is 3.6 m3/h.
        QTest::newRow("per second, kv 0.001 m3/s")
            << 0 << 1000.f << 0.5f << 0.f << 1 << 0.025f << 10.f << 0.f << 1 << 0.001f << 0
            << QList<double>{1.018592, 595.909, 5959.09, 0, 3.6, 25000, 48.19135, 0.004908734}
            << "";
        // 0.5 kg/s per path through 0.00025 m3/s, which is 0.9 m3/h: (0.0005/0.00025)² · 1e5 =
        // 400000 Pa.
        QTest::newRow("per second, Par 2, kv 0.00025 m3/s")
            << 0 << 1000.f << 1.f << 0.f << 2 << 0.025f << 10.f << 0.f << 1 << 0.00025f << 0
            << QList<double>{1.018592, 595.909, 5959.09, 0, 0.9, 400000, 771.0615, 0.009817469}
            << "";
    }
    void parallelPathsAndValves() {
        QFETCH(int, tim);
        QFETCH(float, rhof);
        QFETCH(float, mpin);
        QFETCH(float, vpin);
        QFETCH(int, par);
        QFETCH(float, dia);
        QFETCH(float, lang);
        QFETCH(float, zeta);
        QFETCH(int, sto);
        QFETCH(float, input);
        QFETCH(int, venr);
        QFETCH(QList<double>, expected);
        QFETCH(QString, ve);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = qint16(tim);
        net.p.Rhof = rhof;
        ValveSlot& slot = net.p.valve[1];
        slot.Vfab = QStringLiteral("Ventil m");
        slot.Vkvs = 20;
        slot.Vtyp = 1;
        const float table[] = {600, 1200, 2400, 4800, 9600};
        // Row r gets the flow limit table[r] and the presetting name r + 1.
        for (int r = 0; r < 5; ++r) slot.preset[r] = {table[r], QString::number(r + 1)};
        net.strang(1, "Nord", 0, "A");
        Section& x = net.pipe(1, 1, "B", mpin, dia, lang);
        x.Vpin = vpin;
        x.Par = qint16(par);
        x.zeta[0].Zeta = zeta;
        x.Sto = qint16(sto);
        x.Kvin = input;
        x.Dpin = input;
        x.VEnr = qint16(venr);
        calc::calcSection(t.s, 1, 1);
        QCOMPARE(lines(t).meld.caption, QString());
        QCOMPARE(lines(t).melo.caption, QString());
        QVERIFY(x.Ok);
        const char* names[] = {"v", "R", "dpl", "dpz", "kv", "dpk", "zetav", "Vol"};
        // Kvb is stored per second, so 3600 makes it m3/h as in the expected list.
        const double got[] = {x.Vv, x.Rr, x.Dpl, x.Dpz, x.Kvb * 3600.0, x.Dpk, x.Zetav, x.Vol};
        for (int k = 0; k < 8; ++k)
            QVERIFY2(std::fabs(got[k] - expected[k]) <= 2e-6 * std::fabs(expected[k]) + 1e-9,
                     qPrintable(QStringLiteral("%1: %2, by hand %3")
                                    .arg(QLatin1String(names[k]))
                                    .arg(got[k], 0, 'g', 9)
                                    .arg(expected[k], 0, 'g', 9)));
        QCOMPARE(x.Ve, ve);
        // Dp must be exactly the sum of the three losses, computed in double and rounded once.
        QCOMPARE(x.Dp, float(double(x.Dpl) + x.Dpz + x.Dpk));
    }

    // Mode 3 needs a reference strang and at most one mode-3 section per strang.
    void modeThreeNeedsOneSideStrangValve() {
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "A");
        net.valveOnly(1, 1, "B", 1000, 20000);
        // Strang 1 has reference 0, so mode 3 there has no reference: an error, and DpRef stays 0.
        net.valveOnly(1, 2, "C", 1000, 20000).Sto = 3;
        calc::calcSection(t.s, 1, 2);
        QCOMPARE(lines(t).meld.caption, QStringLiteral(" unzulässige Referenzstrang-Nr  "));
        QCOMPARE(net.p.strang[1].DpRef, 0.f);

        net.strang(2, "Bypass", 1, "A");
        net.valveOnly(2, 1, "X", 1000, 0).Sto = 3;
        net.valveOnly(2, 2, "B", 1000, 0).Sto = 3;
        // Recalculates the reference section, so strang 1's loss to B is stored before strang 2 is
        // tried.
        calc::calcSection(t.s, 1, 1);
        for (qint16 n : {1, 2}) {
            // Each of the two mode-3 sections gets the same refusal, whichever is calculated.
            calc::calcSection(t.s, 2, n);
            QCOMPARE(lines(t).meld.caption,
                     QStringLiteral(" mehrere 'dp aus Referenzstrang' im Strang unzulässig  "));
        }
    }

    void valveSlot() {
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "A");
        Section& x = net.valveOnly(1, 1, "B", 1000, 5000);
        // Slot 9 is reset to 0 by calcSection without a notice.
        x.VEnr = 9;
        calc::calcSection(t.s, 1, 1);
        QCOMPARE(x.VEnr, qint16(0));
        QCOMPARE(lines(t).melo.caption, QString());
        // Slot 2 was never filled. The section stays valid, but the presetting is cleared and a
        // light orange notice appears.
        x.VEnr = 2;
        x.Ve = QStringLiteral("old");
        calc::calcSection(t.s, 1, 1);
        QCOMPARE(lines(t).melo.caption, QStringLiteral(" Stellorgan nicht geöffnet  "));
        QCOMPARE(lines(t).melo.shade, MessageLine::Shade::LightOrange);
        QVERIFY(x.Ok);
        QCOMPARE(x.Ve, QString());
        // Without a valve mode the slot number goes back to 0 and the valve loss is 0.
        x.Sto = 0;
        calc::calcSection(t.s, 1, 1);
        QCOMPARE(x.VEnr, qint16(0)); // no valve, no slot
        QCOMPARE(x.Dpk, 0.f);
    }

    // Slot 2: kvs 2.5 m3/h, presettings 1..5 up to 0.3, 0.6, 1.0, 1.6, 2.5 m3/h.
    void presetting_data() {
        // For tables of kv the first row whose kv reaches the required one is chosen. Above the
        // last row but within kvs gives "MAXI", and above kvs gives an error.
        QTest::addColumn<float>("kvs");
        QTest::addColumn<int>("vtyp");
        QTest::addColumn<float>("kv"); // required kv, m3/h
        QTest::addColumn<QString>("ve");
        QTest::addColumn<QString>("meld");
        QTest::addColumn<QString>("melo");
        // 0.8 lies above 0.6 and within 1.0, the third row.
        QTest::newRow("0.8 gives 3") << 2.5f << 0 << 0.8f << "3"
                                     << ""
                                     << "";
        QTest::newRow("2.5 exactly gives 5") << 2.5f << 0 << 2.5f << "5"
                                             << ""
                                             << "";
        // Above kvs 2.5: an error caption, an empty presetting, and Ok cleared.
        QTest::newRow("2.6 too small") << 2.5f << 0 << 2.6f << ""
                                       << " zu kleines Stellorgan  "
                                       << "";
        // With kvs 4, 3.0 passes the kvs check but exceeds the last row 2.5.
        QTest::newRow("3.0 above the table") << 4.f << 0 << 3.f << "MAXI"
                                             << ""
                                             << "";
        // 0.2 is below 0.75 · 0.3 = 0.225. Row 1 is still chosen, with a notice that the valve is
        // too large.
        QTest::newRow("0.2 below three quarters of 0.3") << 2.5f << 0 << 0.2f << "1"
                                                         << ""
                                                         << " zu grosses Stellorgan  ";
        // An unknown table kind chooses nothing and writes no message.
        QTest::newRow("unknown table kind") << 2.5f << 7 << 0.8f << ""
                                            << ""
                                            << "";
        QTest::newRow("no need") << 2.5f << 0 << 0.f << ""
                                 << ""
                                 << "";
    }
    void presetting() {
        QFETCH(float, kvs);
        QFETCH(int, vtyp);
        QFETCH(float, kv);
        QFETCH(QString, ve);
        QFETCH(QString, meld);
        QFETCH(QString, melo);
        TestSession t;
        NetBuilder net(t.s);
        ValveSlot& slot = net.p.valve[2];
        slot.Vfab = QStringLiteral("Ventil DN15");
        slot.Vkvs = kvs;
        slot.Vtyp = qint16(vtyp);
        const float table[] = {0.3f, 0.6f, 1.0f, 1.6f, 2.5f};
        for (int r = 0; r < 5; ++r) slot.preset[r] = {table[r], QString::number(r + 1)};
        // NcalcVE is called on its own, so the fields it reads are set by hand below instead of by
        // calcSection.
        Section& x = net.pipe(1, 1, "B", 1000);
        x.Ok = true;
        x.Mp = 0.2f;
        x.Par = 1;
        x.VEnr = 2;
        // The stale name shows whether NcalcVE overwrites or clears Ve.
        x.Ve = QStringLiteral("old");
        x.Kvb = float(double(kv) / 3600); // as mode 1 stores it
        calc::NcalcVE(t.s, 1, 1);
        QCOMPARE(x.Ve, ve);
        QCOMPARE(lines(t).meld.caption, meld);
        QCOMPARE(lines(t).melo.caption, melo);
        QCOMPARE(x.Ok, meld.isEmpty());
    }

    // A table of mass flows: 0.05 kg/s over two valves is 90 kg/h each.
    void presettingByMassFlow() {
        // 0.05 kg/s / 2 paths = 0.025 kg/s = 90 kg/h, so the first row at or above 90, which is
        // 100, gives "b".
        TestSession t;
        NetBuilder net(t.s);
        ValveSlot& slot = net.p.valve[1];
        slot.Vfab = QStringLiteral("Ventil m");
        slot.Vkvs = 10;
        slot.Vtyp = 1;
        slot.preset[0] = {50, QStringLiteral("a")};
        slot.preset[1] = {100, QStringLiteral("b")};
        slot.preset[2] = {200, QStringLiteral("c")};
        Section& x = net.pipe(1, 1, "B", 1000);
        x.VEnr = 1;
        x.Mp = 0.05f;
        x.Par = 2;
        x.Kvb = 1.f / 3600;
        calc::NcalcVE(t.s, 1, 1);
        QCOMPARE(x.Ve, QStringLiteral("b"));
        // The kvs limits a mass-flow table too.
        x.Kvb = 11.f / 3600;
        calc::NcalcVE(t.s, 1, 1);
        QCOMPARE(x.Ve, QString());
        QCOMPARE(lines(t).meld.caption, QStringLiteral(" zu kleines Stellorgan  "));
    }

    // Strang 1: A -1- P -2- Q -3- R with 1.0, 0.6 and 1.0 kg/s; a side strang 2 from P to Q
    // carries the difference, or too little, or is missing.
    void pointBalance_data() {
        // At P strang 1 drops from 1.0 to 0.6 kg/s, a distribution point, and at Q it rises back
        // to 1.0, a mixing point. So the side strang must carry 0.4 kg/s.
        QTest::addColumn<float>("side"); // kg/s; 0: no side strang
        QTest::addColumn<QList<CalcMessage>>("atP");
        QTest::addColumn<QList<CalcMessage>>("atQ");
        QTest::addColumn<QList<CalcMessage>>("sideStrang");
        QTest::addColumn<QList<int>>("mix"); // Mix of sections 2 and 3 of strang 1
        QTest::newRow("balanced") << 0.4f << QList<CalcMessage>{} << QList<CalcMessage>{}
                                  << QList<CalcMessage>{} << QList<int>{-1, -1};
        // 0.3 kg/s leaves 0.1 kg/s unaccounted at each point. Strang 1 gets one error at each
        // point, the side strang one error listing both of its points, and Mix becomes 0.
        QTest::newRow("side strang too small")
            << 0.3f << QList<CalcMessage>{E(1, 2, " Strombilanz inkorrekt Verteilpunkt P  ")}
            << QList<CalcMessage>{E(1, 3, " Strombilanz inkorrekt Mischpunkt Q  ")}
            << QList<CalcMessage>{E(2, 1, " Strombilanz Anfangspunkt P   Strombilanz Endpunkt Q  ")}
            << QList<int>{0, 0};
        // With no side strang the imbalance is only questioned: warnings ending in '?', nothing
        // for strang 2, and Mix 0.
        QTest::newRow("no side strang")
            << 0.f << QList<CalcMessage>{W(1, 2, " Strombilanz Verteilpunkt P?  ")}
            << QList<CalcMessage>{W(1, 3, " Strombilanz Mischpunkt Q?  ")} << QList<CalcMessage>{}
            << QList<int>{0, 0};
    }
    void pointBalance() {
        QFETCH(float, side);
        QFETCH(QList<CalcMessage>, atP);
        QFETCH(QList<CalcMessage>, atQ);
        QFETCH(QList<CalcMessage>, sideStrang);
        QFETCH(QList<int>, mix);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = 0;
        net.strang(1, "Nord", 0, "A");
        net.valveOnly(1, 1, "P", 1.0f, 1000);
        net.valveOnly(1, 2, "Q", 0.6f, 1000);
        net.valveOnly(1, 3, "R", 1.0f, 1000);
        if (side > 0) {
            net.strang(2, "Bypass", 1, "P");
            net.valveOnly(2, 1, "Q", side, 1000);
        }
        // Recalculates the whole network and collects every message it produced, so each section's
        // messages can be picked out.
        const QList<CalcMessage> all = calc::recalcNetwork(t.s);
        QCOMPARE(messagesOf(all, 1, 2), atP);
        QCOMPARE(messagesOf(all, 1, 3), atQ);
        QCOMPARE(messagesOf(all, 2, 1), sideStrang);
        // sec[n] is section n; sec[0] is the strang's start point.
        QCOMPARE(int(net.p.strang[1].sec[2].Mix), mix[0]);
        QCOMPARE(int(net.p.strang[1].sec[3].Mix), mix[1]);
    }

    void unnamedPoint_data() {
        QTest::addColumn<float>("second");
        QTest::addColumn<QString>("melo");
        // Section 1 has no end point name and is named T1 instead. A 1 % rise after the unnamed
        // point gives a notice and Mix 0, while 0.3 % gives neither. In both cases the section
        // stays valid.
        QTest::newRow("1 % more") << 1.01f << " Strombilanz Anfangspunkt?  ";
        QTest::newRow("0.3 % more") << 1.003f << "";
    }
    void unnamedPoint() {
        QFETCH(float, second);
        QFETCH(QString, melo);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = 0;
        net.strang(1, "Nord", 0, "A");
        net.valveOnly(1, 1, "", 1.0f, 1000).Tsbez = QStringLiteral("T1");
        net.valveOnly(1, 2, "C", second, 1000);
        calc::calcSection(t.s, 1, 1);
        calc::calcSection(t.s, 1, 2);
        QCOMPARE(lines(t).melo.caption, melo);
        QCOMPARE(net.p.strang[1].sec[2].Mix, qint16(melo.isEmpty() ? -1 : 0));
        QVERIFY(net.p.strang[1].sec[2].Ok);
    }

    // A side strang of a side strang cannot start where its own reference starts.
    void notConnectable() {
        // Strang 3 refers to strang 2 and starts at P, the point where strang 2 itself starts.
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = 0;
        net.strang(1, "Nord", 0, "A");
        net.valveOnly(1, 1, "P", 1.0f, 1000);
        net.valveOnly(1, 2, "Q", 0.6f, 1000);
        net.valveOnly(1, 3, "R", 1.0f, 1000);
        net.strang(2, "Bypass", 1, "P");
        net.valveOnly(2, 1, "Q", 0.4f, 1000);
        net.strang(3, "Zweig", 2, "P");
        net.valveOnly(3, 1, "Q", 0.1f, 1000);
        // The refusal is expected while calculating section 2 of strang 1, the section that leaves
        // P.
        calc::calcSection(t.s, 1, 1);
        calc::calcSection(t.s, 1, 2);
        QCOMPARE(lines(t).meld.caption,
                 QStringLiteral(" Strang 2 nicht an Punkt P (S1) anschliessbar  "));
    }

    // Failures are found before they happen, logged under the section's tag, and leave what
    // was stored until then.
    void runTimeFailures_data() {
        // Each row expects one log line: the calculation's tag, the failure and the place (strang,
        // section).
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("logged");
        // A negative Dp0 leaves mode 2 taking the root of a negative number while computing Kvb.
        QTest::newRow("negative Dp0 in mode 2")
            << 0
            << "Teilstr/Ncalc-Fehler Wurzel aus negativer Zahl bei Kvb (Strang 1, Teilstrecke 2)";
        // Strang 5 names reference 200, an index beyond the table. It is met while strang 1's
        // section 2 is calculated from P.
        QTest::newRow("reference number beyond the table")
            << 1
            << "Teilstr/Ncalc-Fehler Index außerhalb des Bereichs: Referenzstrang-Nr 200 (Strang "
               "1, "
               "Teilstrecke 2)";
        // 1e30 kg/s through 0.1 mm gives a dynamic pressure beyond 32-bit range.
        QTest::newRow("beyond 32-bit range")
            << 2 << "Teilstr/Ncalc-Fehler Überlauf bei Pd (Strang 1, Teilstrecke 2)";
        // Slot 9 passed straight to NcalcVE is logged as a failure, whereas calcSection resets it
        // to 0 (see valveSlot).
        QTest::newRow("presetting slot beyond the table")
            << 3
            << "Raum/NcalcVE-Fehler Index außerhalb des Bereichs: Stellorgan 9 (Strang 1, "
               "Teilstrecke 2)";
    }
    void runTimeFailures() {
        QFETCH(int, fault);
        QFETCH(QString, logged);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = 0;
        net.strang(1, "Nord", 0, "A");
        net.valveOnly(1, 1, "P", 1.0f, 1000);
        Section& x = net.pipe(1, 2, "Q", 0.6f);
        calc::calcSection(t.s, 1, 1);
        // The sentinel 777 shows which stored fields each failure leaves untouched.
        x.Dp = x.Vol = x.Pd = 777; // what an earlier run left
        switch (fault) {
        case 0:
            // Mode 2 with 500 Pa: Dpk is stored before the failing root.
            x.Sto = 2, x.Dpin = 500, net.p.Dp0 = -100000;
            break;
        case 1:
            net.strang(5, "Fehler", 200, "P");
            break;
        case 2:
            x.Mpin = 1e30f, x.Dia = 1e-4f;
            break;
        case 3:
            x.VEnr = 9;
            break;
        }
        // The slot fault is tested through NcalcVE alone; the others through the whole section
        // calculation.
        if (fault == 3)
            calc::NcalcVE(t.s, 1, 2);
        else
            calc::calcSection(t.s, 1, 2);
        // Exactly one log line, so the failure is logged once and no later step adds another.
        const QStringList log = t.logLines();
        QCOMPARE(log.size(), 1);
        // The logged text is followed by four blanks and the fixed stamp expected from the test
        // session.
        QCOMPARE(log[0], logged + QStringLiteral("    5.3.24 09:07"));
        // The notice shown is the logged text after its first '-', which drops the "Teilstr/Ncalc"
        // or "Raum/NcalcVE" tag.
        QCOMPARE(t.notices, QStringList{logged.mid(logged.indexOf(u'-') + 1)});
        QVERIFY(!x.Ok);                         // never passes as calculated
        if (fault == 0) QCOMPARE(x.Dpk, 500.f); // stored before the root
        if (fault == 2) QCOMPARE(x.Pd, 777.f);  // the value that did not fit
        if (fault != 1) QCOMPARE(x.Dp, 777.f);  // the balance comes after the total
        // Every one of the four failures stops before the volume is stored.
        QCOMPARE(x.Vol, 777.f);
    }
};

// Runs every private slot in declaration order under a QCoreApplication. The moc include compiles
// the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestSectionCalc)
#include "test_sectioncalc.moc"
