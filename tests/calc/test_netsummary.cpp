// Circuits, required head and index circuit, the valve list, pipe sizing and the CSV export,
// each number against a hand calculation on a small network built here, and on the shipped
// examples.

#include "calc/networksummary.h"
#include "calc/pipesizing.h"
#include "calc/recalc.h"
#include "calc/resultcsv.h"
#include "files/ductreference.h"
#include "files/projectfile.h"
#include "files/recordio.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "netbuilder.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

// Water in hour units. Strang 1 (main) K -1- A -2- B -3- C -4- E: a pipe, then valves only.
// Strang 2 leaves 1 at A and rejoins at B: A -1- X -2- Y -3- B, its section 2 the balancing
// valve (mode 3, slot 1). Strang 3 leaves 2 at X and rejoins at Y: X -1- Z -2- Y, section 1
// a pipe of 20 mm without length and with single resistances zeta, section 2 balancing.
//   flows: strang 1 720 kg/h but 360 between A and B; strang 2 360, 180 between X and Y;
//   strang 3 180.
//   DpRef[2] = Dp[1][2] = 20000; Dp[2][2] = 20000 - 6000 - 12000 = 2000 = Dpk.
//   DpRef[3] = Dp[2][2] = 2000;  Dp[3][2] = 2000 - zeta * Pd = Dpk, where in 20 mm
//   v = 0.00005 m3/s / (0.7853975 * 0.0004 m2) = 0.1591553 m/s, Pd = 500 * v^2 = 12.66521 Pa.
constexpr double kPd20 = 12.66521;
void network(NetBuilder& net, float zeta3 = 10) {
    Project& p = net.p;
    ValveSlot& v = p.valve[1];
    v.Vfab = QStringLiteral("Strangventil DN 15");
    v.Vrho0 = 1000;
    v.Vdp0 = 100000;
    v.Vkvs = 2.5f;
    const float table[] = {0.3f, 0.6f, 1.0f, 1.6f, 2.5f};
    for (int r = 0; r < 5; ++r) v.preset[r] = {table[r], QString::number(r + 1)};
    net.strang(1, QStringLiteral("Haupt"), 0, QStringLiteral("K"));
    net.pipe(1, 1, QStringLiteral("A"), 720, 0.0273f, 10);
    net.valveOnly(1, 2, QStringLiteral("B"), 360, 20000);
    net.valveOnly(1, 3, QStringLiteral("C"), 720, 15000);
    net.valveOnly(1, 4, QStringLiteral("E"), 720, 5000);
    net.strang(2, QStringLiteral("Nord"), 1, QStringLiteral("A"));
    net.valveOnly(2, 1, QStringLiteral("X"), 360, 6000);
    Section& b2 = net.valveOnly(2, 2, QStringLiteral("Y"), 180, 0);
    b2.Sto = 3;
    b2.VEnr = 1;
    net.valveOnly(2, 3, QStringLiteral("B"), 360, 12000);
    net.strang(3, QStringLiteral("Nord-West"), 2, QStringLiteral("X"));
    Section& z = net.pipe(3, 1, QStringLiteral("Z"), 180, 0.02f, 0);
    z.zeta[0] = {QStringLiteral("Ventil"), zeta3, 1};
    Section& b3 = net.valveOnly(3, 2, QStringLiteral("Y"), 180, 0);
    b3.Sto = 3;
    b3.VEnr = 1;
}

// Water in hour units, valve slot 1 as in network(), slot 2 "Ventil DN 20": kvs 4, kv table
// 0.5, 1, 2, 3 with labels 1 to 4.
// Strang 1 (main) K -1- A -2- B -3- C -4- E: a pipe (720 kg/h), then valves: 1.2 mode 2
// 20000 Pa (360 kg/h), 1.3 mode 2 15000 Pa, 1.4 mode 1 with slot 2 and kv 2.4 m3/h.
// Strang 2 of 1, A -1- X -2- Y -3- W -4- B, 360 kg/h but 180 from Y to W: 2.1 mode 2 6000 Pa,
// 2.2 balancing (slot 1), 2.3 mode 2 3000 Pa, 2.4 mode 2 8000 Pa.
// Strang 3 of 2, Y -1- Z -2- W, 180 kg/h: 3.1 a 20 mm pipe without length and with the single
// resistances zeta3, 3.2 balancing (slot 1).
void circuitNetwork(NetBuilder& net, float zeta3 = 10, float kv14 = 2.4f) {
    Project& p = net.p;
    ValveSlot& v1 = p.valve[1];
    v1.Vfab = QStringLiteral("Strangventil DN 15");
    v1.Vrho0 = 1000;
    v1.Vdp0 = 100000;
    v1.Vkvs = 2.5f;
    const float table1[] = {0.3f, 0.6f, 1.0f, 1.6f, 2.5f};
    for (int r = 0; r < 5; ++r) v1.preset[r] = {table1[r], QString::number(r + 1)};
    ValveSlot& v2 = p.valve[2];
    v2.Vfab = QStringLiteral("Ventil DN 20");
    v2.Vrho0 = 1000;
    v2.Vdp0 = 100000;
    v2.Vkvs = 4;
    const float table2[] = {0.5f, 1.0f, 2.0f, 3.0f};
    for (int r = 0; r < 4; ++r) v2.preset[r] = {table2[r], QString::number(r + 1)};
    net.strang(1, QStringLiteral("Haupt"), 0, QStringLiteral("K"));
    net.pipe(1, 1, QStringLiteral("A"), 720, 0.0273f, 10);
    net.valveOnly(1, 2, QStringLiteral("B"), 360, 20000);
    net.valveOnly(1, 3, QStringLiteral("C"), 720, 15000);
    Section& fixed = net.valveOnly(1, 4, QStringLiteral("E"), 720, 0);
    fixed.Sto = 1;
    fixed.Kvin = kv14;
    fixed.VEnr = 2;
    net.strang(2, QStringLiteral("Nord"), 1, QStringLiteral("A"));
    net.valveOnly(2, 1, QStringLiteral("X"), 360, 6000);
    Section& b2 = net.valveOnly(2, 2, QStringLiteral("Y"), 360, 0);
    b2.Sto = 3;
    b2.VEnr = 1;
    net.valveOnly(2, 3, QStringLiteral("W"), 180, 3000);
    net.valveOnly(2, 4, QStringLiteral("B"), 360, 8000);
    net.strang(3, QStringLiteral("Nord-West"), 2, QStringLiteral("Y"));
    Section& z = net.pipe(3, 1, QStringLiteral("Z"), 180, 0.02f, 0);
    z.zeta[0] = {QStringLiteral("Ventil"), zeta3, 1};
    Section& b3 = net.valveOnly(3, 2, QStringLiteral("W"), 180, 0);
    b3.Sto = 3;
    b3.VEnr = 1;
}

const calc::Circuit* circuitOf(const calc::NetworkSummary& sum, int strang) {
    for (const calc::Circuit& c : sum.circuits)
        if (c.strang == strang) return &c;
    return nullptr;
}

// Colebrook-White solved to convergence in double: an independent check of the friction
// factor the calculation takes from six steps.
double colebrook(double Re, double ksMm, double D) {
    double lambda = 0.03;
    for (int k = 0; k < 100; ++k) {
        const double x = -2 * std::log10(ksMm / 1000 / D / 3.71 + 2.51 / Re / std::sqrt(lambda));
        lambda = 1 / (x * x);
    }
    return lambda;
}

// A line of the pipe list: the text, then the inner diameter in mm in columns 41-48.
QString pipeLine(const QString& text, double mm) {
    return text.leftJustified(40, u' ') + QString::number(mm, 'f', 1).rightJustified(8, u' ');
}

// Hand calculation of R for water (1000 kg/m3, 0.001 Pa s), 720 kg/h, k 0.05 mm.
double handR(double D) {
    const double q = 720.0 / 1000 / 3600; // m3/s
    const double v = q / (3.14159 / 4 * D * D);
    const double Re = v * D * 1000 / 0.001;
    return colebrook(Re, 0.05, D) / D * 1000 / 2 * v * v;
}

// R of a section by hand: Colebrook-White to convergence, flow Vp [m3/s], hydraulic diameter
// Dh and cross-section A [m, m2], k [mm], density and viscosity.
double handGradient(double Vp, double Dh, double A, double ksMm, double rho, double eta) {
    const double v = Vp / A;
    return colebrook(v * Dh * rho / eta, ksMm, Dh) / Dh * rho / 2 * v * v;
}

// A shipped example read and calculated with the shipped tables.
bool loadExample(TestSession& t, const QString& name) {
    t.installData();
    return LoadStartup(t.s) &&
           ReadProject(t.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/") + name) &&
           (calc::recalcNetwork(t.s), true);
}

const calc::SizingRow* sizingRowOf(const QList<calc::SizingRow>& rows, int s, int n) {
    for (const calc::SizingRow& r : rows)
        if (r.strang == s && r.section == n) return &r;
    return nullptr;
}

const calc::ValveRow* rowOf(const calc::NetworkSummary& sum, int s, int n) {
    for (const calc::ValveRow& r : sum.valves)
        if (r.strang == s && r.section == n) return &r;
    return nullptr;
}

} // namespace

using calc::ValveRow;

class TestNetSummary : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    void handNetworkIsBalanced() {
        TestSession t;
        NetBuilder net(t.s);
        network(net);
        const QList<calc::CalcMessage> messages = calc::recalcNetwork(t.s);
        for (const calc::CalcMessage& m : messages)
            qWarning("%d %d %s", m.strang, m.section, qPrintable(m.caption));
        QVERIFY(messages.isEmpty());
        QVERIFY(net.p.strang[0].sec[0].Ok);
        QCOMPARE(net.p.strang[2].DpRef, 20000.f);
        QCOMPARE(net.p.strang[2].sec[2].Dpk, 2000.f);
        QCOMPARE(net.p.strang[3].DpRef, 2000.f);
        QVERIFY(qAbs(net.p.strang[3].sec[1].Dpz - 10 * kPd20) < 1e-3);
        QVERIFY(qAbs(net.p.strang[3].sec[2].Dpk - (2000 - 10 * kPd20)) < 1e-3);
    }

    // Source 720 kg/h = 0.72 m3/h. Circuits: 1 = strang 1, loss L1 = pipe + 40000 Pa, no
    // balancing valve. 1 > 2 takes 2.1, 2.2, 2.3 for 1.2: loss L1 - 20000 + 20000; its
    // balancing valve 2.2 (0.18 m3/h, kvs 2.5) loses 100000 * (0.18/2.5)^2 = 518.4 Pa fully
    // open, so it gives back 2000 - 518.4 = 1481.6. 1 > 2 > 3 takes 3.1, 3.2 for 2.2: loss
    // L1 - 2000 + 2000, gives back 1873.348 - 518.4 = 1354.948 at 3.2. H = L1, index circuit 1.
    void summaryByHand() {
        TestSession t;
        NetBuilder net(t.s);
        network(net);
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        QVERIFY(sum.calculated);
        QVERIFY(!sum.gas);
        QCOMPARE(sum.timeUnit, QStringLiteral("h"));
        QVERIFY(qAbs(sum.massFlow - 720) < 1e-3);
        QVERIFY(qAbs(sum.volumeFlow - 0.72) < 1e-6);
        QCOMPARE(sum.mainStrang, qint16(1));
        const double pipe = handR(0.0273) * 10;
        QVERIFY2(qAbs(net.p.strang[1].sec[1].Dp - pipe) < 0.002 * pipe,
                 qPrintable(QString::number(net.p.strang[1].sec[1].Dp) + " vs " +
                            QString::number(pipe)));
        const double L1 = double(net.p.strang[1].sec[1].Dp) + 40000;
        QVERIFY(qAbs(sum.head - L1) < 0.01);
        QCOMPARE(sum.circuits.size(), 3);
        QCOMPARE(sum.circuits[sum.indexCircuit].strang, qint16(1));
        QVERIFY(qAbs(circuitOf(sum, 2)->reserve - 1481.6) < 0.01);
        QVERIFY(qAbs(circuitOf(sum, 3)->reserve - 1354.948) < 0.01);
        QCOMPARE(circuitOf(sum, 3)->strangs, (QList<qint16>{1, 2, 3}));

        QCOMPARE(sum.valves.size(), 7); // strang 1: 3, strang 2: 3, strang 3: 1
        const ValveRow* v32 = rowOf(sum, 3, 2);
        QVERIFY(v32);
        QVERIFY(qAbs(v32->dpkMin - 518.4) < 0.01);
        QVERIFY(v32->hasReserve && !v32->hasAuthority);
        QVERIFY(qAbs(v32->reserve - 1354.948) < 0.01);
        // kv = 0.18 m3/h * sqrt(100000 / 1873.348) = 1.315113 m3/h: presetting 4 (to 1.6),
        // 3 + (1.315113 - 1.0) / (1.6 - 1.0) = 3.525 between the labels; at kv 1.6 the valve
        // takes 100000 * (0.18/1.6)^2 = 1265.625 Pa.
        QVERIFY(qAbs(v32->kv - 1.315113) < 1e-4);
        QCOMPARE(v32->preset, QStringLiteral("4"));
        QVERIFY(v32->hasInterpolated && qAbs(v32->interpolated - 3.525188) < 1e-4);
        QVERIFY(v32->hasPresetKv && v32->presetKv == 1.6f);
        QVERIFY(qAbs(v32->presetDpk - 1265.625) < 0.01);
        QCOMPARE(v32->kvs, 2.5f);
        QVERIFY(qAbs(v32->flow - 180) < 1e-3); // kg/h through the valve
        QCOMPARE(v32->product, QStringLiteral("Strangventil DN 15"));
        QVERIFY(v32->warning.isEmpty());
        QVERIFY(!v32->index);
        const ValveRow* v12 = rowOf(sum, 1, 2);
        QVERIFY(!v12->hasReserve && v12->hasAuthority);
        QVERIFY(qAbs(v12->authority - 20000 / L1) < 1e-6); // no slot: its dpk
        QVERIFY(qAbs(v12->kv - 0.804984) < 1e-4);          // 0.36 * sqrt(5)
        QCOMPARE(v12->mode, qint16(2));
        QVERIFY(v12->index); // on strang 1, the index circuit

        const QString text = calc::summaryText(net.p, sum).join('\n');
        QVERIFY(text.contains(QStringLiteral("Indexkreis:                     1 (Reserve 0 Pa)")));
        QVERIFY(text.contains(QStringLiteral("720.000 kg/h")));
        QVERIFY(text.contains(QStringLiteral("Förderhöhe der Pumpe:")));
        QVERIFY(text.contains(QStringLiteral("1 > 2 > 3")));
    }

    // The circuits of circuitNetwork by hand. With P the pipe's loss, strang 1 loses
    // L1 = P + 20000 + 15000 + 100000 * (0.72/2.4)^2 = P + 44000 Pa. Strang 3 takes
    // t = zeta3 * Pd20 in 3.1, so its valve 3.2 has 3000 - t; strang 2's valve 2.2 has
    // 20000 - 6000 - 3000 - 8000 = 3000. Fully open (slot 1, kvs 2.5): 2.2 at 0.36 m3/h
    // 100000 * (0.36/2.5)^2 = 2073.6 Pa, 3.2 at 0.18 m3/h 518.4 Pa.
    //   1:         loss L1, minimum L1
    //   1 > 2:     loss L1 - 20000 + 20000, minimum L1 - (3000 - 2073.6)
    //   1 > 2 > 3: loss L1 - 3000 + 3000, minimum L1 - (3000 - 2073.6) - (3000 - t - 518.4):
    //              both balancing valves lie on its path, one after the other.
    // zeta3 = 250 leaves 3.2 with -166.3 Pa (a shortfall), which 2.2 still covers; zeta3 = 400
    // (-2066.1 Pa) does not: 1 > 2 > 3 becomes the index circuit and H exceeds L1.
    void circuitsByHand_data() {
        QTest::addColumn<float>("zeta3");
        QTest::addColumn<int>("index");
        QTest::newRow("balanced") << 10.f << 1;
        QTest::newRow("shortfall covered in series") << 250.f << 1;
        QTest::newRow("shortfall beyond the main strang") << 400.f << 3;
    }
    void circuitsByHand() {
        QFETCH(float, zeta3);
        QFETCH(int, index);
        TestSession t;
        NetBuilder net(t.s);
        circuitNetwork(net, zeta3);
        calc::recalcNetwork(t.s);
        if (zeta3 < 100) QVERIFY(net.p.strang[0].sec[0].Ok);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);

        const double P = net.p.strang[1].sec[1].Dp;
        QVERIFY(qAbs(P - handR(0.0273) * 10) < 0.002 * P);
        const double L1 = P + 20000 + 15000 + 100000 * (0.72 / 2.4) * (0.72 / 2.4);
        const double back22 = 3000 - 100000 * (0.36 / 2.5) * (0.36 / 2.5);
        const double back32 = 3000 - zeta3 * kPd20 - 100000 * (0.18 / 2.5) * (0.18 / 2.5);
        const double min[] = {0, L1, L1 - back22, L1 - back22 - back32};
        const double H = std::max({min[1], min[2], min[3]});
        // kPd20 holds 7 digits, the section's float a few more.
        const double tol = 0.02 + zeta3 * 2e-4;
        QCOMPARE(sum.circuits.size(), 3);
        for (int s = 1; s <= 3; ++s) {
            const calc::Circuit* c = circuitOf(sum, s);
            QVERIFY(c);
            QVERIFY2(qAbs(c->loss - L1) < tol, qPrintable(QString::number(c->loss - L1)));
            QVERIFY2(qAbs(c->minLoss - min[s]) < tol,
                     qPrintable(QStringLiteral("%1: %2 vs %3").arg(s).arg(c->minLoss).arg(min[s])));
            QVERIFY(qAbs(c->reserve - (H - min[s])) < tol);
            QCOMPARE(c->index, s == index);
        }
        QCOMPARE(circuitOf(sum, 3)->strangs, (QList<qint16>{1, 2, 3}));
        QCOMPARE(circuitOf(sum, 3)->consumer, QStringLiteral("T2"));
        QVERIFY(qAbs(sum.head - H) < tol);
        QCOMPARE(sum.circuits[sum.indexCircuit].strang, qint16(index));
        if (index == 3) QVERIFY(sum.head > sum.mainLoss);

        if (!net.p.strang[0].sec[0].Ok) {
            // A network in error gives no figures that hang on H.
            for (const ValveRow& r : sum.valves) QVERIFY(!r.hasReserve && !r.hasAuthority);
            const QStringList text = calc::summaryText(net.p, sum);
            QCOMPARE(text,
                     (QStringList{"Netz unvollständig", "Kennwerte nach fehlerfreier Berechnung"}));
            return;
        }
        // Authorities of the fixed valves: fully open loss (dpk without a slot) / H. 1.4 has
        // slot 2: 100000 * (0.72/4)^2 = 3240 Pa fully open.
        const struct {
            int s, n;
            double open;
        } fixed[] = {{1, 2, 20000}, {1, 3, 15000}, {1, 4, 3240},
                     {2, 1, 6000},  {2, 3, 3000},  {2, 4, 8000}};
        for (const auto& f : fixed) {
            const ValveRow* r = rowOf(sum, f.s, f.n);
            QVERIFY(r && r->hasAuthority && !r->hasReserve);
            QVERIFY2(qAbs(r->authority - f.open / H) < 1e-6,
                     qPrintable(QStringLiteral("%1.%2: %3").arg(f.s).arg(f.n).arg(r->authority)));
        }
        // P is some 600 Pa (under 1000): 3240 and 8000 / (P + 44000) lie below 0.3, warnings;
        // 20000 and 15000 / (P + 44000) between 0.3 and 0.5, hints.
        QVERIFY(P < 1000);
        QVERIFY(calc::authorityNote(*rowOf(sum, 1, 4)).startsWith(QStringLiteral("Warnung")));
        QVERIFY(calc::authorityNote(*rowOf(sum, 2, 4)).startsWith(QStringLiteral("Warnung")));
        QVERIFY(calc::authorityNote(*rowOf(sum, 1, 2)).startsWith(QStringLiteral("Hinweis")));
        QVERIFY(calc::authorityNote(*rowOf(sum, 1, 3)).startsWith(QStringLiteral("Hinweis")));
        // Balancing valves: their own reserve, dpk less fully open.
        QVERIFY(qAbs(rowOf(sum, 2, 2)->reserve - back22) < 0.01);
        QVERIFY(qAbs(rowOf(sum, 3, 2)->reserve - back32) < 0.01);
        QVERIFY(!rowOf(sum, 2, 2)->hasAuthority);
        // The valves of the index circuit's path, and only they, are marked.
        for (const ValveRow& r : sum.valves) QCOMPARE(r.index, r.strang == 1);
    }

    // The presetting of the mode-1 valve 1.4 (slot 2: kvs 4, steps 0.5, 1, 2, 3 labelled 1 to
    // 4, q = 0.72 m3/h) for the kv it is given.
    void presettingByHand_data() {
        QTest::addColumn<float>("kv");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<double>("interpolated"); // -1: none
        QTest::addColumn<double>("presetKv");     // -1: none
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("labels"); // empty: 1 to 4
        // 3 + (2.4 - 2) / (3 - 2)
        QTest::newRow("between two steps") << 2.4f << "4" << 3.4 << 3.0 << "" << "";
        // 1 + (0.7 - 0.5) / (1 - 0.5)
        QTest::newRow("low in the table") << 0.7f << "2" << 1.4 << 1.0 << "" << "";
        QTest::newRow("exactly a step") << 2.0f << "3" << 3.0 << 2.0 << "" << "";
        // 1,5 + (2.4 - 2) / (3 - 2) * (2 - 1,5)
        QTest::newRow("decimal comma labels")
            << 2.4f << " 2 " << 1.7 << 3.0 << "" << "0,5|1,0|1,5| 2 ";
        QTest::newRow("labels that are no numbers")
            << 2.4f << "D" << -1.0 << 3.0 << "" << "A|B|C|D";
        QTest::newRow("below the first step")
            << 0.3f << "1" << -1.0 << 0.5 << "kv erf. unter der ersten Stufe" << "";
        QTest::newRow("above the last step")
            << 3.5f << "MAXI" << -1.0 << 4.0 << "kv erf. über der letzten Stufe: ganz offen" << "";
        QTest::newRow("above kvs")
            << 4.5f << "" << -1.0 << -1.0 << "kv erf. über kvs: Stellorgan zu klein" << "";
    }
    void presettingByHand() {
        QFETCH(float, kv);
        QFETCH(QString, preset);
        QFETCH(double, interpolated);
        QFETCH(double, presetKv);
        QFETCH(QString, warning);
        QFETCH(QString, labels);
        TestSession t;
        NetBuilder net(t.s);
        circuitNetwork(net, 10, kv);
        if (!labels.isEmpty())
            for (int r = 0; r < 4; ++r) net.p.valve[2].preset[r].VeTxt = labels.split(u'|')[r];
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        const ValveRow* r = rowOf(sum, 1, 4);
        QVERIFY(r);
        QCOMPARE(r->preset, preset);
        QCOMPARE(r->warning, warning);
        QCOMPARE(r->kvs, 4.f);
        QCOMPARE(r->hasInterpolated, interpolated >= 0);
        if (interpolated >= 0) QVERIFY(qAbs(r->interpolated - interpolated) < 1e-5);
        QCOMPARE(r->hasPresetKv, presetKv >= 0);
        if (presetKv >= 0) {
            QCOMPARE(double(r->presetKv), presetKv);
            const double dp = 100000 * (0.72 / presetKv) * (0.72 / presetKv);
            QVERIFY(qAbs(r->presetDpk - dp) < 1e-3 * dp);
        }
    }

    // Strang 3 of network() takes 150 * 12.66521 = 1899.782 Pa before its valve: 100.218 Pa
    // are left where the valve needs 518.4 Pa fully open, and nothing else on its path gives
    // back (2.2 is bypassed). 1 > 2 > 3 is the index circuit, H = L1 + 418.182 Pa; the network
    // is in error (" zu kleines Stellorgan  "), so the text gives no figures.
    void shortfallRaisesHead() {
        TestSession t;
        NetBuilder net(t.s);
        network(net, 150);
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        QVERIFY(!sum.calculated);
        const double L1 = double(net.p.strang[1].sec[1].Dp) + 40000;
        QCOMPARE(sum.circuits[sum.indexCircuit].strang, qint16(3));
        QVERIFY(qAbs(sum.head - (L1 + 418.182)) < 0.01);
        QVERIFY(qAbs(circuitOf(sum, 1)->reserve - 418.182) < 0.01);
        QVERIFY(qAbs(circuitOf(sum, 2)->reserve - (418.182 + 1481.6)) < 0.01);
        QVERIFY(!calc::summaryText(net.p, sum).join('\n').contains(QStringLiteral("Pa")));
    }

    // A side strang without a valve: its circuit loses the main strang's loss less DpRef plus
    // its own loss, and has H - that as reserve.
    void sideStrangWithoutValve() {
        TestSession t;
        NetBuilder net(t.s);
        net.p.Tim = 0;
        net.strang(1, "Nord", 0, "K");
        net.valveOnly(1, 1, "A", 2, 1000);
        net.valveOnly(1, 2, "B", 1, 3000);
        net.valveOnly(1, 3, "C", 2, 1000);
        net.strang(2, "Bypass", 1, "A");
        Section& x = net.pipe(2, 1, "B", 1, 0.05f, 10);
        x.Sto = 0;
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        const double own = net.p.strang[2].sec[0].Dp;
        QVERIFY(own > 0 && own < 3000);
        QVERIFY(qAbs(circuitOf(sum, 2)->loss - (5000 - 3000 + own)) < 1e-3);
        QVERIFY(qAbs(circuitOf(sum, 2)->reserve - (3000 - own)) < 1e-3);
        QCOMPARE(sum.circuits[sum.indexCircuit].strang, qint16(1));
        QCOMPARE(sum.head, 5000.0);
        QCOMPARE(sum.timeUnit, QStringLiteral("s"));
        QCOMPARE(sum.massFlow, 2.f);
        QCOMPARE(sum.volumeFlow, 0.002f);
    }

    // A side strang within the balance tolerance above its reference (3010 against 3000 Pa,
    // 0.33 %): the network is balanced, but its circuit needs 5000 - 3000 + 3010 = 5010 Pa,
    // 10 Pa more than the main strang: it is the index circuit, and the summary says so.
    void sideStrangAboveItsMainStrang() {
        TestSession t;
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "K");
        net.valveOnly(1, 1, "A", 720, 1000);
        net.valveOnly(1, 2, "B", 360, 3000);
        net.valveOnly(1, 3, "C", 720, 1000);
        net.strang(2, "Bypass", 1, "A");
        net.valveOnly(2, 1, "B", 360, 3010);
        calc::recalcNetwork(t.s);
        QVERIFY(net.p.strang[0].sec[0].Ok);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        QCOMPARE(sum.circuits[sum.indexCircuit].strang, qint16(2));
        QCOMPARE(sum.head, 5010.0);
        QCOMPARE(circuitOf(sum, 1)->reserve, 10.0);
        QVERIFY(qAbs(rowOf(sum, 1, 2)->authority - 3000.0 / 5010) < 1e-9);
        const QString text = calc::summaryText(net.p, sum).join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("Der Kreis 1 > 2 braucht auch mit offenen "
                                              "Abgleichventilen 10 Pa mehr")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("(größter 5000 Pa)")));
    }

    // A reference to itself, a loop of references and points not found in the reference make
    // no circuit; nothing else is lost.
    void brokenReferencesMakeNoCircuit() {
        TestSession t;
        NetBuilder net(t.s);
        network(net);
        calc::recalcNetwork(t.s);
        net.p.strang[2].Stref = 3; // 2 -> 3 -> 2
        net.p.strang[4] = net.p.strang[1];
        net.p.strang[4].Stref = 4;
        net.p.strang[5] = net.p.strang[3];
        net.p.strang[5].Stref = 1;
        net.p.strang[5].RefVon = 40;
        net.p.strang[5].RefBis = 41;
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        QCOMPARE(sum.circuits.size(), 1);
        QCOMPARE(sum.circuits[0].strang, qint16(1));
        QCOMPARE(sum.valves.size(), 7 + 3 + 1);
    }

    void emptyProjectHasNoCircuit() {
        TestSession t;
        NetBuilder net(t.s);
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        QCOMPARE(sum.mainStrang, qint16(0));
        QCOMPARE(sum.indexCircuit, -1);
        QVERIFY(sum.circuits.isEmpty());
        QVERIFY(sum.valves.isEmpty());
        QVERIFY(!calc::summaryText(net.p, sum).isEmpty());
    }

    // The heating example, checked by hand by an engineer: strang 1 is the index circuit; the
    // circuits through strangs 2, 3 and 4 have 20738, 18775 and 23335 Pa to spare; the fixed
    // valve of strang 1, section 3 has the authority 20202 / 26768 = 0.75.
    void heatingExample() {
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        QVERIFY(ReadProject(t.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx")));
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(t.s.project, t.s.plausibility);
        QVERIFY(sum.calculated);
        QVERIFY(!sum.gas);
        QCOMPARE(sum.circuits[sum.indexCircuit].strang, qint16(1));
        QCOMPARE(qRound(sum.head), 26768);
        const struct {
            int strang;
            QString name;
            int reserve;
        } want[] = {{1, "1", 0}, {2, "1 > 2", 20738}, {3, "1 > 3", 18775}, {4, "1 > 4", 23335}};
        for (const auto& w : want) {
            const calc::Circuit* c = circuitOf(sum, w.strang);
            QVERIFY(c);
            QCOMPARE(calc::circuitName(*c), w.name);
            QCOMPARE(qRound(c->reserve), w.reserve);
        }
        const ValveRow* v = rowOf(sum, 1, 3);
        QVERIFY(v && v->hasAuthority);
        QCOMPARE(qRound(v->dpk), 20202);
        QVERIFY(qAbs(v->authority - 20202.0 / 26768) < 1e-4);
        QVERIFY(v->index);
    }

    // The ventilation example speaks of a fan, in Pa, and of volume flows per hour.
    void ventilationSpeaksOfAFan() {
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        QVERIFY(ReadProject(t.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/Lueftung.kx")));
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(t.s.project, t.s.plausibility);
        QVERIFY(sum.gas);
        const QString text = calc::summaryText(t.s.project, sum).join('\n');
        QVERIFY2(text.contains(QStringLiteral("Druckerhöhung des Ventilators:")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Förderhöhe")));
        QVERIFY(!text.contains(QStringLiteral("kg/")));
        QVERIFY(text.contains(QStringLiteral(" m3/h")));
        const QString csv = QString::fromUtf8(calc::valveListCsv(sum, u','));
        if (!sum.valves.isEmpty()) QVERIFY(csv.contains(QStringLiteral("\"V' [m3/h]\"")));
    }

    // The table of circuits as CSV: the export's conventions, the columns by name.
    void circuitsCsv() {
        TestSession t;
        NetBuilder net(t.s);
        network(net);
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        const QByteArray bytes = calc::circuitsCsv(sum, u',');
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("\"Kreis\";\"Verbraucher\";\"Druckverlust [Pa]\";"
                                          "\"Druckverlust min. [Pa]\";\"Reserve [Pa]\";\"Index\""));
        const QString L1 = QString::number(qRound(double(net.p.strang[1].sec[0].Dp)));
        QCOMPARE(lines[1], QStringLiteral("\"1\";\"T4\";%1;%1;0;\"ja\"").arg(L1));
        QVERIFY(lines[3].startsWith(QStringLiteral("\"1 > 2 > 3\";\"T2\";%1;").arg(L1)));
        QVERIFY(lines[3].endsWith(QStringLiteral(";1355;\"\"")));
    }

    void pipeSeriesFromTheList() {
        RefTables tables;
        const QStringList lines = {"Titel", "Kopf", "----", "", pipeLine("Testrohr  10", 10.0),
                                   pipeLine("Testrohr  30", 30.0), pipeLine("Testrohr  20", 20.0),
                                   "   ", pipeLine("Kupfer 15x1", 13.0), "",
                                   pipeLine("Kupfer 18x1", 16.0)};
        for (int k = 0; k < lines.size(); ++k) tables.RohrHlp[k] = lines[k];
        const QList<calc::PipeSeries> series = calc::pipeSeriesList(tables);
        QCOMPARE(series.size(), 3);
        QCOMPARE(series[0].name, QStringLiteral("Testrohr"));
        QCOMPARE(series[0].sizes.size(), 3);
        QCOMPARE(series[0].sizes[0].Dia, 0.01f);
        QCOMPARE(series[0].sizes[1].Dia, 0.02f); // sorted by diameter
        QCOMPARE(series[0].sizes[2].Dia, 0.03f);
        QCOMPARE(calc::findPipeSeries(series, QStringLiteral(" kupfer 18")), 2);
        QCOMPARE(calc::findPipeSeries(series, QStringLiteral("kupfer")), 1);
        QCOMPARE(calc::findPipeSeries(series, QStringLiteral("Stahl")), -1);
    }

    void shippedListHasItsSeries() {
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        const QList<calc::PipeSeries> series = calc::pipeSeriesList(t.s.tables);
        QVERIFY(series.size() >= 5);
        const int cu = calc::findPipeSeries(series, QStringLiteral("Kupferrohr"));
        QVERIFY(cu >= 0);
        QCOMPARE(series[cu].sizes.first().Dia, 0.008f);
        QCOMPARE(series[cu].sizes.last().Dia, 0.103f);
    }

    // R and v of a candidate are what the section calculation gives once the size is taken;
    // a limit of exactly that R keeps the size, a hair below it takes the next.
    void sizingAtTheBoundary() {
        TestSession t;
        NetBuilder net(t.s);
        network(net);
        calc::recalcNetwork(t.s);
        const Section& x = net.p.strang[1].sec[1];
        const calc::PipeState at20 = calc::pipeWith(net.p, x, 0.02f);
        QVERIFY(at20.ok);
        // v = 0.0002 m3/s / (0.7853975 * 0.0004 m2) = 0.63662 m/s
        QVERIFY(qAbs(at20.Vv - 0.636620) < 1e-5);
        QVERIFY2(qAbs(at20.Rr - handR(0.02)) < 0.002 * handR(0.02),
                 qPrintable(QString::number(at20.Rr) + " vs " + QString::number(handR(0.02))));
        // Current state equals what the calculation stored.
        const calc::PipeState now = calc::pipeWith(net.p, x, x.Dia);
        QCOMPARE(now.Rr, x.Rr);
        QCOMPARE(now.Vv, x.Vv);
        QCOMPARE(now.Dp, float(double(x.Dpl) + x.Dpz));

        calc::PipeSeries series{QStringLiteral("Test"),
                                {{"10", 0.01f}, {"20", 0.02f}, {"30", 0.03f}}};
        calc::SizingLimits exact{at20.Rr, 10};
        QList<calc::SizingRow> rows = calc::proposeSizes(net.p, series, exact, 1);
        QCOMPARE(rows.size(), 1); // the other sections of strang 1 have no pipe
        QVERIFY(rows[0].fits);
        QCOMPARE(rows[0].size.Dia, 0.02f);
        QVERIFY(rows[0].change);

        calc::SizingLimits below{std::nextafter(double(at20.Rr), 0.0), 10};
        rows = calc::proposeSizes(net.p, series, below, 1);
        QCOMPARE(rows[0].size.Dia, 0.03f);

        // The velocity limit alone, exactly at 20 mm.
        calc::SizingLimits speed{1e9, at20.Vv};
        QCOMPARE(calc::proposeSizes(net.p, series, speed, 1)[0].size.Dia, 0.02f);

        // No size carries the flow: reported, not skipped.
        calc::SizingLimits tight{0.001, 10};
        rows = calc::proposeSizes(net.p, series, tight, 0);
        QCOMPARE(rows.size(), 2); // strang 1 section 1, strang 3 section 1
        QVERIFY(!rows[0].fits && !rows[1].fits);
        QVERIFY(calc::sizingText(rows, series, tight).join('\n').contains(
            QStringLiteral("zu großer Durchfluss")));

        // Applied and recalculated, the section shows the proposal's R and v.
        rows = calc::proposeSizes(net.p, series, exact, 1);
        calc::applySize(net.p, rows[0]);
        calc::recalcNetwork(t.s);
        QCOMPARE(x.Dia, 0.02f);
        QCOMPARE(x.Rr, rows[0].proposed.Rr);
        QCOMPARE(x.Vv, rows[0].proposed.Vv);
        QCOMPARE(float(double(x.Dpl) + x.Dpz), rows[0].proposed.Dp);
        QVERIFY(net.p.strang[0].sec[0].Ok); // the balancing valves take up the change
    }

    // 100 Pa/m on Heizung.kx: every proposal keeps both limits, and the next smaller size of
    // its series would not.
    void heizungSizedTo100PaPerM() {
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        QVERIFY(ReadProject(t.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx")));
        calc::recalcNetwork(t.s);
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(t.s.tables);
        const calc::PipeSeries& series = all[0];
        const calc::SizingLimits limits;
        const QList<calc::SizingRow> rows = calc::proposeSizes(t.s.project, series, limits, 1);
        QVERIFY(!rows.isEmpty());
        for (const calc::SizingRow& r : rows) {
            QVERIFY(r.fits);
            QVERIFY(r.proposed.Rr <= 100 && r.proposed.Vv <= 1.0);
            const int k = series.sizes.indexOf(r.size);
            if (k > 0) {
                const calc::PipeState smaller = calc::pipeWith(
                    t.s.project, t.s.project.strang[r.strang].sec[r.section], series.sizes[k - 1].Dia);
                QVERIFY(smaller.Rr > 100 || smaller.Vv > 1.0);
            }
        }
    }

    // Each series brings the roughness of its material from the shipped table; a material the
    // table has no row for leaves each section its own k.
    void seriesRoughnessByMaterial_data() {
        QTest::addColumn<QString>("series");
        QTest::addColumn<double>("k");
        QTest::addColumn<bool>("steel");
        QTest::newRow("copper") << "Kupferrohr EN 1057" << 0.0015 << false;
        QTest::newRow("stainless, not steel")
            << "Edelstahlrohr für Pressverbinder" << 0.0015 << false;
        QTest::newRow("PE-X") << "PE-X-Rohr" << 0.007 << false;
        QTest::newRow("composite") << "Mehrschichtverbund PE-RT/Al/PE-RT" << 0.007 << false;
        QTest::newRow("threaded steel") << "Stahlrohr EN 10255 M" << 0.045 << true;
        QTest::newRow("seamless steel") << "Stahl nahtlos EN 10220" << 0.045 << true;
        QTest::newRow("spiral duct") << "Wickelfalzrohr" << 0.09 << false;
        QTest::newRow("unknown") << "Bambusrohr" << 0.0 << false;
    }
    void seriesRoughnessByMaterial() {
        QFETCH(QString, series);
        QFETCH(double, k);
        QFETCH(bool, steel);
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        const calc::SeriesRoughness r = calc::seriesRoughness(t.s.tables, series);
        QCOMPARE(r.k, double(float(k)));
        QCOMPARE(r.steel, steel);
        QCOMPARE(calc::rectRoughness(t.s.tables).k, double(0.15f));
    }

    // Heizung.kx into copper. Section 1.1 carries 1400 kg/h of water at 70 °C (977.765 kg/m3,
    // 0.00040355 Pa s): V' = 1400 / 3600 / 977.765 = 0.000397733 m3/s. In 35x1,5 (d 32 mm,
    // A = 0.7853975 * 0.032^2 = 0.000804247 m2) v = 0.494540 m/s, Re = 38 344; with copper's
    // k 0.0015 mm Colebrook gives lambda = 0.02240 and R = 0.02240 / 0.032 * 977.765 / 2 *
    // 0.494540^2 = 83.4 Pa/m <= 100; with steel's 0.1 mm lambda = 0.02958, R = 110.1 Pa/m,
    // over the limit. 28x1,5 (d 25 mm) gives v 0.81 m/s and R far above 100.
    void heizungIntoCopper() {
        TestSession t;
        QVERIFY(loadExample(t, QStringLiteral("Heizung.kx")));
        Project& p = t.s.project;
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(t.s.tables);
        const int cu = calc::findPipeSeries(all, QStringLiteral("Kupferrohr"));
        const calc::SizingOptions o =
            calc::sizingOptions(t.s, SizingSettings{}, DuctReference{}, all, cu);
        QVERIFY(!o.gas);
        QCOMPARE(o.seriesK, double(0.0015f));
        // A remark of the engineer's own stays whatever the size.
        p.strang[1].sec[2].Tsbem = QStringLiteral("Steigleitung hinter dem Verteiler");
        const QList<calc::SizingRow> rows = calc::proposeSizes(p, o);

        const calc::SizingRow* r11 = sizingRowOf(rows, 1, 1);
        QVERIFY(r11 && r11->fits && r11->change);
        QCOMPARE(r11->size.line.left(40).simplified(), QStringLiteral("Kupferrohr EN 1057 35x1,5"));
        QCOMPARE(r11->Ks, 0.0015f);
        const double Vp = 1400.0 / 3600 / 977.765;
        const double A = 3.14159 / 4 * 0.032 * 0.032;
        const double hand = handGradient(Vp, 0.032, A, 0.0015, 977.765, 0.00040355);
        QVERIFY2(qAbs(hand - 83.4) < 0.05, qPrintable(QString::number(hand)));
        QVERIFY2(qAbs(r11->proposed.Rr - hand) < 0.002 * hand,
                 qPrintable(QString::number(r11->proposed.Rr)));
        QCOMPARE(qRound(r11->proposed.Rr * 10), 834);
        // With steel's k the same pipe is over the limit: what the roughness decides.
        const calc::PipeState steel = calc::pipeWith(p, p.strang[1].sec[1], 0.032f, 0.1f);
        QCOMPARE(qRound(steel.Rr * 10), 1101);
        QVERIFY(qAbs(steel.Rr - handGradient(Vp, 0.032, A, 0.1, 977.765, 0.00040355)) < 0.3);
        QCOMPARE(r11->remark, QStringLiteral("Kupferrohr EN 1057 35x1,5"));

        int applied = 0;
        for (const calc::SizingRow& r : rows) {
            QVERIFY(r.fits);
            if (!r.change) continue;
            calc::applySize(p, r);
            ++applied;
        }
        QVERIFY(applied >= 10);
        calc::recalcNetwork(t.s);
        for (const calc::SizingRow& r : rows) {
            const Section& x = p.strang[r.strang].sec[r.section];
            QCOMPARE(x.Ks, 0.0015f);
            QCOMPARE(x.Dia, r.size.Dia);
            QCOMPARE(x.Rr, r.proposed.Rr);
        }
        QCOMPARE(p.strang[1].sec[1].Tsbem, QStringLiteral("Kupferrohr EN 1057 35x1,5"));
        QCOMPARE(p.strang[1].sec[2].Tsbem, QStringLiteral("Steigleitung hinter dem Verteiler"));
        QVERIFY(calc::remarkNamesPipe(QStringLiteral("Stahlrohr DN 32"), all));
        QVERIFY(calc::remarkNamesPipe(QStringLiteral("kupferrohr 18x1"), all));
        QVERIFY(calc::remarkNamesPipe(QStringLiteral("500 x 300"), all));
        QVERIFY(!calc::remarkNamesPipe(QStringLiteral("Strangregulierventil DN 15"), all));
        QVERIFY(
            !calc::remarkNamesPipe(QStringLiteral("DN 32 Stahlrohr"), all)); // words out of order
    }

    // A steel series keeps the k of a steel section (the engineer chose "gebraucht") and gives
    // other sections that of new steel.
    void steelKeepsItsOwnRoughness() {
        TestSession t;
        QVERIFY(loadExample(t, QStringLiteral("Heizung.kx")));
        Project& p = t.s.project;
        p.strang[1].sec[2].Ks = 0.0015f; // copper so far
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(t.s.tables);
        const calc::SizingOptions o =
            calc::sizingOptions(t.s, SizingSettings{}, DuctReference{}, all, 0);
        QVERIFY(o.steel);
        const QList<calc::SizingRow> rows = calc::proposeSizes(p, o);
        QVERIFY(rows.size() > 2);
        for (const calc::SizingRow& r : rows) {
            const float own = p.strang[r.strang].sec[r.section].Ks;
            QCOMPARE(r.Ks, own == 0.1f ? 0.1f : 0.045f);
        }
        QCOMPARE(sizingRowOf(rows, 1, 2)->Ks, 0.045f);
        // A k the user gave the series holds for the other sections.
        SizingSettings st;
        st.setRoughness(all[0].name, 0.07);
        const calc::SizingOptions own = calc::sizingOptions(t.s, st, DuctReference{}, all, 0);
        QCOMPARE(sizingRowOf(calc::proposeSizes(p, own), 1, 2)->Ks, 0.07f);
    }

    // Lueftung.kx (air, 1.2043 kg/m3) with the shipped defaults for gases: spiral ducts for the
    // round sections, standard sides for the rectangular one, every velocity within the limit
    // of main strangs (6 m/s) and side strangs (4 m/s), nothing too large for the series.
    void ventilationWithAirDefaults() {
        TestSession t;
        QVERIFY(loadExample(t, QStringLiteral("Lueftung.kx")));
        QVERIFY(calc::isGas(t.s.project, t.s.plausibility));
        const DuctReference ref = loadDuctReference(t.s);
        QCOMPARE(ref.sides.size(), 15);
        QCOMPARE(ref.vmaxMain, 6.0);
        QCOMPARE(ref.vmaxBranch, 4.0);
        const SizingSettings st = loadSizingSettings(t.s, sizingDefaults(ref));
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(t.s.tables);
        const int k = calc::settingsSeries(all, st, true);
        QCOMPARE(all[k].name, QStringLiteral("Wickelfalzrohr"));
        const calc::SizingOptions o = calc::sizingOptions(t.s, st, ref, all, k);
        const QList<calc::SizingRow> rows = calc::proposeSizes(t.s.project, o);
        QCOMPARE(rows.size(), 5); // 1.1 rectangular, 1.2, 1.3, 2.1, 3.1 spiral
        QVERIFY(!calc::sizingText(rows, o).join(u'\n').contains(
            QStringLiteral("zu großer Durchfluss")));
        for (const calc::SizingRow& r : rows) {
            QVERIFY(r.fits);
            const bool side = t.s.project.strang[r.strang].Stref > 0;
            QVERIFY2(r.proposed.Vv <= (side ? 4.0f : 6.0f),
                     qPrintable(QString::number(r.proposed.Vv)));
            QVERIFY(r.proposed.Rr <= 1.0f);
            QCOMPARE(r.Ks, r.rect ? 0.15f : 0.09f);
        }
        const calc::SizingRow* duct = sizingRowOf(rows, 1, 1);
        QVERIFY(duct->rect);
        QVERIFY(ref.sides.contains(std::round(duct->proposed.A1 * 1000)));
        QVERIFY(ref.sides.contains(std::round(duct->proposed.A2 * 1000)));
        QVERIFY(duct->proposed.A1 <= 4 * duct->proposed.A2 &&
                duct->proposed.A2 <= 4 * duct->proposed.A1);
    }

    // The rectangular duct 500 x 300 of Lueftung.kx: 1800 m3/h = 0.5 m3/s of air (1.2043 kg/m3,
    // 1.8206e-5 Pa s), k 0.15 mm. Now: A 0.15 m2, v 3.333 m/s, Dh 0.375 m, R 0.365 Pa/m.
    // At R max 0.3 the cross-sections of standard sides within 1 : 4, smallest area first:
    //   400 x 250, 500 x 200 (0.10 m2, v 5.0): R 0.989, 1.084
    //   400 x 300, 600 x 200 (0.12 m2): R 0.617, 0.727;  500 x 250 (0.125): 0.592
    //   500 x 300, 600 x 250 (0.15 m2): 0.365, 0.394
    //   400 x 400, 800 x 200 (0.16 m2, v 3.125): the squarer first, 400 x 400: Dh 0.4 m,
    //   Re 82 690, lambda 0.02049, R = 0.02049 / 0.4 * 1.2043 / 2 * 3.125^2 = 0.2994 Pa/m.
    // With the height fixed at 300 mm: 600 x 300 (0.18 m2, v 2.778, Dh 0.4): R 0.241.
    void rectangularDuctAtLowGradient_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<double>("R");
        QTest::newRow("any height") << 0.0 << 400 << 400 << 0.2994;
        QTest::newRow("height 300") << 300.0 << 600 << 300 << 0.241;
    }
    void rectangularDuctAtLowGradient() {
        QFETCH(double, height);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(double, R);
        TestSession t;
        QVERIFY(loadExample(t, QStringLiteral("Lueftung.kx")));
        Project& p = t.s.project;
        const DuctReference ref = loadDuctReference(t.s);
        SizingSettings st = sizingDefaults(ref);
        st.gasRmax = 0.3;
        st.fixedHeight = height;
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(t.s.tables);
        calc::SizingOptions o =
            calc::sizingOptions(t.s, st, ref, all, calc::settingsSeries(all, st, true));
        o.strang = 1;
        const Section& x = p.strang[1].sec[1];
        QCOMPARE(x.Tsbem, QStringLiteral("500 x 300"));
        const double hereR = handGradient(0.5, 0.375, 0.15, 0.15, 1.2043, 1.8206e-5);
        QVERIFY(qAbs(x.Rr - hereR) < 0.002 * hereR);
        QCOMPARE(qRound(x.Rr * 100), 37);

        const QList<calc::SizingRow> rows = calc::proposeSizes(p, o);
        const calc::SizingRow* r = sizingRowOf(rows, 1, 1);
        QVERIFY(r && r->fits && r->rect && r->change);
        QCOMPARE(qRound(r->proposed.A1 * 1000), a);
        QCOMPARE(qRound(r->proposed.A2 * 1000), b);
        const double Dh = 2.0 * a * b / (a + b) / 1000;
        const double hand = handGradient(0.5, Dh, a * b / 1e6, 0.15, 1.2043, 1.8206e-5);
        QVERIFY2(qAbs(hand - R) < 0.0006, qPrintable(QString::number(hand)));
        QVERIFY(qAbs(r->proposed.Rr - hand) < 0.002 * hand);
        QVERIFY(r->proposed.Rr <= 0.3f);
        // Every cross-section before it exceeds the limit.
        for (const calc::RectSize& c : o.rects) {
            if (c.A1 == r->proposed.A1 && c.A2 == r->proposed.A2) break;
            QVERIFY(calc::ductWith(p, x, c.A1, c.A2, 0.15f).Rr > 0.3f);
        }
        calc::applySize(p, *r);
        calc::recalcNetwork(t.s);
        QCOMPARE(x.RK, qint16(1));
        QCOMPARE(x.Tsbem, QStringLiteral("%1 x %2").arg(a).arg(b));
        QCOMPARE(x.Ks, 0.15f);
        QCOMPARE(x.Rr, r->proposed.Rr);
    }

    // Standard sides within the aspect ratio, smallest area first, the squarer one first
    // between equal areas; a fixed height takes every side beside it.
    void rectangularCandidates() {
        auto text = [](const QList<calc::RectSize>& list) {
            QStringList out;
            for (const calc::RectSize& r : list)
                out << QStringLiteral("%1x%2").arg(qRound(r.A1 * 1000)).arg(qRound(r.A2 * 1000));
            return out.join(u' ');
        };
        QCOMPARE(text(calc::rectSizes({100, 200, 400}, 4, 0)),
                 QStringLiteral("100x100 200x100 200x200 400x100 400x200 400x400"));
        QCOMPARE(text(calc::rectSizes({100, 200, 400}, 2, 0)),
                 QStringLiteral("100x100 200x100 200x200 400x200 400x400"));
        QCOMPARE(text(calc::rectSizes({100, 200, 400, 1000}, 4, 200)),
                 QStringLiteral("100x200 200x200 400x200"));
    }

    // Strang 3 of the hand network leaves strang 2 at X and rejoins it at Y: DpRef = 2000 Pa.
    // Its section 1 has no length and zeta 10 at 180 kg/h of water (0.00005 m3/s); section 2
    // is its balancing valve, slot 1 with kvs 2.5 m3/h, fully open 100000 * (0.18/2.5)^2 =
    // 518.4 Pa. With 500 Pa left for the valve the strang may lose 2000 - 500 = 1500 Pa, so
    // the pipe 1500 - 518.4 = 981.6 Pa: 10 * 500 * v^2 <= 981.6, v <= 0.44309 m/s.
    //   10 mm: v = 0.00005 / (0.7853975 * 0.0001) = 0.63662 m/s, 10 * Pd = 2026.4 Pa: too much
    //   12 mm: v = 0.00005 / (0.7853975 * 0.000144) = 0.44210 m/s, 10 * Pd = 977.3 Pa: fits
    // so 12 mm, where the usual sizing (R <= 100 Pa/m) would take 16 mm. The valve then
    // takes 2000 - 977.3 = 1022.7 Pa, its 518.4 fully open and more than the 500 left.
    void sideStrangUsesItsReference() {
        TestSession t;
        NetBuilder net(t.s);
        network(net);
        calc::recalcNetwork(t.s);
        QCOMPARE(net.p.strang[3].DpRef, 2000.f);
        calc::SizingOptions o;
        o.series = {QStringLiteral("Test"),
                    {{"10", 0.01f}, {"12", 0.012f}, {"16", 0.016f}, {"20", 0.02f}}};
        o.strang = 3;
        QCOMPARE(calc::proposeSizes(net.p, o)[0].size.Dia, 0.016f); // the usual way

        o.useAvailable = true;
        o.valveMin = 500;
        const QList<calc::SizingRow> rows = calc::proposeSizes(net.p, o);
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows[0].byReference);
        QCOMPARE(rows[0].size.Dia, 0.012f);
        const double v12 = 0.00005 / (3.14159 / 4 * 0.012 * 0.012);
        QVERIFY(qAbs(rows[0].proposed.Dp - 10 * 500 * v12 * v12) < 0.01);
        QVERIFY(qAbs(rows[0].proposed.Dp - 977.25) < 0.05);
        QVERIFY(qAbs(calc::fullyOpenLoss(net.p, net.p.strang[3].sec[2]) - 518.4) < 0.01);

        calc::applySize(net.p, rows[0]);
        calc::recalcNetwork(t.s);
        QVERIFY(net.p.strang[0].sec[0].Ok);
        QVERIFY(qAbs(net.p.strang[3].sec[2].Dpk - (2000 - 977.25)) < 0.05);

        // Too little to leave: the usual sizes, and why.
        o.valveMin = 1900;
        const QList<calc::SizingRow> none = calc::proposeSizes(net.p, o);
        QVERIFY(!none[0].byReference);
        QCOMPARE(none[0].note, QStringLiteral("DpRef reicht nicht"));
    }

    // Lueftung.kx with the defaults for air: the main duct B - Büro 3 (1.3, 600 m3/h) grows
    // from 200 to 250 mm, its loss dp = dpl + dpz from 78.66 to about 31 Pa. Strang 3 (B -
    // Büro 2, 600 m3/h) runs beside it, with its valve ("dp aus Referenzstrang", no slot: 0 Pa
    // fully open) in its only section: it may lose DpRef' - 20 Pa, DpRef' = 78.66 - 78.66 +
    // dp(1.3 new). Sized the usual way (250 mm, 32 Pa) it would lose more than that; against
    // the reference it takes the smallest spiral duct that stays within, and the next smaller
    // one would not.
    void ventilationSideStrangsUseTheirReference() {
        TestSession t;
        QVERIFY(loadExample(t, QStringLiteral("Lueftung.kx")));
        Project& p = t.s.project;
        const DuctReference ref = loadDuctReference(t.s);
        SizingSettings st = sizingDefaults(ref);
        st.useAvailable = true;
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(t.s.tables);
        const calc::SizingOptions o =
            calc::sizingOptions(t.s, st, ref, all, calc::settingsSeries(all, st, true));
        QCOMPARE(o.valveMin, 20.0);
        const QList<calc::SizingRow> rows = calc::proposeSizes(p, o);
        const calc::SizingRow* main = sizingRowOf(rows, 1, 3);
        const calc::SizingRow* side = sizingRowOf(rows, 3, 1);
        QCOMPARE(main->size.Dia, 0.25f);
        QVERIFY(qAbs(main->current.Dp - 78.66) < 0.01);
        QVERIFY(side->byReference);
        const double budget = p.strang[3].DpRef + (main->proposed.Dp - main->current.Dp) - 20;
        QVERIFY(qAbs(budget - (78.66 - 78.66 + main->proposed.Dp - 20)) < 0.01);
        QVERIFY(side->proposed.Dp <= budget);
        const int k = int(o.series.sizes.indexOf(side->size));
        QVERIFY(k > 0);
        QVERIFY(calc::pipeWith(p, p.strang[3].sec[1], o.series.sizes[k - 1].Dia, 0.09f).Dp > budget);
        QCOMPARE(side->size.Dia, 0.355f);
        for (const calc::SizingRow& r : rows) calc::applySize(p, r);
        calc::recalcNetwork(t.s);
        QVERIFY(p.strang[0].sec[0].Ok);
        QVERIFY(p.strang[3].sec[1].Dpk >= 20 - 0.01f);
    }

    // After sizing, what keeps the network from being OK names the strang and the reason.
    void problemsNameTheStrang() {
        TestSession t;
        NetBuilder net(t.s);
        network(net, 200); // zeta 200 in strang 3: more than its reference offers
        const QList<calc::CalcMessage> messages = calc::recalcNetwork(t.s);
        QVERIFY(!net.p.strang[0].sec[0].Ok);
        const QStringList problems = calc::networkProblems(net.p, messages);
        // The balancing valve of strang 3 would have to add a negative loss.
        QVERIFY2(problems.contains(QStringLiteral("Strang 3, TS 2 (T2): Druckverlust aktueller "
                                                  "Strang zu gross; unzulässiger kv-Wert")),
                 qPrintable(problems.join(u'\n')));
    }

    // The duct reference: the shipped file names its sources; a line of another kind is
    // refused with its number.
    void ductReferenceFile() {
        const DuctReference shipped = parseDuctReference(QString::fromLatin1(
            readBytes(QStringLiteral(KALVEX_SOURCE_DIR "/data/Kanalmasse.txt"))));
        QCOMPARE(shipped.sides, DuctReference{}.sides);
        QVERIFY(shipped.sourceMain.contains(QStringLiteral("CIBSE")));
        QCOMPARE(shipped.RmaxBranch, 1.0);
        const DuctReference own = parseDuctReference(QStringLiteral(
            "' eigene\r\n\"Seite\",250\r\n\"Seite\",125\r\n\"Abzweig\",0.5,3,\"Büro\"\r\n"));
        QCOMPARE(own.sides, (QList<double>{125, 250}));
        QCOMPARE(own.vmaxBranch, 3.0);
        QCOMPARE(own.vmaxMain, 6.0);
        for (const char* bad : {"\"Kante\",100\r\n", "\"Seite\",0\r\n", "' nur Anmerkung\r\n",
                                "\"Hauptkanal\",1\r\n\"Seite\",100\r\n"}) {
            try {
                parseDuctReference(QString::fromLatin1(bad));
                QFAIL(bad);
            } catch (const FileFailure&) {
            }
        }
        TestSession t;
        writeBytes(t.path(kDuctReferenceFile), "\"Seite\",-1\r\n");
        QCOMPARE(loadDuctReference(t.s).sides.size(), 15);
        QCOMPARE(t.logLines().size(), 1);
        QVERIFY(t.logLines()[0].contains(QStringLiteral("Kanal/Load-")));
    }

    // The CSV read back by Python's csv module gives every number of the section results to
    // the decimals it shows.
    void csvReadBackByPython_data() {
        QTest::addColumn<QString>("project"); // empty: the hand network
        QTest::addColumn<QString>("decimal");
        QTest::newRow("hand network, comma") << QString() << ",";
        QTest::newRow("hand network, point") << QString() << ".";
        QTest::newRow("Heizung.kx") << "Heizung.kx" << ",";
        QTest::newRow("Lueftung.kx") << "Lueftung.kx" << ",";
    }
    void csvReadBackByPython() {
        QFETCH(QString, project);
        QFETCH(QString, decimal);
        TestSession t;
        NetBuilder net(t.s);
        if (project.isEmpty()) {
            network(net);
            net.p.strang[2].sec[1].Tsbez = QStringLiteral("Vor \"Süd\"; Ost");
        } else {
            t.installData();
            QVERIFY(LoadStartup(t.s));
            QVERIFY(ReadProject(t.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/") + project));
        }
        const QList<calc::CalcMessage> messages = calc::recalcNetwork(t.s);
        const QChar sign = decimal.front();
        const QByteArray csv = calc::sectionResultsCsv(t.s.project, messages, sign);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QString file = t.path(QStringLiteral("out.csv"));
        writeBytes(file, csv);
        QProcess py;
        py.start(QStringLiteral("python3"),
                 {QStringLiteral(KALVEX_SOURCE_DIR "/scripts/csv_to_json.py"), file});
        QVERIFY(py.waitForFinished(20000));
        QCOMPARE(py.exitCode(), 0);
        const QJsonArray rows = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
        QVERIFY(rows.size() > 1);
        const QJsonArray header = rows[0].toArray();
        QCOMPARE(header.size(), 27);
        QCOMPARE(header[6].toString(), t.s.project.Tim ? QStringLiteral("m' [kg/h]")
                                                       : QStringLiteral("m' [kg/s]"));
        auto num = [&](const QJsonValue& v) {
            QString text = v.toString();
            if (sign != u'.') {
                if (text.contains(u'.')) return qQNaN(); // a point would be misread
                text.replace(sign, u'.');
            }
            bool ok = false;
            const double d = text.toDouble(&ok);
            return ok ? d : qQNaN();
        };
        auto decimalsOf = [&](const QJsonValue& v) {
            const QString text = v.toString();
            const int at = text.indexOf(sign);
            return at < 0 ? 0 : int(text.size() - at - 1);
        };
        // Within half a unit of the last decimal shown (and a float's own rounding).
        auto same = [&](const QJsonValue& v, double want, const char* what, int row) {
            const double got = num(v);
            const double tol = 0.5 * std::pow(10.0, -decimalsOf(v)) * 1.000001 + std::abs(want) * 1e-7;
            if (!(std::abs(got - want) <= tol))
                QTest::qFail(qPrintable(QStringLiteral("row %1 %2: %3 vs %4")
                                            .arg(row)
                                            .arg(QLatin1StringView(what), v.toString())
                                            .arg(want, 0, 'g', 9)),
                             __FILE__, __LINE__);
        };
        const Project& p = t.s.project;
        const double perUnit = p.Tim ? 3600 : 1;
        int sections = 0, strangs = 0;
        for (int k = 1; k < rows.size(); ++k) {
            const QJsonArray r = rows[k].toArray();
            QCOMPARE(r.size(), 27);
            const int s = int(num(r[1]));
            if (r[0].toString() == u"Strang") {
                ++strangs;
                const Section& tot = p.strang[s].sec[0];
                QCOMPARE(r[3].toString(), p.strang[s].Rbez);
                same(r[15], tot.Lang, "L", k);
                same(r[20], tot.Dpl, "dpl", k);
                same(r[22], tot.Dpz, "dpz", k);
                same(r[23], tot.Dpk, "dpk", k);
                same(r[24], tot.Dp, "dp", k);
                continue;
            }
            ++sections;
            const int j = int(num(r[2]));
            const Section& x = p.strang[s].sec[j];
            QCOMPARE(r[3].toString(), x.Tsbez);
            QCOMPARE(r[4].toString(), p.strang[s].sec[j - 1].Pte);
            QCOMPARE(r[5].toString(), x.Pte);
            same(r[6], x.Mp * perUnit, "m'", k);
            same(r[7], x.Vp * perUnit, "V'", k);
            QCOMPARE(int(num(r[8])), int(x.Par));
            if (x.RK == 0) same(r[10], double(x.Dia) * 1000, "D", k);
            if (x.RK == 1) {
                same(r[11], double(x.A1) * 1000, "a", k);
                same(r[12], double(x.A2) * 1000, "b", k);
            }
            if (x.RK == 2) {
                same(r[13], x.Aka, "A", k);
                same(r[14], x.Uka, "U", k);
            }
            same(r[15], x.Lang, "L", k);
            same(r[16], x.Vv, "v", k);
            same(r[17], x.Re, "Re", k);
            same(r[18], x.Lamda, "lambda", k);
            same(r[19], x.Rr, "R", k);
            same(r[20], x.Dpl, "dpl", k);
            same(r[21], x.Zetot, "zeta", k);
            same(r[22], x.Dpz, "dpz", k);
            same(r[23], x.Dpk, "dpk", k);
            same(r[24], x.Dp, "dp", k);
            QCOMPARE(r[25].toString(), x.Ok ? QStringLiteral("ja") : QStringLiteral("nein"));
        }
        QVERIFY(sections > 0);
        QVERIFY(strangs > 0);
    }

    // The sizing settings live in a file of their own, never in Userp.txt; every line with a
    // fixed count of items.
    void sizingSettingsFile() {
        TestSession t;
        SizingSettings none = loadSizingSettings(t.s);
        QCOMPARE(none.Rmax, 100.0);
        QCOMPARE(none.vmax, 1.0);
        QVERIFY(none.series.isEmpty());
        SizingSettings mine;
        mine.Rmax = 150;
        mine.vmax = 1.5;
        mine.series = QStringLiteral("Kupferrohr");
        mine.gasRmax = 0.8;
        mine.gasVmaxBranch = 3;
        mine.gasSeries = QStringLiteral("Wickelfalzrohr");
        mine.fixedHeight = 300;
        mine.valveMinGas = 25;
        mine.useAvailable = true;
        mine.setRoughness(QStringLiteral("Kupferrohr EN 1057"), 0.002);
        mine.setRoughness(calc::kRectSeriesName, 0.12);
        QVERIFY(saveSizingSettings(t.s, mine));
        QCOMPARE(readBytes(t.path(kSizingSettingsFile)),
                 QByteArray("150,1.5\r\n\"Kupferrohr\"\r\n0.8,6,1,3\r\n\"Wickelfalzrohr\"\r\n"
                            "4,300\r\n3000,25,#TRUE#\r\n\"Kupferrohr EN 1057\",0.002\r\n"
                            "\"Rechteckkanal\",0.12\r\n"));
        const SizingSettings back = loadSizingSettings(t.s);
        QCOMPARE(back.Rmax, 150.0);
        QCOMPARE(back.vmax, 1.5);
        QCOMPARE(back.series, QStringLiteral("Kupferrohr"));
        QCOMPARE(back.gasRmax, double(0.8f));
        QCOMPARE(back.gasVmaxBranch, 3.0);
        QCOMPARE(back.gasSeries, QStringLiteral("Wickelfalzrohr"));
        QCOMPARE(back.fixedHeight, 300.0);
        QCOMPARE(back.valveMinGas, 25.0);
        QVERIFY(back.useAvailable);
        QCOMPARE(back.roughnessOf(QStringLiteral("Kupferrohr EN 1057")), double(0.002f));
        QCOMPARE(back.roughnessOf(calc::kRectSeriesName), double(0.12f));
        QCOMPARE(back.roughnessOf(QStringLiteral("PE-X-Rohr")), -1.0);
        QVERIFY(!QFileInfo::exists(t.path(QStringLiteral("Userp.txt"))));

        // The file of two lines written before: the rest from the defaults given.
        writeBytes(t.path(kSizingSettingsFile), "120,1.2\r\n\"Kupferrohr\"\r\n");
        SizingSettings defaults;
        defaults.gasVmax = 5;
        const SizingSettings old = loadSizingSettings(t.s, defaults);
        QCOMPARE(old.Rmax, double(120.f));
        QCOMPARE(old.gasVmax, 5.0);
        QVERIFY(!old.useAvailable);

        // A broken file: logged, the defaults hold.
        writeBytes(t.path(kSizingSettingsFile), "0,1\r\n");
        QCOMPARE(loadSizingSettings(t.s).Rmax, 100.0);
        QCOMPARE(t.logLines().size(), 1);
        QVERIFY(t.logLines()[0].contains(QStringLiteral("Dimension/Load-")));
        writeBytes(t.path(kSizingSettingsFile), "abc\r\n");
        QCOMPARE(loadSizingSettings(t.s).vmax, 1.0);
        QCOMPARE(t.logLines().size(), 2);
        writeBytes(t.path(kSizingSettingsFile), "100,1\r\n\"\"\r\n1,6,1\r\n");
        QCOMPARE(loadSizingSettings(t.s, defaults).gasVmax, 5.0); // a line short of an item
        QCOMPARE(t.logLines().size(), 3);
        writeBytes(t.path(kSizingSettingsFile), "100,1\r\n\"\"\r\n1,6,1,4\r\n\"\"\r\n0.5,0\r\n");
        QCOMPARE(loadSizingSettings(t.s).aspectMax, 4.0); // longest side shorter than shortest
        QCOMPARE(t.logLines().size(), 4);

        // A folder that cannot be written: logged, nothing else changes.
        t.s.programDir = t.path(QStringLiteral("fehlt/nicht/da"));
        t.expectNotice(QStringLiteral("Fehler beim Speichern"));
        QVERIFY(!saveSizingSettings(t.s, {}));
    }

    void valveListCsvAndText() {
        TestSession t;
        NetBuilder net(t.s);
        network(net);
        net.p.strang[3].sec[2].Tsbez =
            QStringLiteral("Heizkörper Wohnzimmer an der Nordwand, links");
        net.p.valve[1].Vfab = QStringLiteral("Strangventil DN 15 mit Messnippeln und Entleerung, "
                                             "Voreinstellung in 0,1-Schritten");
        calc::recalcNetwork(t.s);
        const calc::NetworkSummary sum = calc::summarizeNetwork(net.p, t.s.plausibility);
        const QString csv = QString::fromUtf8(calc::valveListCsv(sum, u',').mid(3));
        const QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(
            lines[0],
            QStringLiteral(
                "\"Strang\";\"TS\";\"Bezeichnung\";\"Stellorgan-Nr\";\"Fabrikat\";\"Betriebsart\";"
                "\"m' [kg/h]\";\"kvs [m3/h]\";\"kv erf. [m3/h]\";\"Voreinstellung\";"
                "\"Voreinstellung interpoliert\";\"kv Voreinstellung [m3/h]\";"
                "\"dpk Voreinstellung [Pa]\";\"dpk [Pa]\";\"dpk offen [Pa]\";\"Reserve [Pa]\";"
                "\"Autorität\";\"Index\";\"Hinweis\""));
        // 0.36 * sqrt(100000 / 12000) = 1.039 m3/h; no slot, so no kvs and no presetting.
        QVERIFY(lines[6].startsWith(QStringLiteral(
            "2;3;\"T3\";0;\"\";\"dpk bekannt\";360,000;;1,039;\"\";;;;12000;0;;0,")));
        // See summaryByHand: 3,53 between the labels 3 and 4, 1266 Pa at kv 1,6.
        QCOMPARE(
            lines[7],
            QStringLiteral(
                "3;2;\"Heizkörper Wohnzimmer an der Nordwand, links\";1;\"Strangventil DN 15 mit "
                "Messnippeln und Entleerung, Voreinstellung in 0,1-Schritten\";"
                "\"dp aus "
                "Referenzstrang\";180,000;2,500;1,315;\"4\";3,53;1,600;1266;1873;518;1355;;"
                "\"\";\"\""));
        QVERIFY(lines[1].contains(QStringLiteral(";\"ja\";")));

        // The text: whole names and products, the index circuit's valves marked.
        const QStringList text = calc::valveListText(net.p, sum);
        const QString all = text.join(u'\n');
        QVERIFY(all.contains(QStringLiteral("Heizkörper Wohnzimmer an der Nordwand, links")));
        QVERIFY(all.contains(QStringLiteral("Voreinstellung in 0,1-Schritten")));
        QCOMPARE(text.filter(QRegularExpression(QStringLiteral("^\\*  1 "))).size(), 3);
        for (const QString& line : text) QVERIFY2(line.size() <= 112, qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestNetSummary)
#include "test_netsummary.moc"
