// The results of the largest project (largest.h) on paper and on screen: the full report
// to PDF and to text, the pressure graphic to PNG, and a scroll step and a zoom step of the
// graphic window (one repaint of the visible area each).

#include "app/program.h"
#include "calc/recalc.h"
#include "files/startup.h"
#include "largest.h"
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

class BenchOutput : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Session ss_;
    ReportOptions full_;

  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        ss_.programDir = QStringLiteral(KALVEX_SOURCE_DIR "/data"); // the shipped settings
        ss_.notify = [](const QString&, const QString& text) { qWarning("%s", qPrintable(text)); };
        QVERIFY(LoadStartup(ss_));
        ss_.programDir = dir_.path();
        largest::buildLargest(ss_);
        QVERIFY(calc::RecalcNetwork(ss_).isEmpty());
        QVERIFY(ss_.project.strang[0].sec[0].Ok);
        ss_.Obco = QStringLiteral("Gross");
        full_.time = QStringLiteral("05.03.2024 09:07");
    }

    void reportPdf() {
        const QString pdf = dir_.filePath(QStringLiteral("gross.pdf"));
        QBENCHMARK {
            QVERIFY(printReportPdf(ss_, full_, pdf));
        }
        qInfo("%lld bytes", QFileInfo(pdf).size());
    }

    void reportText() {
        QByteArray text;
        int pages = 0;
        QBENCHMARK {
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
        QBENCHMARK {
            const QImage image = grafikImage(ss_.project, grafik::kDefaultZoom);
            QVERIFY(!image.isNull());
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            QVERIFY(QImageWriter(&out, "png").write(image));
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
        int step = 0;
        QBENCHMARK {
            bar->setValue(bar->value() + (++step % 40 < 20 ? 150 : -150));
            area->repaint();
        }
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
        w->findChild<QScrollBar*>(QStringLiteral("HScroll1"))->setValue(20000);
        w->findChild<QScrollBar*>(QStringLiteral("VScroll1"))->setValue(1500);
        QBENCHMARK {
            if (grafik::canZoomOut(w->zoom()))
                w->zoomOut();
            else
                w->zoomIn();
            area->repaint();
        }
        windows.closeOthers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchOutput bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_output.moc"
