/*
 * Tests the network calculation on small projects that a NetBuilder sets up in a TestSession. Each
 * test builds strangs and sections, then runs calc::calcNetwork or calc::recalcNetwork. It then
 * checks the stored results, the network message line, the error log and the strang overview text.
 * The overview text comes from ListStraenge, strangListLine and overviewHeading. Several tests run
 * the calculation twice, because some results appear only on a second run.
 */
#include "calc/networkcalc.h"
#include "calc/recalc.h"
#include "calc/sectioncalc.h"
#include "calc/strangoverview.h"
#include "files/numtext.h"
#include "netbuilder.h"
#include "testsupport.h"

#include <QLocale>
#include <QTest>

namespace {

// Strang 0, section 0 holds the network totals that the tests read: Ok, Lang and Vol. In
// totalsAndValveCounts, Lang there is the sum of the pipe lengths, 10 + 5 = 15.
const Section& total(const Project& p) {
    return p.strang[0].sec[0];
}
// This is the caption of the network message line. An empty caption means the run raised no
// complaint.
const QString& networkLine(TestSession& t) {
    return t.s.messages.network.meld.caption;
}

// Strang 1: K -1- A -2- B -3- C with 2, 1 and 2 kg/s and valve losses only; strang 2 takes
// the missing kg/s from A to B with the given loss, so DpRef[2] is the loss of section 2.
void bypass(NetBuilder& net, float refLoss, float sideLoss) {
    // A Tim of 0 counts flows per second, as the heading with Tim 0 in header shows.
    net.p.Tim = 0;
    net.strang(1, "Nord", 0, "K");
    net.valveOnly(1, 1, "A", 2, 1000);
    net.valveOnly(1, 2, "B", 1, refLoss);
    net.valveOnly(1, 3, "C", 2, 1000);
    net.strang(2, "Bypass", 1, "A");
    net.valveOnly(2, 1, "B", 1, sideLoss);
}

} // namespace

class TestNetworkCalc : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The C locale is set before every test, so numbers in messages and list lines use a point, as
    // in "123.5".
    void init() { QLocale::setDefault(QLocale::c()); }

    void emptyProject() {
        TestSession t;
        NetBuilder net(t.s);
        t.s.LastStrang = 7;
        calc::calcNetwork(t.s);
        // LastStrang is recomputed from the project; the 7 set beforehand does not survive the
        // run.
        QCOMPARE(t.s.LastStrang, qint16(0));
        QVERIFY(total(net.p).Ok);
        QCOMPARE(total(net.p).Lang, 0.f);
        QCOMPARE(total(net.p).Vol, 0.f);
        for (int v = 1; v <= kValveSlots; ++v) QCOMPARE(net.p.VAnz[v], qint16(0));
        QCOMPARE(networkLine(t), QString());
        // The list has one line more than LastStrang, a free numbered line of blanks, so a
        // LastStrang of 0 gives one line.
        QCOMPARE(calc::ListStraenge(net.p, t.s.LastStrang), QStringList{"  1" + QString(38, u' ')});
    }

    // A side strang is balanced within 1 Pa or within 0.4 % of DpRef.
    void pressureComparison_data() {
        // R becomes the reference loss (DpRef) and D the side strang's own loss.
        QTest::addColumn<float>("R");
        QTest::addColumn<float>("D");
        QTest::addColumn<QString>("message");
        // Here 30 Pa on 10000 Pa is 0.3 %, under the 0.4 % limit, so there is no message. The 5 %
        // rows differ by 500 Pa.
        QTest::newRow("0.3 % more") << 10000.f << 10030.f << "";
        QTest::newRow("5 % more") << 10000.f << 10500.f
                                  << " Druckverlust Strang 2 ist grösser als Druckverlust im "
                                     "Referenzstrang 1 (10000 Pa).  ";
        QTest::newRow("5 % less") << 10000.f << 9500.f
                                  << " Druckverlust Strang 2 ist kleiner als Druckverlust im "
                                     "Referenzstrang 1 (10000 Pa).  ";
        // 0.9 Pa is 0.45 %, above 0.4 %, but under 1 Pa, so it passes.
        QTest::newRow("0.45 % but under 1 Pa") << 200.f << 200.9f << "";
        // 1.5 Pa is above 1 Pa, but it is only 0.15 %, so it passes.
        QTest::newRow("1.5 Pa but under 0.4 %") << 1000.f << 1001.5f << "";
        // The message prints DpRef rounded to whole Pa, with halves going up: 12345.5 becomes
        // 12346 and 12345.4 becomes 12345.
        QTest::newRow("a half Pa rounds up") << 12345.5f << 20000.f
                                             << " Druckverlust Strang 2 ist grösser als "
                                                "Druckverlust im Referenzstrang 1 (12346 Pa).  ";
        QTest::newRow("below a half Pa rounds down")
            << 12345.4f << 20000.f
            << " Druckverlust Strang 2 ist grösser als Druckverlust im Referenzstrang 1 (12345 "
               "Pa).  ";
    }
    void pressureComparison() {
        QFETCH(float, R);
        QFETCH(float, D);
        QFETCH(QString, message);
        TestSession t;
        NetBuilder net(t.s);
        bypass(net, R, D);
        calc::recalcNetwork(t.s);
        QCOMPARE(net.p.strang[2].DpRef, R);
        QCOMPARE(net.p.strang[2].sec[0].Dp, D);
        QCOMPARE(networkLine(t), message);
        // The side strang's total in sec[0] and the network total both fail exactly when a message
        // is shown.
        QCOMPARE(net.p.strang[2].sec[0].Ok, message.isEmpty());
        QCOMPARE(total(net.p).Ok, message.isEmpty());
        QCOMPARE(t.s.messages.network.meld.shade,
                 message.isEmpty() ? MessageLine::Shade::Normal : MessageLine::Shade::Red);
    }

    void pointsNotInReference() {
        TestSession t;
        NetBuilder net(t.s);
        bypass(net, 1000, 1000);
        // Section 0's point is where the side strang starts. "X" is not on strang 1, so no
        // reference loss is found.
        net.p.strang[2].sec[0].Pte = QStringLiteral("X");
        calc::calcNetwork(t.s);
        QCOMPARE(net.p.strang[2].DpRef, 0.f);
        QCOMPARE(networkLine(t),
                 QStringLiteral(" Unzulässiger Druckverlust im Referenzstrang 1 oder "
                                "fehlerhafte Punktbezeichnung.  "));
        QVERIFY(!total(net.p).Ok);
    }

    // A side strang numbered below its reference takes DpRef from the run before.
    void secondRunCatchesUp() {
        TestSession t;
        NetBuilder net(t.s);
        bypass(net, 5000, 5000);
        std::swap(net.p.strang[1], net.p.strang[2]);
        // The swap moves Stref along with the strang, so the side strang in slot 1 must point at
        // its reference, now in slot 2.
        net.p.strang[1].Stref = 2;
        calc::calcNetwork(t.s);
        QCOMPARE(net.p.strang[1].DpRef, 0.f);
        QVERIFY(!total(net.p).Ok);
        // The second run reads the reference loss that the first run stored for strang 2.
        calc::calcNetwork(t.s);
        QCOMPARE(net.p.strang[1].DpRef, 5000.f);
        QCOMPARE(networkLine(t), QString());
        QVERIFY(total(net.p).Ok);
    }

    // Within a run each strang's meeting points are searched once; every section must still
    // find what a calculation of its own finds: the last occurrence of a name, the end point
    // of the section count as recounted.
    void meetingPointsInRun() {
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = 0;
        net.strang(1, "Nord", 0, "A");
        const char* points[] = {"B", "C", "B", "D", "E"};
        for (int j = 1; j <= 5; ++j) net.valveOnly(1, j, points[j - 1], 1, float(1000 * j));
        net.strang(2, "Bypass", 1, "B");
        net.valveOnly(2, 1, "X", 1, 500);
        net.valveOnly(2, 2, "D", 1, 500);
        // The stale count is corrected to 2 by the run, as the check below shows.
        net.p.strang[2].Nts = 1; // stale: the first section's calculation recounts it
        calc::calcNetwork(t.s);
        const Strang& side = net.p.strang[2];
        QCOMPARE(side.Nts, qint16(2));
        // B ends sections 1 and 3 of strang 1, and the last one counts, so the reference part
        // starts at section 4. D ends section 4, so the part is section 4 alone and DpRef is its
        // 1000 * 4 = 4000 Pa.
        QCOMPARE(side.RefVon, qint16(4));
        QCOMPARE(side.RefBis, qint16(4));
        QCOMPARE(side.DpRef, 4000.f);
        // Calculating the side strang's second section alone must reproduce what the whole run
        // found.
        calc::calcSection(t.s, 2, 2);
        QCOMPARE(side.RefVon, qint16(4));
        QCOMPARE(side.RefBis, qint16(4));
        QCOMPARE(side.DpRef, 4000.f);
    }

    void referenceNumbers_data() {
        QTest::addColumn<int>("stref");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("log");
        // Only the number above the range is written to the error log. Besides the invalid number,
        // it also gets the loss or point message.
        QTest::newRow("121") << 121
                             << " Unzulässiger Druckverlust im Referenzstrang 121 oder fehlerhafte "
                                "Punktbezeichnung.   Unzulässige Referenzstrang-Nr in Strang 2.  "
                             << QStringList{"Strang/Ncalc-Fehler Index außerhalb des Bereichs: "
                                            "Referenzstrang-Nr 121 (Strang 2)    5.3.24 09:07"};
        // A negative number gives only the invalid-number message and logs nothing.
        QTest::newRow("negative") << -3 << " Unzulässige Referenzstrang-Nr in Strang 2.  "
                                  << QStringList{};
        // A strang that references itself gets both messages but no log line.
        QTest::newRow("itself")
            << 2
            << " Unzulässiger Druckverlust im Referenzstrang 2 oder fehlerhafte "
               "Punktbezeichnung.   Unzulässige Referenzstrang-Nr in Strang 2.  "
            << QStringList{};
    }
    void referenceNumbers() {
        QFETCH(int, stref);
        QFETCH(QString, message);
        QFETCH(QStringList, log);
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "K");
        net.valveOnly(1, 1, "A", 1, 1000);
        net.strang(2, "Test", stref, "X");
        net.valveOnly(2, 1, "Y", 1, 1000);
        calc::calcNetwork(t.s);
        QCOMPARE(networkLine(t), message);
        QVERIFY(!net.p.strang[2].sec[0].Ok);
        QVERIFY(!total(net.p).Ok);
        QCOMPARE(t.logLines(), log);
    }

    void kvStandard_data() {
        QTest::addColumn<float>("rho0");
        QTest::addColumn<float>("dp0");
        QTest::addColumn<float>("slotRho0"); // slot 3, opened; 0: not opened
        QTest::addColumn<float>("slotDp0");
        QTest::addColumn<QString>("message");
        QTest::newRow("water") << 1000.f << 100000.f << 0.f << 0.f << "";
        // A zero density or a zero reference pressure in the project makes the kv standard itself
        // invalid.
        QTest::newRow("no density") << 0.f << 100000.f << 0.f << 0.f << " kv-Standard inkorrekt.  ";
        QTest::newRow("no pressure") << 1000.f << 0.f << 0.f << 0.f << " kv-Standard inkorrekt.  ";
        QTest::newRow("air valve in a water project")
            << 1000.f << 100000.f << 1.2f << 100.f
            << " kv-Standard inkompatibel zu geöffnetem Ventil.  ";
        // 1004 against 1000 and 100400 against 100000 are each 0.4 % off, which is still accepted.
        // 0.6 % in pressure alone is rejected.
        QTest::newRow("0.4 % off passes") << 1000.f << 100000.f << 1004.f << 100400.f << "";
        QTest::newRow("0.6 % off in pressure")
            << 1000.f << 100000.f << 1000.f << 100600.f
            << " kv-Standard inkompatibel zu geöffnetem Ventil.  ";
    }
    void kvStandard() {
        QFETCH(float, rho0);
        QFETCH(float, dp0);
        QFETCH(float, slotRho0);
        QFETCH(float, slotDp0);
        QFETCH(QString, message);
        TestSession t;
        NetBuilder net(t.s);
        net.p.Rho0 = rho0;
        net.p.Dp0 = dp0;
        if (slotRho0 > 0) {
            // A non-empty Vfab is what opens a slot. When slotRho0 is 0, slot 3 stays closed and
            // is not compared.
            net.p.valve[3].Vfab = QStringLiteral("Ventil");
            net.p.valve[3].Vrho0 = slotRho0;
            net.p.valve[3].Vdp0 = slotDp0;
        }
        calc::calcNetwork(t.s);
        QCOMPARE(networkLine(t), message);
        QCOMPARE(total(net.p).Ok, message.isEmpty());
    }

    void totalsAndValveCounts() {
        TestSession t;
        NetBuilder net(t.s);
        for (int v : {2, 3}) {
            net.p.valve[v].Vrho0 = 1000;
            net.p.valve[v].Vdp0 = 100000;
        }
        net.p.valve[2].Vfab = QStringLiteral("Ventil"); // slot 3 stays closed
        net.p.valve[2].Vkvs = 100;
        net.strang(1, "Nord", 0, "K");
        net.pipe(1, 1, "A", 1000, 0.05f, 10);
        net.strang(4, "West", 0, "W");
        // valveOnly returns the section it made, and VEnr picks the valve slot. Valve-only
        // sections add no length to the totals.
        net.valveOnly(4, 1, "X", 1000, 2000).VEnr = 2;
        net.valveOnly(4, 2, "Y", 1000, 2000).VEnr = 2;
        net.valveOnly(4, 3, "Z", 1000, 2000).VEnr = 3;
        // Three parallel paths in section 1 plus one in section 2 give VAnz[2] = 4. Slot 3 is used
        // by section 3 but stays at 0 because it is closed.
        net.p.strang[4].sec[1].Par = 3;
        net.pipe(4, 4, "V", 1000, 0.05f, 5);
        calc::calcNetwork(t.s);
        QCOMPARE(net.p.VAnz[2], qint16(4));
        QCOMPARE(net.p.VAnz[3], qint16(0));
        QCOMPARE(total(net.p).Lang, 15.f);
        // The network volume is the sum of the two strang totals, added in double and then stored
        // as float.
        QCOMPARE(total(net.p).Vol,
                 float(double(net.p.strang[1].sec[0].Vol) + net.p.strang[4].sec[0].Vol));
        // LastStrang is the highest strang in use; strangs 2 and 3 are empty.
        QCOMPARE(t.s.LastStrang, qint16(4));
        QVERIFY(total(net.p).Ok);
    }

    // A valve count beyond 16 bits: logged, and the network does not pass as calculated.
    void valveCountOverflow() {
        TestSession t;
        NetBuilder net(t.s);
        ValveSlot& slot = net.p.valve[1];
        slot.Vfab = QStringLiteral("Ventil");
        slot.Vrho0 = 1000;
        slot.Vdp0 = 100000;
        slot.Vkvs = 100;
        net.strang(1, "Nord", 0, "K");
        net.valveOnly(1, 1, "A", 1000, 2000).VEnr = 1;
        net.valveOnly(1, 2, "B", 1000, 2000).VEnr = 1;
        // 20000 + 20000 = 40000 valves exceeds the qint16 range of VAnz, so the overflow is
        // logged.
        net.p.strang[1].sec[1].Par = net.p.strang[1].sec[2].Par = 20000;
        net.p.strang[0].sec[0].Ok = true; // as a project file may have left it
        calc::calcNetwork(t.s);
        QCOMPARE(t.logLines(),
                 QStringList{"Straenge/Ncalc-Fehler Überlauf bei VAnz    5.3.24 09:07"});
        QVERIFY(!total(net.p).Ok);
    }

    // Reference strangs keep unique names; the overview finds them by name.
    void referenceNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("Nord") << "Nord" << QStringList{"Nord", "Nord'", "Nord''", "Nord"} << "";
        const QString n73(73, u'x');
        // Even with two apostrophes, 73 + 2 = 75 characters still fits.
        QTest::newRow("73 characters") << n73 << QStringList{n73, n73 + "'", n73 + "''", n73} << "";
        // The first apostrophe makes 75 characters: the third name stays as the second.
        const QString n74(74, u'x');
        QTest::newRow("74 characters") << n74 << QStringList{n74, n74 + "'", n74 + "'", n74}
                                       << " Zu lange Strang-Bez, in Strang 3.  ";
        const QString n75(75, u'y');
        // A 75-character name leaves no room for an apostrophe, so strangs 2 and 3 both keep the
        // duplicate and each gets a message.
        QTest::newRow("75 characters")
            << n75 << QStringList{n75, n75, n75, n75}
            << " Zu lange Strang-Bez, in Strang 2.   Zu lange Strang-Bez, in Strang 3.  ";
    }
    void referenceNames() {
        QFETCH(QString, name);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        TestSession t;
        NetBuilder net(t.s);
        // Strangs 1..3 are references of 5..7; strang 4 has the same name but is none.
        for (int i = 1; i <= 4; ++i) net.strang(i, name, 0, "A");
        for (int i = 5; i <= 7; ++i) net.strang(i, "Zweig", i - 4, "A");
        // A second run must leave the renamed references as they are and report the same problems
        // again. The check uses startsWith because other messages may follow.
        for (int run = 0; run < 2; ++run) {
            calc::calcNetwork(t.s);
            for (int i = 1; i <= 4; ++i) QCOMPARE(net.p.strang[i].Rbez, after[i - 1]);
            QVERIFY(networkLine(t).startsWith(message));
        }
    }

    void listLines_data() {
        QTest::addColumn<int>("tim");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("line");
        // Number, name cut to 35, Stref, points cut to 4, length, volume, flow, loss, mark.
        const QString common = QStringLiteral("  7") + "   " +
                               "Ein sehr langer Name fuer einen Str" + " 12" + "    " + "ABCD" +
                               "-" + "EFGH" + "    123.5" + "    1.235" + "  ";
        // With Tim 1, the flow of 4/3600 m3/s is shown per hour as 4.000. The loss 12345.5 is
        // rounded to 12346.
        QTest::newRow("hour, calculated") << 1 << true << common + "   4.000" + "     12346";
        QTest::newRow("second, in error")
            << 0 << false << common + " 0.00111" + "     12346" + "   -";
    }
    void listLines() {
        QFETCH(int, tim);
        QFETCH(bool, ok);
        QFETCH(QString, line);
        Project p;
        p.Tim = qint16(tim);
        Strang& st = p.strang[7];
        st.Rbez = QStringLiteral("Ein sehr langer Name fuer einen Strang");
        st.Stref = 12;
        st.Nts = 2;
        st.sec[0].Pte = QStringLiteral("ABCDE");
        // With Nts 2, the points shown are the start in sec[0] and the end of the last section,
        // sec[2]. The flow column reads the first section's Vp.
        st.sec[2].Pte = QStringLiteral("EFGHI");
        st.sec[0].Lang = 123.46f;
        st.sec[0].Vol = 1.2345f;
        st.sec[0].Dp = 12345.5f;
        st.sec[0].Ok = ok;
        st.sec[1].Vp = 4.f / 3600;
        QCOMPARE(calc::strangListLine(p, 7), line);
    }

    void listShowsOneFreeStrang() {
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "K");
        net.strang(2, "Süd", 0, "K");
        net.pipe(5, 1, "B", 1000); // in use through its first section's name
        calc::calcNetwork(t.s);
        QCOMPARE(t.s.LastStrang, qint16(5));
        const QStringList lines = calc::ListStraenge(net.p, t.s.LastStrang);
        QCOMPARE(lines.size(), 6);
        // The unused strangs 3 and 4, and the free strang 6 after LastStrang, show only their
        // number, right-aligned in 3 columns, followed by 38 blanks.
        for (int i : {3, 4, 6}) QCOMPARE(lines[i - 1], NumText(float(i), 3, 0) + QString(38, u' '));
        // Strang 5 was never given a name, so its name field is 35 blanks.
        QVERIFY(lines[4].startsWith(QStringLiteral("  5   ") + QString(35, u' ') + "   "));
        // Asked for 120, the list stops at 120 lines instead of adding a free one.
        QCOMPARE(calc::ListStraenge(net.p, 120).size(), 120);
    }

    // The heading changes only in the flow column's unit: Tim 0 gives m3/s and Tim 1 gives m3/h.
    void header() {
        QCOMPARE(calc::overviewHeading(0),
                 QStringLiteral("S    Strang-Bezeichnung                Sref     Punkte    "
                                "   L[m]    V[m3]   V'1[m3/s]   dp[Pa]"));
        QCOMPARE(calc::overviewHeading(1),
                 QStringLiteral("S    Strang-Bezeichnung                Sref     Punkte    "
                                "   L[m]    V[m3]   V'1[m3/h]   dp[Pa]"));
    }
};

QTEST_GUILESS_MAIN(TestNetworkCalc)
#include "test_networkcalc.moc"
