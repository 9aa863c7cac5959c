// The change history on the largest project (120 strangs of 50 sections):
// - recording a step of one section's edit, and of a whole strang deleted;
// - undo and redo of a section's edit and of a strang's deletion, each with the refresh of
//   the open windows (main window, overview, strang editor, section editor) and the
//   calculations they make;
// - the memory 1000 steps of section edits and 1000 deletions of whole strangs hold.
// Run with QT_QPA_PLATFORM=offscreen, or on a display.

#include "app/program.h"
#include "calc/recalc.h"
#include "forms/frmselect.h"
#include "forms/frmstraenge.h"
#include "forms/frmstrang.h"
#include "forms/frmteilstr.h"
#include "largestproject.h"
#include "model/changehistory.h"
#include "model/session.h"
#include "model/strangedit.h"
#include "ui/fonts.h"
#include "ui/scripteddialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

using namespace largest;

namespace {

// The resident memory of the process, in bytes.
std::size_t residentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> items = f.readAll().split(' ');
    return items.size() > 1 ? std::size_t(items[1].toLongLong()) * 4096 : 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

class BenchUndo : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    void start(Session& s) {
        s.programDir = dir_.path();
        s.Ptitel = kProgramTitle;
        s.notify = [](const QString&, const QString& text) { qWarning("%s", qPrintable(text)); };
        buildLargest(s);
        QVERIFY(calc::recalcNetwork(s).isEmpty());
        s.history.reset();
    }

  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        QApplication::setFont(calibri());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void recordSectionEdit() {
        Session s;
        start(s);
        int n = 0;
        QBENCHMARK {
            s.project.slot(7, 33).Lang = float(++n % 50 + 1);
            s.history.record(QStringLiteral("Eingabe"), ChangeScope::sectionOf(33, 7));
        }
    }

    void recordStrangEdit() {
        Session s;
        start(s);
        int n = 0;
        QBENCHMARK {
            s.project.slot(7, 33).Lang = float(++n % 50 + 1);
            s.history.record(QStringLiteral("Eingabe"), ChangeScope::strang(33));
        }
    }

    void recordStrangDeletion() {
        Session s;
        start(s);
        QBENCHMARK {
            deleteStrang(s.project, 2);
            s.history.record(QStringLiteral("Löschen"), ChangeScope::allStrangs());
            s.history.undo();
        }
    }

    // Undo and redo with every editing window open on the project.
    void undoRedoWithWindowsOpen() {
        Session s;
        start(s);
        ScriptedDialogs dialogs;
        Windows windows(s, dialogs);
        defineWindows(windows);
        auto main = std::make_unique<FrmSelect>(windows);
        windows.adopt(windowName::frmSelect, main.get());
        main->show();
        QVERIFY(windows.open(windowName::frmStraenge));
        s.Sb = 33;
        QVERIFY(windows.open(windowName::frmStrang));
        s.NbPick = 7;
        auto* editor = windows.openAs<FrmTeilstr>(windowName::frmTeilstr);
        QVERIFY(editor);
        QCoreApplication::processEvents();

        const auto time = [&](auto&& f) {
            std::vector<double> ms;
            QElapsedTimer t;
            for (int i = 0; i < 21; ++i) {
                t.start();
                f();
                QCoreApplication::processEvents();
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            return median(ms);
        };
        s.project.slot(7, 33).Lang = 99;
        s.history.record(QStringLiteral("Eingabe"), ChangeScope::sectionOf(33, 7));
        const double sectionStep = time([&] {
            s.history.undo();
            s.history.redo();
        }) / 2;
        deleteStrang(s.project, 40);
        s.history.record(QStringLiteral("Löschen Strang 40"), ChangeScope::allStrangs());
        const double strangStep = time([&] {
            s.history.undo();
            s.history.redo();
        }) / 2;
        qInfo("undo or redo with the windows' refresh: a section's edit %.2f ms, a strang's "
              "deletion %.2f ms (medians)",
              sectionStep, strangStep);
        windows.closeOthers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void memoryOfSteps() {
        {
            Session s;
            start(s);
            const std::size_t rss = residentBytes();
            for (int n = 0; n < 1000; ++n) {
                const int i = n % 120 + 1, j = n % 50 + 1;
                s.project.slot(j, i).Lang += 1;
                s.project.slot(j, i).Tsbem = QStringLiteral("Bemerkung %1").arg(n);
                QVERIFY(s.history.record(QStringLiteral("Eingabe"), ChangeScope::sectionOf(i, j)));
            }
            qInfo("1000 section edits: %.2f MB counted, %.2f MB more resident",
                  double(s.history.memoryUse()) / 1e6, double(residentBytes() - rss) / 1e6);
        }
        {
            Session s;
            start(s);
            s.history.setLimit(2000);
            const std::size_t rss = residentBytes();
            for (int n = 0; n < 1000; ++n) {
                // Deleted at the front, the project kept full by a copy at the end: every
                // strang moves in every step.
                deleteStrang(s.project, 1);
                QVERIFY(s.history.record(QStringLiteral("Löschen"), ChangeScope::allStrangs()));
                CopyStrang(s.project, 1, kStrangs);
                s.history.record(QStringLiteral("Kopieren"), ChangeScope::allStrangs());
            }
            qInfo("1000 deletions of whole strangs (and 1000 copies): %.2f MB counted, %.2f MB "
                  "more resident",
                  double(s.history.memoryUse()) / 1e6, double(residentBytes() - rss) / 1e6);
        }
    }
};

QTEST_MAIN(BenchUndo)
#include "bench_ui_undo.moc"
