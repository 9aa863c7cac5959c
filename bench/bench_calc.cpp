// On the largest project the model holds (largestproject.h): one network calculation, one
// section calculation, and reading and writing the project file.
//
// The machine is shared: quote instruction counts (-callgrind) with the time, and as the
// time the processor time of the thread (-perf -perfcounter task-clock), which waiting for
// another process's turn does not inflate as it does the wall-clock time.

#include "calc/networkcalc.h"
#include "calc/recalc.h"
#include "calc/sectioncalc.h"
#include "files/projectfile.h"
#include "files/recoverycopy.h"
#include "largestproject.h"
#include "model/session.h"

#include <QTemporaryDir>
#include <QTest>

class BenchCalc : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Session ss_;
    QString file_;

  private Q_SLOTS:
    void initTestCase() {
        ss_.programDir = dir_.path();
        ss_.notify = [](const QString&, const QString& text) { qWarning("%s", qPrintable(text)); };
        largest::buildLargest(ss_);
        const QList<calc::CalcMessage> messages = calc::recalcNetwork(ss_);
        for (const calc::CalcMessage& m : messages.mid(0, 10))
            qWarning("%d %d %s", m.strang, m.section, qPrintable(m.caption));
        // The benchmark measures a sound network, not the error paths.
        QVERIFY(messages.isEmpty());
        QVERIFY(ss_.project.strang[0].sec[0].Ok);
        QCOMPARE(ss_.LastStrang, qint16(kStrangs));
        file_ = dir_.filePath(QStringLiteral("Gross.kx"));
        ss_.SavePath = file_;
        QCOMPARE(SaveProject(ss_), SaveResult::Saved);
    }

    void networkCalculation() {
        QBENCHMARK {
            calc::calcNetwork(ss_);
        }
        QVERIFY(ss_.project.strang[0].sec[0].Ok);
    }

    // A section where a side strang leaves: its point balance scans every strang.
    void sectionCalculation() {
        const qint16 s = 1, n = qint16(largest::branchPoint(2) + 1);
        QBENCHMARK {
            calc::calcSection(ss_, s, n);
        }
        QVERIFY(ss_.project.strang[s].sec[n].Ok);
    }

    void readFile() {
        Session other;
        other.programDir = dir_.path();
        QBENCHMARK {
            ClearProject(other);
            QVERIFY(ReadProject(other, file_));
        }
        QCOMPARE(other.project.strang[kStrangs].Nts, qint16(kSections));
    }

    // The file's bytes alone, without the save file and the wait for the disk.
    void formatFile() {
        qsizetype size = 0;
        QBENCHMARK {
            size = projectFileBytes(ss_).size();
        }
        QVERIFY(size > 1'500'000);
    }

    // The recovery copy the timer writes while there are unsaved changes: the whole file
    // through the save routine and the text beside it. It runs on the user interface's
    // thread, so it must stay short for the largest project.
    void writeRecoveryCopy() {
        ss_.recoveryDir = dir_.filePath(QStringLiteral("Wiederherstellung"));
        ss_.Changed = true;
        RecoveryKeeper keeper(ss_);
        QBENCHMARK {
            QVERIFY(keeper.writeNow());
        }
        keeper.discard();
        ss_.Changed = false;
    }

    // A whole save: the bytes, a temporary file synced to the disk, the rename.
    void writeFile() {
        ss_.SavePath = dir_.filePath(QStringLiteral("Kopie.kx"));
        QBENCHMARK {
            QCOMPARE(SaveProject(ss_), SaveResult::Saved);
        }
    }
};

QTEST_GUILESS_MAIN(BenchCalc)
#include "bench_calc.moc"
