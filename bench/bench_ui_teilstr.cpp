// The section editor on the largest project: one character typed into the length box and
// the box left, with the section calculation, the change check, the display and the
// painting of the window (the sketch included). The section is one where a side strang
// leaves, whose point balance scans every strang.
//
// QBENCHMARK gives the mean of many strokes; `strokeMedian` times each stroke on its own
// and prints the median and the 90th percentile. Run with QT_QPA_PLATFORM=offscreen, or
// on a display.

#include "app/program.h"
#include "calc/recalc.h"
#include "forms/frmteilstr.h"
#include "largestproject.h"
#include "model/session.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/scripteddialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

using namespace largest;

class BenchTeilstr : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Session ss_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<Windows> windows_;
    FrmTeilstr* w_ = nullptr;
    Box* lang_ = nullptr;
    Box* away_ = nullptr;
    int strokes_ = 0;
    int paints_ = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o == w_) ++paints_;
        return false;
    }

    // Into the length box, one character over its selected text, and out to the remark
    // box, which does nothing on entry or leaving but colour itself.
    void stroke() {
        lang_->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lang_, strokes_++ % 2 ? '7' : '8');
        away_->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents(); // the repaint of everything the display changed
    }

  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        QApplication::setFont(calibri());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ss_.programDir = dir_.path();
        ss_.Ptitel = kProgramTitle;
        ss_.notify = [](const QString&, const QString& text) { qWarning("%s", qPrintable(text)); };
        buildLargest(ss_);
        QVERIFY(calc::recalcNetwork(ss_).isEmpty());
        windows_ = std::make_unique<Windows>(ss_, dialogs_);
        defineWindows(*windows_);
        ss_.Sb = 1;
        ss_.NbPick = qint16(branchPoint(2) + 1);
        w_ = windows_->openAs<FrmTeilstr>(windowName::frmTeilstr);
        QVERIFY(w_);
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_));
        lang_ = w_->findChild<Box*>(QStringLiteral("txtLang"));
        away_ = w_->findChild<Box*>(QStringLiteral("txtTsbem"));
        QVERIFY(lang_ && away_);
        w_->installEventFilter(this);
        away_->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    void typeAndLeaveLength() {
        QBENCHMARK {
            stroke();
        }
        const Section& x = ss_.project.strang[1].sec[ss_.Nb];
        QVERIFY(x.Ok);
        QCOMPARE(x.Dpl, x.Rr * x.Lang);
    }

    void strokeMedian() {
        std::vector<double> ms;
        QElapsedTimer t;
        for (int i = 0; i < 301; ++i) {
            t.start();
            stroke();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        qInfo("paints of the window: %d over %d strokes", paints_, strokes_);
        qInfo("one stroke: median %.3f ms, 90th percentile %.3f ms, fastest %.3f ms",
              ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.front());
    }

    void cleanupTestCase() {
        windows_->closeOthers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(BenchTeilstr)
#include "bench_ui_teilstr.moc"
