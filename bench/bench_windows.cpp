// On the largest project (largestproject.h): opening the strang overview (its window, one
// network calculation, the list of 120 strangs, painted), coming back to it (the
// activation), and inserting and deleting a strang there (two network calculations each).
// Run offscreen unless a display is asked for.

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
#include <algorithm>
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

double medianMs(std::vector<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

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
        QVERIFY(calc::RecalcNetwork(ss_).isEmpty()); // a sound network, not the error paths
        windows_ = std::make_unique<Windows>(ss_, dialogs_);
        defineWindows(*windows_);
    }

    void cleanupTestCase() {
        windows_->closeOthers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The menu entry: the window is made, activated and painted.
    void openOverview() {
        QBENCHMARK {
            auto* w = new FrmStraenge(*windows_);
            w->show();
            w->activated();
            w->repaint();
            delete w;
        }
        QVERIFY(sound());
        QCOMPARE(ss_.LastStrang, qint16(kStrangs));
    }

    // Coming back to the open overview from another window.
    void activateOverview() {
        auto* w = windows_->openAs<FrmStraenge>(windowName::frmStraenge);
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
        dropLastStrang(ss_.project);
        auto* w = windows_->openAs<FrmStraenge>(windowName::frmStraenge);
        w->activated();
        QVERIFY(sound());
        QBENCHMARK {
            selectStrang(w, 2);
            w->InsertStrang();
            w->repaint();
            selectStrang(w, 2);
            w->DeleteStrang();
            w->repaint();
        }
        QVERIFY(sound());
        QVERIFY(dialogs_.shown.isEmpty());

        // Each on its own, for the figures against one frame.
        std::vector<qint64> insert, remove;
        QElapsedTimer t;
        for (int round = 0; round < 31; ++round) {
            selectStrang(w, 2);
            t.start();
            w->InsertStrang();
            w->repaint();
            insert.push_back(t.nsecsElapsed());
            QVERIFY(sound());
            selectStrang(w, 2);
            t.start();
            w->DeleteStrang();
            w->repaint();
            remove.push_back(t.nsecsElapsed());
        }
        qInfo("median of 31: insert %.2f ms, delete %.2f ms", medianMs(insert), medianMs(remove));
        w->close();
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchWindows bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_windows.moc"
