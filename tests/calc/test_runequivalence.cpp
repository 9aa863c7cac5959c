// The network run's shortcuts (flows and friction steps found ahead, the lists of side
// strangs, sums checked only when they end out of range, the valve counts in one pass) give
// what the plain run gives, bit for bit: every field, every message line after every step,
// and every error-log line, on the largest project and on damaged ones.

#include "calc/calcfailure.h"
#include "calc/friction.h"
#include "calc/networkcalc.h"
#include "largestproject.h"
#include "projectdiff.h"
#include "testsupport.h"

#include <QTest>
#include <bit>
#include <limits>

namespace {

QString lineText(const MessageLine& m) {
    return QStringLiteral("%1|%2|%3").arg(m.caption).arg(int(m.shade)).arg(m.visible);
}

// Every field of the two sessions that differs, the ones the file does not hold included.
QStringList differences(const Session& a, const Session& b) {
    ProjectDifferences d;
    d.withUnstored = true;
    d.session(a, b);
    return d.lines;
}

// Two network runs, as the strang overview makes them; the message lines after every step.
QStringList runTwice(Session& s, bool shortcuts) {
    QStringList steps;
    const auto observe = [&](qint16 strang, qint16 section) {
        const LevelMessages& m = section == 0 ? s.messages.strang : s.messages.section;
        QString step = QStringLiteral("%1/%2 %3 %4")
                           .arg(strang)
                           .arg(section)
                           .arg(lineText(m.meld), lineText(m.melo));
        if (section != 0) {
            const SectionMessages& x = s.messages.section;
            step += QStringLiteral(" %1%2%3").arg(x.highR).arg(x.highDpz).arg(x.highDpk);
        }
        steps << step;
    };
    for (int run = 0; run < 2; ++run) {
        calc::calcNetworkObserved(s, observe, {shortcuts});
        steps << QStringLiteral("network %1 %2 last %3")
                     .arg(lineText(s.messages.network.meld), lineText(s.messages.network.melo))
                     .arg(s.LastStrang);
    }
    return steps;
}

// The damage done to the largest project, by name.
void damage(Project& p, const QString& what) {
    if (what == "balance errors") {
        p.strang[1].sec[9].Mpin *= 1.5f; // a distribution point that no longer adds up
        p.strang[5].sec[40].Mpin = 3;    // a strang without side strangs of two flows
        p.strang[12].sec[50].Mpin *= 2;  // where it rejoins its reference
    } else if (what == "missing points") {
        p.strang[3].sec[0].Pte.clear();                      // no start point
        p.strang[20].sec[50].Pte = QStringLiteral("ZZZZ");   // an end not on its reference
        p.strang[40].sec[0].Pte = QStringLiteral("  ");      // blanks only
        p.strang[50].sec[50].Pte.clear();                    // no end point
        p.strang[60].sec[17].Pte = p.strang[60].sec[30].Pte; // a point twice in a strang
    } else if (what == "invalid references") {
        p.strang[30].Stref = 200;
        p.strang[31].Stref = 31;
        p.strang[32].Stref = -4;
        p.strang[33].Stref = 0;                             // a side strang no longer one
        p.strang[34].sec[0].Pte = p.strang[34].sec[50].Pte; // start after its end on the reference
        std::swap(p.strang[35].sec[0].Pte, p.strang[35].sec[50].Pte);
    } else if (what == "counts out of range") {
        p.strang[7].Nts = 60; // a reference strang
        p.strang[70].Nts = -3;
        p.strang[71].Nts = 0;
    } else if (what == "count below named sections") {
        p.strang[2].Nts = 20; // recounted on the way: the run's look-ahead saw 20
        p.strang[80].Nts = 10;
    } else if (what == "overflow") {
        p.strang[4].sec[3].Mpin = 3e38f; // the flows leave the float range
        p.strang[6].sec[2].Dia = 0;      // valve-only sections of huge length:
        p.strang[6].sec[2].Lang = 2e38f; // each finite, their sum is not
        p.strang[6].sec[3].Dia = 0;
        p.strang[6].sec[3].Lang = 2e38f;
        for (int j = 1; j <= 5; ++j) { // a valve count
            Section& x = p.strang[90].sec[j];
            x.Par = 20000;
            x.Sto = 1;
            x.Kvin = 400;
            x.VEnr = 2;
        }
    } else if (what == "friction fails") {
        p.strang[10].sec[4].Ks = 1e30f; // the logarithm's argument is not finite
        p.strang[10].sec[4].Dia = 1e-30f;
        p.strang[11].sec[5].Ks = 0; // no roughness
        p.strang[11].sec[6].RK = 7; // an unknown form keeps Dh and Aa
        p.strang[11].sec[6].Dh = 0.01f;
        p.strang[11].sec[6].Aa = 1e-4f;
        p.strang[11].sec[7].Dia = -0.0f;
        p.strang[11].sec[8].Mpin = 0.01f; // laminar and critical flow
        p.strang[11].sec[9].Mpin = 0.2f;
    } else if (what == "nicht anschliessbar") {
        // A side strang of a side strang of strang 1 leaves strang 1 where its own
        // reference does.
        p.strang[9].sec[0].Pte = p.strang[2].sec[0].Pte;
        p.strang[30].sec[50].Pte = p.strang[9].sec[50].Pte;
    } else if (what == "parallel paths below one") {
        p.strang[1].sec[4].Par = 0; // taken as one path, and stored so
        p.strang[21].sec[8].Par = -2;
        p.strang[21].sec[8].Sto = 1;
        p.strang[21].sec[8].Kvin = 10;
    } else if (what == "long point names") {
        p.strang[15].sec[0].Pte = QStringLiteral("Anfang");
        p.strang[15].sec[10].Pte = QStringLiteral("Punkt 10");
        p.strang[15].sec[20].Pte = QStringLiteral("Punkt 10");
    } else if (what == "bad basics") {
        p.Rhof = 0;
    } else if (what == "per second") {
        p.Tim = 0;
        p.TimTxt = QStringLiteral("s");
        for (int i = 1; i <= kStrangs; ++i)
            for (Section& x : p.strang[i].sec) x.Mpin /= 3600;
    } else if (what == "volume flows") {
        for (int i = 1; i <= kStrangs; ++i)
            for (Section& x : p.strang[i].sec) std::swap(x.Mpin, x.Vpin);
    } else if (what == "valve slot closed") {
        p.valve[3].Vfab.clear();
        p.valve[4].Vdp0 = 50000; // kv standard incompatible
    } else {
        QVERIFY2(what == "sound", qPrintable(what));
    }
}

} // namespace

class TestRunEquivalence : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void runsAgree_data() {
        QTest::addColumn<QString>("what");
        for (const char* what :
             {"sound", "balance errors", "missing points", "invalid references",
              "counts out of range", "count below named sections", "overflow", "friction fails",
              "nicht anschliessbar", "parallel paths below one", "long point names", "bad basics",
              "per second", "volume flows", "valve slot closed"})
            QTest::newRow(what) << QString::fromLatin1(what);
    }
    void runsAgree() {
        QFETCH(QString, what);
        TestSession plain, fast;
        // Both runs are compared line by line below, whatever they log.
        plain.expectNotice(QString());
        fast.expectNotice(QString());
        for (TestSession* t : {&plain, &fast}) {
            largest::buildLargest(t->s);
            damage(t->s.project, what);
        }
        const QStringList plainSteps = runTwice(plain.s, false);
        const QStringList fastSteps = runTwice(fast.s, true);
        QCOMPARE(fastSteps, plainSteps);
        const QStringList differ = differences(plain.s, fast.s);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 20).join(u'\n')));
        QCOMPARE(fast.notices, plain.notices);
        QCOMPARE(fast.logLines(), plain.logLines());
        if (what == "sound") QVERIFY(plain.notices.isEmpty());
        // The damaged projects reach what they are meant to reach.
        const QString all = plainSteps.join(u'\n') + plain.notices.join(u'\n');
        if (what == "nicht anschliessbar") QVERIFY(all.contains("anschliessbar"));
        if (what == "overflow") {
            QVERIFY(plain.notices.join(u'\n').contains("Überlauf bei Lang"));
            QVERIFY(plain.notices.join(u'\n').contains("Überlauf bei VAnz"));
        }
        if (what == "balance errors") QVERIFY(all.contains("Strombilanz"));
    }

    // Both Colebrook routines, across the flow regimes: the same Lamda and Flow bit for bit,
    // and the same failure.
    void colebrookRoutinesAgree_data() {
        QTest::addColumn<float>("Re");
        QTest::addColumn<float>("Ks");
        QTest::addColumn<float>("Dh");
        QTest::addColumn<QString>("flow"); // empty: fails
        QTest::newRow("laminar") << 800.f << 0.05f << 0.02f << "Laminar";
        QTest::newRow("laminar, smallest") << 1e-3f << 0.05f << 0.02f << "Laminar";
        QTest::newRow("critical") << 2000.f << 0.05f << 0.02f << "Kritisch";
        QTest::newRow("critical, just below 2320") << 2319.99f << 0.05f << 0.02f << "Kritisch";
        QTest::newRow("turbulent at 2320") << 2320.f << 0.05f << 0.02f << "Turbulent";
        QTest::newRow("turbulent, smooth") << 1e5f << 0.0015f << 0.1f << "Turbulent";
        QTest::newRow("turbulent, very high Re") << 1e9f << 0.0015f << 0.1f << "Turbulent";
        QTest::newRow("rough") << 1e6f << 5.f << 0.02f << "Turbulent";
        QTest::newRow("rougher than the pipe") << 1e6f << 100.f << 0.01f << "Turbulent";
        QTest::newRow("duct, tiny roughness") << 3e4f << 1e-6f << 0.4f << "Turbulent";
        // The logarithm of exactly one: Lamda would be infinite.
        QTest::newRow("logarithm of one") << 3e38f << 3710.f << 1.f << "";
        QTest::newRow("largest float Re")
            << std::numeric_limits<float>::max() << 0.05f << 0.02f << "Turbulent";
    }
    void colebrookRoutinesAgree() {
        QFETCH(float, Re);
        QFETCH(float, Ks);
        QFETCH(float, Dh);
        QFETCH(QString, flow);
        calc::ColebrookCase c{Re, Ks, Dh};
        calc::colebrookSteps(&c, 1);
        bool failed = false;
        calc::FrictionFactor plain;
        try {
            plain = calc::frictionFactor(Re, Ks, Dh);
        } catch (const calc::CalcFailure&) {
            failed = true;
        }
        QCOMPARE(!c.ok, failed);
        QCOMPARE(failed, flow.isEmpty());
        if (failed) return;
        const calc::FrictionFactor stepped = calc::frictionFactorAfterSteps(Re, c.Lamda);
        QCOMPARE(std::bit_cast<quint32>(stepped.Lamda), std::bit_cast<quint32>(plain.Lamda));
        QCOMPARE(stepped.Flow, plain.Flow);
        QCOMPARE(plain.Flow, flow);
    }

    // Flows found ahead are taken only while the fields they came from are unchanged: an
    // observer that edits a later section of the strang mid-run gets what the plain run gives.
    void editedAheadOfTheRun() {
        TestSession plain, fast;
        for (TestSession* t : {&plain, &fast}) {
            t->expectNotice(QString());
            largest::buildLargest(t->s);
        }
        const auto run = [](Session& s, bool shortcuts) {
            // Each step doubles the flow and widens the diameter of the next section.
            const auto editNext = [&s](qint16 strang, qint16 section) {
                if (strang != 2 || section < 1 || section >= kSections) return;
                Section& next = s.project.strang[strang].sec[section + 1];
                next.Mpin *= 2;
                next.Dia *= 1.5f;
            };
            calc::calcNetworkObserved(s, editNext, {shortcuts});
        };
        run(plain.s, false);
        run(fast.s, true);
        const QStringList differ = differences(plain.s, fast.s);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 20).join(u'\n')));
    }

    // Side by side, as a strang's sections go: each case comes out as it does alone.
    void colebrookStepsSideBySide() {
        std::vector<calc::ColebrookCase> cases;
        for (int k = 0; k < 150; ++k) // more than one block of cases
            cases.push_back({float(500 * (k + 1)) * (k % 3 + 1), 0.01f * float(k % 7 + 1),
                             0.01f + 0.001f * float(k % 11)});
        cases[70] = {3e38f, 3710.f, 1.f}; // one that fails among them
        std::vector<calc::ColebrookCase> together = cases;
        calc::colebrookSteps(together.data(), int(together.size()));
        for (size_t k = 0; k < cases.size(); ++k) {
            calc::ColebrookCase alone = cases[k];
            calc::colebrookSteps(&alone, 1);
            QCOMPARE(together[k].ok, alone.ok);
            QCOMPARE(std::bit_cast<quint32>(together[k].Lamda),
                     std::bit_cast<quint32>(alone.Lamda));
        }
        QVERIFY(!together[70].ok);
    }
};

QTEST_GUILESS_MAIN(TestRunEquivalence)
#include "test_runequivalence.moc"
