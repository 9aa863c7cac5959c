#include "calc/plausibility.h"
#include "calc/recalc.h"
#include "files/plausibilityfile.h"
#include "files/projectfile.h"
#include "files/recordio.h"
#include "files/startup.h"
#include "model/timeunit.h"
#include "netbuilder.h"
#include "testsupport.h"

#include <QTest>

using calc::Plausibility;
using Rule = Plausibility::Rule;

namespace {

// One section of strang 1, water or air (20 °C) in a project counting per hour; the
// velocity is V' / 3600 / (3.14159/4 D²), as the calculation finds it.
struct Case {
    bool air;
    qint16 rk;
    float dia, a1, a2, aka, uka, lang;
    float vpin;     // m3/h
    float etaf = 0; // 0: the fluid's own viscosity
};

void build(Project& p, const Case& c) {
    if (c.air) {
        p.Rhof = 1.2f;
        p.Etaf = 1.8e-5f;
        p.Rho0 = 1.2f;
    }
    if (c.etaf > 0) p.Etaf = c.etaf;
    Strang& st = p.strang[1];
    st.Rbez = QStringLiteral("S");
    st.Nts = 1;
    Section& x = st.sec[1];
    x.Tsbez = QStringLiteral("T1");
    x.RK = c.rk;
    x.Dia = c.dia;
    x.A1 = c.a1;
    x.A2 = c.a2;
    x.Aka = c.aka;
    x.Uka = c.uka;
    x.Lang = c.lang;
    x.Vpin = c.vpin;
    x.Ks = 0.1f;
    x.Par = 1;
}

QStringList fieldsOf(const QList<Plausibility>& all, Rule rule) {
    QStringList fields;
    for (const Plausibility& w : all)
        if (w.rule == rule) fields << w.field;
    return fields;
}

} // namespace

Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(Rule)

class TestPlausibility : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each rule: a value that warns and one at its boundary that does not. Only the rule of
    // the row is looked at; a slip may well trip others beside it.
    void rules_data() {
        QTest::addColumn<Case>("c");
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("field"); // empty: the rule stays silent
        // clang-format off
        // Water, D 0.1 m: A = 0.785398 * 0.01 = 0.00785398 m2.
        // 1 m3/h: v = 0.000277778 / 0.00785398 = 0.0354 m/s < 0.05.
        QTest::newRow("water slow") << Case{false, 0, 0.1f, 0, 0, 0, 0, 10, 1} << Rule::Velocity << "Vv";
        // 1.42 m3/h: v = 0.000394444 / 0.00785398 = 0.05022 m/s >= 0.05.
        QTest::newRow("water just usual") << Case{false, 0, 0.1f, 0, 0, 0, 0, 10, 1.42f} << Rule::Velocity << "";
        // 90 m3/h: v = 0.025 / 0.00785398 = 3.183 m/s > 3.
        QTest::newRow("water fast") << Case{false, 0, 0.1f, 0, 0, 0, 0, 10, 90} << Rule::Velocity << "Vv";
        // 84 m3/h: v = 0.0233333 / 0.00785398 = 2.971 m/s <= 3.
        QTest::newRow("water fast but usual") << Case{false, 0, 0.1f, 0, 0, 0, 0, 10, 84} << Rule::Velocity << "";
        // Air, D 0.2 m: A = 0.0314159 m2. 1000 m3/h typed per second (0.278):
        // v = 0.278 / 3600 / 0.0314159 = 0.00246 m/s < 0.5.
        QTest::newRow("air per second") << Case{true, 0, 0.2f, 0, 0, 0, 0, 10, 0.278f} << Rule::Velocity << "Vv";
        // 57 m3/h: v = 0.0158333 / 0.0314159 = 0.504 m/s >= 0.5.
        QTest::newRow("air slow but usual") << Case{true, 0, 0.2f, 0, 0, 0, 0, 10, 57} << Rule::Velocity << "";
        // D 200 typed for 0.2 m: far above the largest 4 m for gas.
        QTest::newRow("air D in mm") << Case{true, 0, 200, 0, 0, 0, 0, 10, 1000} << Rule::Millimetres << "Dia";
        QTest::newRow("air D 4 m") << Case{true, 0, 4, 0, 0, 0, 0, 10, 1000} << Rule::Millimetres << "";
        // Water D 27.3 for 0.0273 m, above 1.5 m; 1.5 m itself is no slip.
        QTest::newRow("water D in mm") << Case{false, 0, 27.3f, 0, 0, 0, 0, 10, 1} << Rule::Millimetres << "Dia";
        QTest::newRow("water D 1.5 m") << Case{false, 0, 1.5f, 0, 0, 0, 0, 10, 1} << Rule::Millimetres << "";
        QTest::newRow("air side b in mm") << Case{true, 1, 0, 0.5f, 500, 0, 0, 10, 1000} << Rule::Millimetres << "A2";
        QTest::newRow("air side b 4 m") << Case{true, 1, 0, 0.5f, 4, 0, 0, 10, 1000} << Rule::Millimetres << "";
        // Air with the viscosity typed in mPa s (0.018 for 1.8e-5 Pa s), 1000 m3/h in D 0.05:
        // A = 0.0019635, v = 0.277778 / 0.0019635 = 141.5 m/s,
        // Re = 141.5 * 0.05 * 1.2 / 0.018 = 472: laminar (below about 1770 here) at Dh 0.05.
        QTest::newRow("laminar at Dh 0.05") << Case{true, 0, 0.05f, 0, 0, 0, 0, 10, 1000, 0.018f} << Rule::Laminar << "Re";
        // D 0.049: A = 0.00188574, v = 147.3 m/s, Re = 147.3 * 0.049 * 1.2 / 0.018 = 481,
        // laminar too, but below Dh 0.05 laminar flow is possible.
        QTest::newRow("laminar below Dh 0.05") << Case{true, 0, 0.049f, 0, 0, 0, 0, 10, 1000, 0.018f} << Rule::Laminar << "";
        // A 0.06 m2: the circle has U = 2 sqrt(pi * 0.06) = 0.868332 m.
        QTest::newRow("perimeter below circle") << Case{true, 2, 0, 0, 0, 0.06f, 0.5f, 10, 1000} << Rule::Perimeter << "Uka";
        // 0.868 is the circle rounded to three decimals (0.04 % below): no slip.
        QTest::newRow("perimeter of the circle") << Case{true, 2, 0, 0, 0, 0.06f, 0.868f, 10, 1000} << Rule::Perimeter << "";
        QTest::newRow("no length") << Case{false, 0, 0.1f, 0, 0, 0, 0, 0, 2} << Rule::ZeroLength << "Lang";
        // A section without cross-section carries only its valve: no length is right there.
        QTest::newRow("no length, valve only") << Case{false, 0, 0, 0, 0, 0, 0, 0, 2} << Rule::ZeroLength << "";
        QTest::newRow("no flow") << Case{false, 0, 0.1f, 0, 0, 0, 0, 10, 0} << Rule::ZeroFlow << "Mpin";
        QTest::newRow("small flow") << Case{false, 0, 0.1f, 0, 0, 0, 0, 10, 0.001f} << Rule::ZeroFlow << "";
        // clang-format on
    }
    void rules() {
        QFETCH(Case, c);
        QFETCH(Rule, rule);
        QFETCH(QString, field);
        TestSession t;
        NetBuilder net(t.s);
        build(t.s.project, c);
        const QList<Plausibility> all = calc::projectWarnings(t.s.project, t.s.plausibility);
        QCOMPARE(fieldsOf(all, rule), field.isEmpty() ? QStringList() : QStringList{field});
        for (const Plausibility& w : all) {
            QCOMPARE(w.strang, qint16(1));
            QCOMPARE(w.section, qint16(1));
            QVERIFY(!w.reason.isEmpty());
        }
    }

    // The warnings are found beside the calculation: its results and messages stay.
    void calculationUntouched() {
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        NetBuilder net(t.s);
        build(t.s.project, Case{false, 0, 27.3f, 0, 0, 0, 0, 10, 1});
        const QList<calc::CalcMessage> before = calc::recalcNetwork(t.s);
        const Section x = t.s.project.strang[1].sec[1];
        QVERIFY(!calc::projectWarnings(t.s.project, t.s.plausibility).isEmpty());
        const QList<calc::CalcMessage> after = calc::recalcNetwork(t.s);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(t.s.project.strang[1].sec[1].Vv, x.Vv);
        QCOMPARE(t.s.project.strang[1].sec[1].Dp, x.Dp);
    }

    // The shipped file holds the ranges the program has without it; a damaged one is
    // told and the usual ranges hold.
    void rangesFile() {
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        const PlausibilityRanges usual;
        QCOMPARE(t.s.plausibility.rows.size(), usual.rows.size());
        for (size_t k = 0; k < usual.rows.size(); ++k) {
            const FluidRange &a = t.s.plausibility.rows[k], &b = usual.rows[k];
            QCOMPARE(a.name, b.name);
            QCOMPARE(a.rhoFrom, b.rhoFrom);
            QCOMPARE(a.vMin, b.vMin);
            QCOMPARE(a.vMax, b.vMax);
            QCOMPARE(a.sizeMax, b.sizeMax);
            QCOMPARE(a.laminarDh, b.laminarDh);
            QCOMPARE(a.source, b.source);
        }
        writeBytes(t.path(kPlausibilityFile), "' v max below v min\r\n\"Wasser\",100,2,1,1.5,0.05,\"\"\r\n");
        t.expectNotice(QStringLiteral("Fehler beim Oeffnen von"));
        t.s.plausibility.rows.clear();
        loadPlausibilityRanges(t.s);
        QCOMPARE(t.s.plausibility.rows.size(), usual.rows.size());
        QVERIFY(t.logLines().last().contains(QStringLiteral("Zeile 2")));
        // Settable: a row of one's own holds.
        writeBytes(t.path(kPlausibilityFile), "\"Alles\",0,0.01,100,10,1,\"eigene Regel\"\r\n");
        loadPlausibilityRanges(t.s);
        QCOMPARE(t.s.plausibility.rows.size(), size_t(1));
        QCOMPARE(t.s.plausibility.forDensity(1000)->vMax, 100.f);
    }

    // Flows and kv values per time unit: 1000 m3/h = 1000 / 3600 = 0.2777778 m3/s, and back
    // again exactly.
    void timeUnitRoundTrip_data() {
        QTest::addColumn<float>("perHour");
        QTest::addColumn<float>("perSecond");
        QTest::newRow("1000 m3/h") << 1000.f << 0.2777778f;
        QTest::newRow("0.278 m3/h") << 0.278f << 7.722222e-5f;
        QTest::newRow("250 kg/h") << 250.f << 0.06944444f;
        QTest::newRow("1400 kg/h") << 1400.f << 0.3888889f;
        QTest::newRow("kv 2.5") << 2.5f << 6.944444e-4f;
        QTest::newRow("0.409096 m3/h") << 0.409096f << 1.136378e-4f;
        QTest::newRow("123456 m3/h") << 123456.f << 34.29333f;
        QTest::newRow("9.99999 m3/h") << 9.99999f << 2.777775e-3f;
    }
    void timeUnitRoundTrip() {
        QFETCH(float, perHour);
        QFETCH(float, perSecond);
        TestSession t;
        NetBuilder net(t.s);
        Project& p = t.s.project;
        Section& x = p.strang[3].sec[7];
        x.Mpin = perHour;
        x.Vpin = perHour;
        x.Kvin = perHour;
        x.Dia = 0.5f; // not per time unit
        x.Mp = 9;     // a result: the next calculation finds it
        QCOMPARE(countPerTimeValues(p), 3);
        convertTimeUnit(p, 1, 0);
        QCOMPARE(x.Mpin, perSecond);
        QCOMPARE(x.Vpin, perSecond);
        QCOMPARE(x.Kvin, perSecond);
        QCOMPARE(x.Dia, 0.5f);
        QCOMPARE(x.Mp, 9.f);
        convertTimeUnit(p, 0, 1);
        // Exactly (QCOMPARE would allow a little).
        QVERIFY(x.Mpin == perHour);
        QVERIFY(x.Vpin == perHour);
        QVERIFY(x.Kvin == perHour);
    }

    // The network means the same after a conversion: the same flows per second, the same
    // losses.
    void timeUnitKeepsNetwork() {
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        QVERIFY(ReadProject(t.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx")));
        calc::recalcNetwork(t.s);
        const Section before = t.s.project.strang[1].sec[2];
        convertTimeUnit(t.s.project, 1, 0);
        t.s.project.Tim = 0;
        t.s.project.TimTxt = QStringLiteral("s");
        calc::recalcNetwork(t.s);
        const Section& after = t.s.project.strang[1].sec[2];
        QVERIFY(qAbs(after.Mp / before.Mp - 1) < 1e-6);
        QVERIFY(qAbs(after.Dp / before.Dp - 1) < 1e-5);
        QVERIFY(t.s.project.slot(0, 0).Ok);
    }

    // The unit given by another value than 0 or 1 is not known: nothing is converted.
    void timeUnitUnknown() {
        TestSession t;
        Section& x = t.s.project.strang[1].sec[1];
        x.Vpin = 5;
        convertTimeUnit(t.s.project, 7, 0);
        convertTimeUnit(t.s.project, 1, 1);
        QCOMPARE(x.Vpin, 5.f);
        x.Vpin = 3e38f; // beyond the stored range per hour: stays
        convertTimeUnit(t.s.project, 0, 1);
        QCOMPARE(x.Vpin, 3e38f);
    }
};

QTEST_GUILESS_MAIN(TestPlausibility)
#include "test_plausibility.moc"
