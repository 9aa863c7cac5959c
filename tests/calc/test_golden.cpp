// The shipped example projects hold the results of their own calculation: recalculating them
// must give every stored result back.

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "projectdiff.h"
#include "testsupport.h"

#include <QTest>

// Every field the file holds of the strangs in use must come back exactly, results and the
// inputs the calculation corrects (Par, the zeta counts, VEnr, a default Tsbez) alike.
//
// The file holds each float as the shortest text that reads back as the same 32-bit value,
// and the calculation evaluates its formulas in double in a fixed order and rounds where it
// stores; the build is strict ISO C++, so GCC fuses no multiply-adds, and x86-64 computes in
// SSE2 rather than x87. On another platform (a libm whose log differs in the last bit, a
// compiler that fuses multiply-adds) a result may move by one float step: find out which
// before allowing for it.

class TestGolden : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void examplesRecalculateToTheirStoredResults_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("Heizung") << QStringLiteral("Heizung.kx");
        QTest::newRow("Lueftung") << QStringLiteral("Lueftung.kx");
    }
    void examplesRecalculateToTheirStoredResults() {
        QFETCH(QString, file);
        TestSession t;
        QVERIFY(ReadProject(t.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/") + file));
        QVERIFY2(t.s.project.strang[0].sec[0].Ok, "the example must be a calculated network");
        const Project stored = t.s.project;

        calc::recalcNetwork(t.s);

        ProjectDifferences d;
        d.inUseOnly = true;
        d.project(stored, t.s.project);
        QVERIFY2(d.lines.isEmpty(), qPrintable(d.lines.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestGolden)
#include "test_golden.moc"
