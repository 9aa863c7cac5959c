// The shipped example projects hold the results of their own calculation: recalculating them
// must give every stored result back.

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "testsupport.h"

#include <QTest>
#include <algorithm>
#include <utility>

namespace {

// Every field of a section slot that the calculation writes, inputs it corrects included
// (Par, the zeta counts, VEnr, a default Tsbez); Lang is a result in a strang's slot 0. Mix
// is not among them: it is never stored.
constexpr std::pair<const char*, float Section::*> kFloats[] = {
    {"Mp", &Section::Mp},   {"Vp", &Section::Vp},   {"Lang", &Section::Lang},
    {"Dh", &Section::Dh},   {"Aa", &Section::Aa},   {"Vv", &Section::Vv},
    {"Pd", &Section::Pd},   {"Re", &Section::Re},   {"Lamda", &Section::Lamda},
    {"Rr", &Section::Rr},   {"Dpl", &Section::Dpl}, {"Zetot", &Section::Zetot},
    {"Dpz", &Section::Dpz}, {"Kvb", &Section::Kvb}, {"Zetav", &Section::Zetav},
    {"Dpk", &Section::Dpk}, {"Dp", &Section::Dp},   {"Vol", &Section::Vol},
};
constexpr std::pair<const char*, qint16 Section::*> kIntegers[] = {
    {"Par", &Section::Par},
    {"VEnr", &Section::VEnr},
};
constexpr std::pair<const char*, QString Section::*> kTexts[] = {
    {"Tsbez", &Section::Tsbez},
    {"Flow", &Section::Flow},
    {"Ve", &Section::Ve},
};

// Collects every field that came back different, with where it sits.
//
// Floats must come back exactly. The file holds each one as the shortest text that reads
// back as the same 32-bit value, and the calculation evaluates its formulas in double in a
// fixed order and rounds where it stores; the build is strict ISO C++, so GCC fuses no
// multiply-adds, and x86-64 computes in SSE2 rather than x87. On another platform (a libm
// whose log differs in the last bit, a compiler that fuses multiply-adds) a result may move
// by one float step: find out which before allowing for it.
struct Differences {
    QStringList lines;

    template <typename T>
    void check(const QString& where, const QString& field, const T& expected, const T& got) {
        if (expected == got) return;
        lines << QStringLiteral("%1 %2: expected %3, got %4")
                     .arg(where, field, text(expected), text(got));
    }

    void section(const QString& where, const Section& expected, const Section& got) {
        for (const auto& [name, field] : kFloats)
            check(where, QLatin1StringView(name), expected.*field, got.*field);
        for (const auto& [name, field] : kIntegers)
            check(where, QLatin1StringView(name), expected.*field, got.*field);
        for (const auto& [name, field] : kTexts)
            check(where, QLatin1StringView(name), expected.*field, got.*field);
        for (int k = 0; k < kZetaRows; ++k)
            check(where, QStringLiteral("Anz[%1]").arg(k), expected.zeta[k].Anz, got.zeta[k].Anz);
        check(where, QStringLiteral("Ok"), expected.Ok, got.Ok);
    }

    // Only what the file holds: the strangs in use and their slots 0..Nts.
    void project(const Project& expected, const Project& got) {
        const Section& total = expected.strang[0].sec[0];
        const Section& gotTotal = got.strang[0].sec[0];
        check(QStringLiteral("project"), QStringLiteral("Ok"), total.Ok, gotTotal.Ok);
        check(QStringLiteral("project"), QStringLiteral("Lang"), total.Lang, gotTotal.Lang);
        check(QStringLiteral("project"), QStringLiteral("Vol"), total.Vol, gotTotal.Vol);
        for (int v = 1; v <= kValveSlots; ++v)
            check(QStringLiteral("project"), QStringLiteral("VAnz[%1]").arg(v), expected.VAnz[v],
                  got.VAnz[v]);
        for (int i = 1; i <= kStrangs; ++i) {
            const Strang& st = expected.strang[i];
            const Strang& gotSt = got.strang[i];
            if (!st.inUse()) continue;
            const QString where = QStringLiteral("strang %1").arg(i);
            check(where, QStringLiteral("Rbez"), st.Rbez, gotSt.Rbez);
            check(where, QStringLiteral("Nts"), st.Nts, gotSt.Nts);
            check(where, QStringLiteral("RefVon"), st.RefVon, gotSt.RefVon);
            check(where, QStringLiteral("RefBis"), st.RefBis, gotSt.RefBis);
            check(where, QStringLiteral("DpRef"), st.DpRef, gotSt.DpRef);
            for (int j = 0; j <= std::clamp<int>(st.Nts, 0, kSections); ++j)
                section(where + QStringLiteral(" section %1").arg(j), st.sec[j], gotSt.sec[j]);
        }
    }

  private:
    static QString text(float v) { return QString::number(v, 'g', 9); }
    static QString text(qint16 v) { return QString::number(v); }
    static QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString text(const QString& v) { return u'"' + v + u'"'; }
};

} // namespace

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

        calc::RecalcNetwork(t.s);

        Differences d;
        d.project(stored, t.s.project);
        QVERIFY2(d.lines.isEmpty(), qPrintable(d.lines.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestGolden)
#include "test_golden.moc"
