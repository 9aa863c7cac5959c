// On the largest project (largestproject.h): opening the strang overview (its window, one
// network calculation, the list of 120 strangs, painted), coming back to it (the
// activation), and inserting and deleting a strang there (two network calculations each).
// Run offscreen unless a display is asked for. Each should take less than one frame (16 ms);
// on a busy machine "-perf -perfcounter task-clock" gives the processor time, which waiting
// for a processor does not inflate.

#include "app/program.h"
#include "calc/recalc.h"
#include "forms/frmstraenge.h"
#include "largestproject.h"
#include "model/session.h"
#include "model/strangedit.h"
#include "ui/scripteddialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// Room for one more strang: the last one goes, and its flow back into its reference.
void dropLastStrang(Project& p) {
    using namespace largest;
    const int s = kStrangs;
    for (int j = branchPoint(s) + 1; j <= joinPoint(s); ++j)
        p.strang[parentOf(s)].sec[j].Mpin += kFlow[levelOf(s)];
    ClearStrang(p, s);
}

void selectStrang(FrmStraenge* w, int i) {
    w->findChild<QListWidget*>(QStringLiteral("lstRaeume"))->setCurrentRow(i - 1);
}

// Runs the events until the window is shown, exposed and active (its activation has run),
// without the pauses of the test library's waiting.
bool settle(QWidget* w) {
    for (int i = 0; i < 100000; ++i) {
        if (QApplication::activeWindow() == w && w->windowHandle()->isExposed()) return true;
        QCoreApplication::processEvents();
    }
    return false;
}

qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double medianMs(std::vector<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

struct Samples {
    std::vector<qint64> wall, cpu;
    template <class F> void measure(F f) {
        QElapsedTimer t;
        const qint64 c = threadCpuNs();
        t.start();
        f();
        wall.push_back(t.nsecsElapsed());
        cpu.push_back(threadCpuNs() - c);
    }
    double wallMs() const { return medianMs(wall); }
    double cpuMs() const { return medianMs(cpu); }
};

} // namespace

class BenchWindows : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Session ss_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<Windows> windows_;

    bool sound() const { return ss_.project.strang[0].sec[0].Ok; }

  private Q_SLOTS:
    void initTestCase() {
        ss_.programDir = dir_.path();
        ss_.Ptitel = kProgramTitle;
        ss_.notify = [](const QString&, const QString& text) { qWarning("%s", qPrintable(text)); };
        largest::buildLargest(ss_);
        QVERIFY(calc::recalcNetwork(ss_).isEmpty()); // a sound network, not the error paths
        windows_ = std::make_unique<Windows>(ss_, dialogs_);
        defineWindows(*windows_);
    }

    void cleanupTestCase() {
        windows_->closeOthers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The menu entry: the window is made and shown, its activation calculates the network
    // and fills the list, and it is painted.
    void openOverview() {
        QBENCHMARK {
            QWidget* w = windows_->open(windowName::frmStraenge);
            QVERIFY(settle(w));
            w->repaint();
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(sound());
        QCOMPARE(ss_.LastStrang, qint16(kStrangs));
    }

    // Coming back to the open overview from another window.
    void activateOverview() {
        auto* w = windows_->openAs<FrmStraenge>(windowName::frmStraenge);
        QVERIFY(settle(w));
        QBENCHMARK {
            w->activated();
            w->repaint();
        }
        QVERIFY(sound());
        w->close();
    }

    // Strang 120 freed, then: insert before strang 2 and delete the new empty strang 2,
    // which gives back the same project for the next round.
    void insertThenDelete() {
        FrmStraenge* w = overviewWithRoom();
        QVERIFY(w);
        QBENCHMARK {
            selectStrang(w, 2);
            w->insertStrang();
            w->repaint();
            selectStrang(w, 2);
            w->deleteStrang();
            w->repaint();
        }
        QVERIFY(sound());
        QVERIFY(dialogs_.shown.isEmpty());
    }

    // Each change on its own, for the figures against one frame: the median of 31 rounds,
    // in wall time and in the thread's processor time (which a busy machine disturbs less).
    void insertAndDeleteEach() {
        FrmStraenge* w = overviewWithRoom();
        QVERIFY(w);
        Samples insert, remove;
        for (int round = 0; round < 31; ++round) {
            selectStrang(w, 2);
            insert.measure([w] {
                w->insertStrang();
                w->repaint();
            });
            QVERIFY(sound());
            selectStrang(w, 2);
            remove.measure([w] {
                w->deleteStrang();
                w->repaint();
            });
        }
        QVERIFY(sound());
        QVERIFY(dialogs_.shown.isEmpty());
        qInfo("median of 31, wall / processor: insert %.2f / %.2f ms, delete %.2f / %.2f ms",
              insert.wallMs(), insert.cpuMs(), remove.wallMs(), remove.cpuMs());
    }

  private:
    // The overview on the largest project less its last strang, so that a strang can be
    // inserted. (A benchmark function runs more than once: this is done once.)
    FrmStraenge* overviewWithRoom() {
        if (ss_.project.strang[kStrangs].inUse()) {
            dropLastStrang(ss_.project);
            if (!calc::recalcNetwork(ss_).isEmpty()) return nullptr;
        }
        auto* w = windows_->openAs<FrmStraenge>(windowName::frmStraenge);
        return settle(w) && sound() ? w : nullptr;
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchWindows bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_windows.moc"
