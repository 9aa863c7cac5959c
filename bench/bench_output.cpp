// The results of the largest project (largestproject.h) on paper and on screen: the full report
// to PDF and to text, the pressure graphic to PNG, and a scroll step and a zoom step of the
// graphic window (one repaint of the visible area each).

#include "app/program.h"
#include "calc/recalc.h"
#include "files/startup.h"
#include "largestproject.h"
#include "model/session.h"
#include "output/frmgrafik.h"
#include "output/grafik.h"
#include "output/report.h"
#include "ui/fonts.h"
#include "ui/printsurface.h"
#include "ui/scripteddialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>

namespace {

// The machine is shared: beside the wall time each benchmark reports the processor time
// of its thread, which is what the work costs on a machine of its own.
double cpuMs() {
    // Adds the whole seconds and the nanoseconds as milliseconds: 2 s and 500000000 ns give 2000 +
    // 500 = 2500 ms.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Starts counting at construction and prints at destruction the processor time since then divided
// by runs, so the benchmark body must increment runs once per pass; with runs at zero nothing is
// printed. Everything until the end of its scope is counted, which is why the window benchmarks
// put it in an inner block that closes before the windows do.
struct CpuClock {
    double start = cpuMs();
    int runs = 0;
    ~CpuClock() {
        if (runs > 0) qInfo("processor time %.1f ms per iteration", (cpuMs() - start) / runs);
    }
};

} // namespace

class BenchOutput : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Session ss_;
    ReportOptions full_;

  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        // The shipped data directory serves only LoadStartup; programDir is then moved to the
        // temporary directory before the project is built.
        ss_.programDir = QStringLiteral(KALVEX_SOURCE_DIR "/data"); // the shipped settings
        ss_.notify = [](const QString&, const QString& text) { qWarning("%s", qPrintable(text)); };
        QVERIFY(LoadStartup(ss_));
        ss_.programDir = dir_.path();
        largest::buildLargest(ss_);
        // The outputs are measured on a network that calculates without any message.
        QVERIFY(calc::recalcNetwork(ss_).isEmpty());
        QVERIFY(ss_.project.strang[0].sec[0].Ok);
        ss_.Obco = QStringLiteral("Gross");
        full_.time = QStringLiteral("05.03.2024 09:07");
    }

    void reportPdf() {
        const QString pdf = dir_.filePath(QStringLiteral("gross.pdf"));
        CpuClock cpu;
        QBENCHMARK {
            QVERIFY(printReportPdf(ss_, full_, pdf));
            ++cpu.runs;
        }
        qInfo("%lld bytes", QFileInfo(pdf).size());
    }

    void reportText() {
        QByteArray text;
        int pages = 0;
        CpuClock cpu;
        QBENCHMARK {
            ++cpu.runs;
            auto doc = std::make_shared<CharGridDocument>();
            CharGridSurface out(doc);
            QVERIFY(printReport(out, ss_, full_));
            text = doc->text().toUtf8();
            pages = int(doc->pages.size());
        }
        qInfo("%d pages, %lld bytes", pages, qsizetype(text.size()));
    }

    void graphicPng() {
        QByteArray png;
        CpuClock cpu;
        QBENCHMARK {
            ++cpu.runs;
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            QVERIFY(writeGrafikPng(out, grafikImage(ss_.project, grafik::kDefaultZoom)));
        }
        qInfo("%lld bytes", qsizetype(png.size()));
    }

    void windowScrollStep() {
        ScriptedDialogs dialogs;
        Windows windows(ss_, dialogs);
        defineWindows(windows);
        auto* w = windows.openAs<FrmGrafik>(windowName::frmGrafik);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* bar = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        auto* area = w->findChild<QWidget*>(QStringLiteral("Picture1"));
        {
            int step = 0;
            CpuClock cpu;
            QBENCHMARK {
                ++cpu.runs;
                bar->setValue(bar->value() + (++step % 40 < 20 ? 150 : -150));
                area->repaint();
            }
        }
        // The windows are closed and their deferred deletions run while windows and dialogs still
        // exist.
        windows.closeOthers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void windowZoomStep() {
        ScriptedDialogs dialogs;
        Windows windows(ss_, dialogs);
        defineWindows(windows);
        auto* w = windows.openAs<FrmGrafik>(windowName::frmGrafik);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* area = w->findChild<QWidget*>(QStringLiteral("Picture1"));
        // The view is moved away from the origin first, so the zoom repaints a part inside the
        // graphic.
        w->findChild<QScrollBar*>(QStringLiteral("HScroll1"))->setValue(20000);
        w->findChild<QScrollBar*>(QStringLiteral("VScroll1"))->setValue(1500);
        {
            CpuClock cpu;
            QBENCHMARK {
                ++cpu.runs;
                if (grafik::canZoomOut(w->zoom()))
                    w->zoomOut();
                else
                    w->zoomIn();
                area->repaint();
            }
        }
        windows.closeOthers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is built, so the offscreen default must be set
    // before it; a platform the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchOutput bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_output.moc"
