// On the largest project the model holds (largestproject.h): the pipe sizing of every round
// section and the CSV of every section's results (goal: each under 50 ms of processor time),
// and the summary of circuits and valves (goal: 5 ms).
// Measure with -perf -perfcounter task-clock (processor time of the thread) or -callgrind.

#include "calc/networksummary.h"
#include "calc/pipesizing.h"
#include "calc/recalc.h"
#include "calc/resultcsv.h"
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
