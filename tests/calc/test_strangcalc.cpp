/*
 * Exercises calc::calcStrang on strangs built by hand. result() fills each section as a finished
 * section calculation would, NetBuilder adds the strangs to a fresh TestSession, and the test
 * reads what calcStrang left in the strang messages, the log and slot 0 of the strang. Errors land
 * in meld with a red shade and clear the strang's Ok flag. Notices land in melo with a light
 * orange shade and leave Ok set. Slot 0 holds the strang totals, which the cases expect to be
 * summed even when a check fails.
 */
#include "calc/strangcalc.h"
#include "netbuilder.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Section results as a section calculation would have left them.
void result(Section& x, const QString& end, float mp, float dp) {
    x.Tsbez = QStringLiteral("T");
    x.Pte = end;
    x.Mp = mp;
    // Volume flow follows the mass flow as for a density of 1000, so a flow of 1 gives 0.001.
    x.Vp = mp / 1000;
    x.Dp = dp;
    // Every section counts as calculated, so any failure the cases see comes from the strang's own
    // checks.
    x.Ok = true;
}

} // namespace

class TestStrangCalc : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Strang 2 is checked; strang 1 runs A, B, C, D.
    void checks_data() {
        QTest::addColumn<QStringList>("points"); // start point, then each section's end point
        QTest::addColumn<QList<float>>("flows"); // kg/s of each section
        // Reference strang number given to strang 2; the rows with 0 expect no reference message
        // at all.
        QTest::addColumn<int>("stref");
        // When set, strang 3 is added, referring to strang 2 and starting at point F.
        QTest::addColumn<bool>("hasSideStrang");
        QTest::addColumn<QString>("meld");
        QTest::addColumn<QString>("melo");
        const QList<float> one{1};
        QTest::newRow("no sections") << QStringList{"X"} << QList<float>{} << 0 << false << ""
                                     << "";
        // B is reached twice, which is only a notice: meld stays empty and the strang keeps Ok.
        QTest::newRow("A B C B") << QStringList{"A", "B", "C", "B"} << QList<float>{1, 1, 1} << 0
                                 << false << ""
                                 << " Punkt B ist mehrfach vorhanden  ";
        // Six-letter names are still matched in full, LANGE1 against LANGE1.
        QTest::newRow("names too long for a point, compared all the same")
            << QStringList{"LANGE1", "B", "LANGE1", "LANGE2"} << QList<float>{1, 1, 1} << 0 << false
            << ""
            << " Punkt LANGE1 ist mehrfach vorhanden  ";
        // 0.99 differs from 1 by 1 percent and raises the notice, while 0.997 in the next row, 0.3
        // percent off, does not, so the accepted spread lies between these two.
        QTest::newRow("flows 1 1 0.99")
            << QStringList{"E", "F", "G", "H"} << QList<float>{1, 1, 0.99f} << 0 << false << ""
            << " Im aktuellen Strang sind verschiedene Durchflüsse "
               "vorhanden  ";
        QTest::newRow("flows 1 0.997")
            << QStringList{"E", "F", "G"} << QList<float>{1, 0.997f} << 0 << false << ""
            << "";
        // The same halving of the flow is accepted once a side strang branches off at F.
        QTest::newRow("flows change beside a side strang")
            << QStringList{"E", "F", "G"} << QList<float>{1, 0.5f} << 0 << true << ""
            << "";
        QTest::newRow("side strang B to D") << QStringList{"B", "D"} << one << 1 << false << ""
                                            << "";
        // Reversed: D is the reference's last point and cannot start a stretch of it; the next row
        // shows the same for A as an end.
        QTest::newRow("start at the reference's last point")
            << QStringList{"D", "B"} << one << 1 << false
            << " Anfangspunkt aktueller Strang fehlt im Referenzstrang.  "
            << "";
        QTest::newRow("end at the reference's first point")
            << QStringList{"B", "A"} << one << 1 << false
            << " Endpunkt aktueller Strang fehlt im Referenzstrang.  "
            << "";
        // With both points unnamed, the three errors are joined in the order start, end, naming.
        QTest::newRow("points not named")
            << QStringList{"", ""} << one << 1 << false
            << " Anfangspunkt aktueller Strang fehlt im Referenzstrang.   Endpunkt aktueller "
               "Strang "
               "fehlt im Referenzstrang.   Anfangs- und Endpunkt aktueller Strang bezeichnen.  "
            << "";
        QTest::newRow("its own reference")
            << QStringList{"B", "D"} << one << 2 << false
            << " Der aktuelle Strang kann nicht Referenzstrang sein.  "
            << "";
        // Strang 7 is never built, so neither point is found and the missing reference is named
        // last.
        QTest::newRow("reference 7 empty")
            << QStringList{"B", "D"} << one << 7 << false
            << " Anfangspunkt aktueller Strang fehlt im Referenzstrang.   Endpunkt aktueller "
               "Strang "
               "fehlt im Referenzstrang.   Referenzstrang Sref=7 nicht vorhanden.  "
            << "";
    }
    void checks() {
        QFETCH(QStringList, points);
        QFETCH(QList<float>, flows);
        QFETCH(int, stref);
        QFETCH(bool, hasSideStrang);
        QFETCH(QString, meld);
        QFETCH(QString, melo);
        TestSession t;
        NetBuilder net(t.s);
        Strang& ref = net.strang(1, "Nord", 0, "A");
        ref.Nts = 3;
        // Strang 1 starts at A and its sections end at u'A' + 1..3, that is B, C and D, each with
        // flow 1 and pressure drop 100.
        for (int j = 1; j <= 3; ++j) result(ref.sec[j], QString(QChar(u'A' + j)), 1, 100);
        Strang& st = net.strang(2, "Test", stref, points[0]);
        st.Nts = qint16(flows.size());
        // points[j] is the end of section j, so a row lists one point more than it lists flows;
        // "no sections" gives Nts 0.
        for (int j = 1; j <= flows.size(); ++j) result(st.sec[j], points[j], flows[j - 1], 100);
        if (hasSideStrang) net.strang(3, "Zweig", 2, "F");
        calc::calcStrang(t.s, 2);
        const LevelMessages& m = t.s.messages.strang;
        QCOMPARE(m.meld.caption, meld);
        QCOMPARE(m.melo.caption, melo);
        // Ok on slot 0 follows meld alone; a notice in melo does not clear it.
        QCOMPARE(st.sec[0].Ok, meld.isEmpty());
        QCOMPARE(m.meld.shade,
                 meld.isEmpty() ? MessageLine::Shade::Normal : MessageLine::Shade::Red);
        QCOMPARE(m.melo.shade,
                 melo.isEmpty() ? MessageLine::Shade::Normal : MessageLine::Shade::LightOrange);
        // Totals are expected whatever the checks found: three sections of 100 give 300, no
        // section gives 0.
        QCOMPARE(st.sec[0].Dp, 100.f * flows.size());
    }

    void sectionInErrorMarksStrang() {
        TestSession t;
        NetBuilder net(t.s);
        Strang& st = net.strang(1, "Nord", 0, "A");
        st.Nts = 2;
        result(st.sec[1], "B", 1, 100);
        result(st.sec[2], "C", 1, 100);
        st.sec[2].Ok = false;
        calc::calcStrang(t.s, 1);
        QVERIFY(!st.sec[0].Ok);
        // The shade turns red although the strang's own caption stays empty.
        QCOMPARE(t.s.messages.strang.meld.shade, MessageLine::Shade::Red);
        QCOMPARE(t.s.messages.strang.meld.caption, QString()); // the section carries the text
    }

    // Each addition is stored as a 32-bit value: 2^24 + 1 + 1 stays 2^24.
    void totalsAreRunning32BitSums() {
        TestSession t;
        NetBuilder net(t.s);
        Strang& st = net.strang(1, "Nord", 0, "A");
        st.Nts = 3;
        result(st.sec[1], "B", 1, 16777216);
        result(st.sec[2], "C", 1, 1);
        result(st.sec[3], "D", 1, 1);
        for (int j = 1; j <= 3; ++j) {
            st.sec[j].Lang = 2.5f;
            st.sec[j].Vol = 0.25f;
            st.sec[j].Dpl = 10, st.sec[j].Dpz = 20, st.sec[j].Dpk = 30;
        }
        calc::calcStrang(t.s, 1);
        const Section& total = st.sec[0];
        // Plain == because QCOMPARE compares floats fuzzily and would also accept 16777218;
        // exactly 16777216 shows that each added 1 was lost to rounding.
        QVERIFY(total.Dp == 16777216.f);
        QVERIFY(total.Mp == 3.f);
        // The other sums are exact in 32 bits: 3 × 2.5 = 7.5, 3 × 0.25 = 0.75, and 30, 60, 90 from
        // 10, 20, 30.
        QVERIFY(total.Lang == 7.5f);
        QVERIFY(total.Vol == 0.75f);
        QVERIFY(total.Dpl == 30.f && total.Dpz == 60.f && total.Dpk == 90.f);
        // Large totals alone do not fail the strang.
        QVERIFY(total.Ok);
    }

    // A reference number beyond the table: logged, the totals stay, the strang fails.
    void referenceBeyondTable() {
        TestSession t;
        NetBuilder net(t.s);
        Strang& st = net.strang(2, "Test", 130, "A");
        st.Nts = 1;
        result(st.sec[1], "B", 1, 250);
        calc::calcStrang(t.s, 2);
        // Exactly one log line, naming reference 130 and strang 2 and ending with the session's
        // time stamp.
        QCOMPARE(
            t.logLines(),
            QStringList{"Strang/Ncalc-Fehler Index außerhalb des Bereichs: Referenzstrang-Nr 130 "
                        "(Strang 2)    5.3.24 09:07"});
        QCOMPARE(st.sec[0].Dp, 250.f);
        QVERIFY(!st.sec[0].Ok);
    }
};

QTEST_GUILESS_MAIN(TestStrangCalc)
#include "test_strangcalc.moc"
