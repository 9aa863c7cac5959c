// On the largest project the model holds (largestproject.h): the pipe sizing of every round
// section, the same network carrying air through round and rectangular ducts, and the CSV of
// every section's results (goal: each under 50 ms of processor time), and the summary of
// circuits and valves (goal: 5 ms).
// Measure with -perf -perfcounter task-clock (processor time of the thread) or -callgrind.

#include "calc/networksummary.h"
#include "calc/pipesizing.h"
#include "calc/recalc.h"
#include "calc/resultcsv.h"
#include "files/ductreference.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "largestproject.h"
#include "model/session.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

class BenchResults : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Session ss_;
    Session air_;
    QList<calc::CalcMessage> messages_;
    calc::PipeSeries series_;

  private Q_SLOTS:
    void initTestCase() {
        const QDir src(QStringLiteral(KALVEX_SOURCE_DIR "/data"));
        for (const QString& name : src.entryList(QDir::Files))
            QFile::copy(src.filePath(name), QDir(dir_.path()).filePath(name));
        ss_.programDir = dir_.path();
        ss_.notify = [](const QString&, const QString& text) { qWarning("%s", qPrintable(text)); };
        QVERIFY(LoadStartup(ss_));
        largest::buildLargest(ss_);
        messages_ = calc::recalcNetwork(ss_);
        QVERIFY(ss_.project.strang[0].sec[0].Ok);
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(ss_.tables);
        // Copper: the smallest sizes of the shipped list, so most sections try many sizes.
        series_ = all[calc::findPipeSeries(all, QStringLiteral("Kupferrohr"))];

        // The same network with air: every other section a rectangular duct, the rest spiral
        // ducts, all of them too small, so each tries many sizes.
        air_.programDir = dir_.path();
        air_.notify = ss_.notify;
        QVERIFY(LoadStartup(air_));
        largest::buildLargest(air_);
        air_.project.Rhof = 1.2043f;
        air_.project.Etaf = 1.8206e-5f;
        for (int s = 1; s <= kStrangs; ++s)
            for (int j = 1; j <= kSections; ++j) {
                Section& x = air_.project.strang[s].sec[j];
                x.RK = qint16(j % 2);
                x.Dia = 0.1f;
                x.A1 = 0.15f;
                x.A2 = 0.1f;
                x.Ks = x.RK ? 0.15f : 0.09f;
            }
        calc::recalcNetwork(air_);
        QVERIFY(calc::isGas(air_.project, air_.plausibility));
    }

    void sizeAirNetworkWithDucts_data() {
        QTest::addColumn<bool>("useAvailable");
        QTest::newRow("ducts") << false;
        QTest::newRow("ducts, side strangs against DpRef") << true;
    }
    void sizeAirNetworkWithDucts() {
        QFETCH(bool, useAvailable);
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(air_.tables);
        const DuctReference ref;
        SizingSettings st = sizingDefaults(ref);
        st.useAvailable = useAvailable;
        const calc::SizingOptions o =
            calc::sizingOptions(air_, st, ref, all, calc::settingsSeries(all, st, true));
        QList<calc::SizingRow> rows;
        QBENCHMARK {
            rows = calc::proposeSizes(air_.project, o);
        }
        QCOMPARE(rows.size(), kStrangs * kSections);
        int rect = 0;
        for (const calc::SizingRow& r : rows) rect += r.rect && r.fits ? 1 : 0;
        QCOMPARE(rect, kStrangs * kSections / 2);
    }

    void sizeWholeNetwork() {
        QList<calc::SizingRow> rows;
        QBENCHMARK {
            rows = calc::proposeSizes(ss_.project, series_, calc::SizingLimits{}, 0);
        }
        QCOMPARE(rows.size(), kStrangs * kSections);
    }

    // Made and written to a file whole, as the export command does.
    void writeCsv() {
        QByteArray csv;
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("gross.csv"));
        QBENCHMARK {
            csv = calc::sectionResultsCsv(ss_.project, messages_, u',');
            QSaveFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(csv) == csv.size() && out.commit());
        }
        QCOMPARE(csv.count('\n'), 1 + kStrangs * (kSections + 1));
    }

    // What "kalvex summary" does beyond the network run: circuits, head, valve rows, the text
    // and the table as CSV. Goal: at most 5 ms.
    void summary() {
        calc::NetworkSummary sum;
        QStringList text;
        QByteArray csv;
        QBENCHMARK {
            sum = calc::summarizeNetwork(ss_.project, ss_.plausibility);
            text = calc::summaryText(ss_.project, sum);
            csv = calc::circuitsCsv(sum, u',');
        }
        QCOMPARE(sum.circuits.size(), kStrangs);
        QVERIFY(sum.indexCircuit >= 0);
        QCOMPARE(csv.count('\n'), 1 + kStrangs);
    }
};

QTEST_GUILESS_MAIN(BenchResults)
#include "bench_results.moc"
