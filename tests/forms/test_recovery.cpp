// The recovery copy with a real process: a program killed (SIGKILL) after an edit leaves
// its copy, and the next start offers it and restores the edit.

#include "files/projectfile.h"
#include "files/recoverycopy.h"
#include "forms/frmselect.h"
#include "uitest.h"

#include <QProcess>
#include <QTimer>
#include <csignal>

namespace {

const char* kChildVariable = "KALVEX_TEST_RECOVERY_CHILD";

// The killed program: opens the project, edits it, keeps the copy on its timer, says so
// and waits to be killed. Arguments through the environment: project, recovery folder.
int runChild() {
    const QStringList args = qEnvironmentVariable(kChildVariable).split(u'|');
    Session s;
    s.recoveryDir = args.value(1);
    s.Ptitel = kProgramTitle;
    if (!ReadProject(s, args.value(0))) return 2;
    RecoveryKeeper keeper(s);
    keeper.setDelay(20);
    s.project.Obj[0] = QStringLiteral("Bearbeitet vor dem Absturz");
    s.Changed = true;
    keeper.projectChanged(); // as the notice of change calls it
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&keeper] {
        if (!keeper.copyPath().isEmpty()) {
            fputs("geschrieben\n", stdout);
            fflush(stdout);
        }
    });
    watch.start(20);
    return QCoreApplication::exec();
}

void writeProject(const QString& path) {
    Session p;
    p.Ptitel = kProgramTitle;
    p.project.Obj[0] = QStringLiteral("Gespeichert");
    p.project.strang[1].Rbez = QStringLiteral("Hauptstrang");
    p.SavePath = path;
    QCOMPARE(SaveProject(p), SaveResult::Saved);
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
  private:
    // Starts this test program as the child, waits for its copy and kills it.
    void editAndKill(const QString& project, const QString& folder) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), project + u'|' + folder);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("geschrieben") && child.state() == QProcess::Running)
            if (child.waitForReadyRead(30000)) said += child.readAllStandardOutput();
        QVERIFY2(said.contains("geschrieben"), said.constData());
        QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

  private Q_SLOTS:
    void offeredOnStartAndRestored_data() {
        QTest::addColumn<QString>("when"); // "start" or "open"
        QTest::newRow("on start") << "start";
        QTest::newRow("on opening the project") << "open";
    }
    void offeredOnStartAndRestored() {
        QFETCH(QString, when);
        Ui ui;
        ui.t.installData();
        const QString project = ui.t.path(QStringLiteral("Anlage.kx"));
        writeProject(project);
        editAndKill(project, ui.s.recoveryDir);
        // Left by the killed program: one copy, of this project.
        const QList<RecoveryCopy> left = leftCopies(ui.s);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].original, project);
        if (when == u"open") ui.dialogs.choices << 2; // "Später" at start
        ui.dialogs.choices << 0;                      // "Wiederherstellen"
        const auto main = startMainWindow(ui.windows, QString());
        if (when == u"open") {
            QVERIFY(!ui.s.Changed);
            QVERIFY(main->openProjectFile(project));
        }
        const QStringList offers = ui.dialogs.titles(QStringLiteral("choose"));
        QCOMPARE(offers.size(), when == u"open" ? 2 : 1);
        QCOMPARE(offers.last(), QStringLiteral("Kalvex-53      Wiederherstellen"));
        QCOMPARE(ui.dialogs.shown.last().buttons,
                 (QStringList{QStringLiteral("&Wiederherstellen"), QStringLiteral("&Verwerfen"),
                              QStringLiteral("&Später")}));
        // The edit is back, as the unsaved state of its project.
        QCOMPARE(ui.s.project.Obj[0], QStringLiteral("Bearbeitet vor dem Absturz"));
        QCOMPARE(ui.s.project.strang[1].Rbez, QStringLiteral("Hauptstrang"));
        QCOMPARE(ui.s.SavePath, project);
        QCOMPARE(ui.s.Obco, QStringLiteral("Anlage"));
        QVERIFY(ui.s.Changed);
        QCOMPARE(main->windowTitle(), QStringLiteral("Kalvex-53      Anlage*")); // unsaved
        // The copy is this program's now; saving removes it.
        QVERIFY(leftCopies(ui.s).isEmpty());
        QVERIFY(!main->recoveryKeeper().copyPath().isEmpty());
        QVERIFY(main->saveProject());
        QVERIFY(QDir(ui.s.recoveryDir).entryList(QDir::Files).isEmpty());
        TestSession onDisk;
        QVERIFY(ReadProject(onDisk.s, project));
        QCOMPARE(onDisk.s.project.Obj[0], QStringLiteral("Bearbeitet vor dem Absturz"));
    }

    // "Verwerfen" removes the copy; the saved project stays as it was.
    void discarded() {
        Ui ui;
        ui.t.installData();
        const QString project = ui.t.path(QStringLiteral("Anlage.kx"));
        writeProject(project);
        editAndKill(project, ui.s.recoveryDir);
        ui.dialogs.choices << 1;
        const auto main = startMainWindow(ui.windows, project);
        QCOMPARE(ui.dialogs.titles(QStringLiteral("choose")).size(), 1);
        QCOMPARE(ui.s.project.Obj[0], QStringLiteral("Gespeichert"));
        QVERIFY(!ui.s.Changed);
        QVERIFY(leftCopies(ui.s).isEmpty());
        QVERIFY(QDir(ui.s.recoveryDir).entryList(QDir::Files).isEmpty());
    }

    // Closed on the user's word ("Nicht speichern"), the program leaves no copy.
    void noCopyAfterNotSaving() {
        Ui ui;
        ui.t.installData();
        const QString project = ui.t.path(QStringLiteral("Anlage.kx"));
        writeProject(project);
        const auto main = startMainWindow(ui.windows, project);
        ui.s.project.Obj[0] = QStringLiteral("verworfen");
        ui.s.Changed = true;
        main->recoveryKeeper().projectChanged();
        QVERIFY(main->recoveryKeeper().writeNow());
        QVERIFY(!QDir(ui.s.recoveryDir).entryList(QDir::Files).isEmpty());
        ui.dialogs.choices << 1; // Nicht speichern
        QVERIFY(main->close());
        QVERIFY(QDir(ui.s.recoveryDir).entryList(QDir::Files).isEmpty());
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        QCoreApplication app(argc, argv);
        return runChild();
    }
    QApplication app(argc, argv);
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_recovery.moc"
