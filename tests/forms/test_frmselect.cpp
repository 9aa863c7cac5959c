// The main window: start-up, summary, file operations, the floor-heating import, the
// valve-file menu, the question before data is lost and F1.

#include "files/projectfile.h"
#include "files/projectguard.h"
#include "files/valvefile.h"
#include "forms/frmgrundlagen.h"
#include "forms/frmobjekt.h"
#include "forms/frmselect.h"
#include "output/frmhlp.h"
#include "ui/fonts.h"
#include "uitest.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A small project saved by the program itself: header, fluid, one strang.
void writeProject(const QString& path) {
    // The session is saved through the program's own SaveProject, so the file has exactly the
    // format the open tests read back. QCOMPARE inside this void helper returns only from the
    // helper on failure. The test is marked failed, but the caller keeps running.
    Session p;
    p.Ptitel = kProgramTitle;
    p.project.Obj[0] = QStringLiteral("Hallenbad Nord");
    p.project.Rhof = 998.2f;
    p.project.Etaf = 0.001f;
    // Index 1 is used for both the strang and its section, and openProject reads back
    // strang[1].sec[1].Lang, so these indices must stay in step with that check. Nts is set to 1,
    // with exactly one section filled.
    Strang& st = p.project.strang[1];
    st.Rbez = QStringLiteral("Hauptstrang");
    st.Nts = 1;
    st.sec[1].Tsbez = QStringLiteral("TS 1");
    st.sec[1].Lang = 12.5f;
    // SavePath is where SaveProject writes. Without it the helper could not place the file at the
    // path the caller passes.
    p.SavePath = path;
    QCOMPARE(SaveProject(p), SaveResult::Saved);
}

// A floor-heating file of version 44: header texts and fluid properties after the blocks
// that the import skips.
QByteArray fbhFile() {
    // Lines are collected in file order. The filler counts of the loops set where the title line
    // and the final fluid line land, so changing any count shifts every later line the import
    // reads.
    QStringList l;
    l << QStringLiteral("FBH-Daten Version 044");
    for (int k = 0; k < 7; ++k) l << QStringLiteral("Zeile");
    l << QStringLiteral("1,1,2,3,4,5,6,7,8,9,10,11,12")
      << QStringLiteral("2,1,2,3,4,5,6,7,8,9,10,11,12") << QStringLiteral("801");
    for (int k = 0; k < 4; ++k) l << QStringLiteral("Zeile");
    l << QStringLiteral("1,2") << QStringLiteral("Zeile");
    for (int k = 0; k < 20; ++k) l << QStringLiteral("1.5,2");
    l << QStringLiteral("Zeile") << QStringLiteral("Zeile");
    // The import test expects this line as Obj[0] of the imported project.
    l << QStringLiteral("Wohnhaus Seeblick");
    // Each header text carries its own number so the broken-file case can cut the bytes just
    // before "Kopf 20". That leaves the title and the first nineteen header texts intact.
    for (int k = 1; k < 35; ++k) l << QStringLiteral("Kopf %1").arg(k);
    l << QStringLiteral("01.02.2024");
    l << QStringLiteral("1,2,3,4,5,6,7,8") << QStringLiteral("1,2,3,4,5,6,7,8");
    // The first field of this last line is what the import test reads back as Rhof. It shows as
    // "995,5 kg/m3" under the German locale.
    l << QStringLiteral("995.5,0,0.0008,0,0,0,0,0");
    // Every line, the last included, ends in CRLF, and the text is encoded with encodeCp1252
    // before it is written as raw bytes.
    return encodeCp1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

// Each slot builds its own Ui, with test folder, scripted dialogs, session and window list. It
// queues dialog answers (files, choices, answers, printers) before the action that shows the
// dialog, then checks what was shown and what changed in the session.
class TestFrmSelect : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // initTestCase runs once before all slots, so its font and locale settings hold for every
    // test.
    void initTestCase() {
        installFontSubstitutions();
        // The German locale gives the comma decimals ("998,2", "1,23") that the summary labels are
        // compared against.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void startupFailureEndsBeforeTheWindow() {
        Ui ui; // no reference files in the program folder
        // An empty QString means no project on the command line. On failure startMainWindow
        // returns a null pointer instead of a window.
        const auto main = startMainWindow(ui.windows, QString());
        QVERIFY(!main);
        // Exactly one notice is expected. It must start with the full path of Userp.txt and a
        // colon, and the text after the colon is not checked.
        QCOMPARE(ui.t.notices.size(), 1);
        QVERIFY(ui.t.notices[0].startsWith(QStringLiteral("Fehler beim Oeffnen von ") +
                                           ui.t.path(QStringLiteral("Userp.txt")) + u':'));
        QCOMPARE(ui.t.logLines().size(), 1);
        QVERIFY(ui.t.logLines()[0].startsWith(QStringLiteral("Select/Form-Fehler beim Oeffnen")));
    }

    void startupOpensTheCommandLineProject() {
        Ui ui;
        // installData supplies the reference files that the start-up test above leaves out.
        // Without it startMainWindow fails.
        ui.t.installData();
        const QString path = ui.t.path(QStringLiteral("Hallenbad.KX"));
        writeProject(path);
        // Passing the path takes the command-line route, so the project is read before the window
        // is checked.
        const auto main = startMainWindow(ui.windows, path);
        QVERIFY(main);
        QCOMPARE(ui.s.project.Obj[0], QStringLiteral("Hallenbad Nord"));
        // The title holds only the base name "Hallenbad", so the uppercase ".KX" extension is
        // stripped as well.
        QCOMPARE(main->windowTitle(), QStringLiteral("Kalvex-53      Hallenbad"));
        QCOMPARE(labelText(main.get(), "lblTitel"),
                 QStringLiteral("Kalvex-53  DRUCKVERLUSTE IN ROHR- UND KANALNETZEN"));
        QCOMPARE(labelText(main.get(), "lblTitel2"),
                 QStringLiteral("für  Flüssigkeiten  und  Gase"));
        // lblDatei combines the full path with Obj[0] of the project just read.
        QCOMPARE(labelText(main.get(), "lblDatei"),
                 QStringLiteral("Datei  ") + path +
                     QStringLiteral("  geöffnet      Hallenbad Nord"));
        QCOMPARE(main->size().width(), 784);
    }

    void summaryShowsTheProjectInRegionalFormat() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        Project& p = ui.s.project;
        // Before any data the labels show a lone "." and "unvollständig". These are the values the
        // later checks must move away from.
        QCOMPARE(labelText(main.get(), "lblRho"), QStringLiteral("."));
        QCOMPARE(labelText(main.get(), "lblBerech"), QStringLiteral("unvollständig"));
        QCOMPARE(labelText(main.get(), "lblVfab1"), QStringLiteral("."));
        p.Rhof = 998.2f;
        // With slot(0,0) marked Ok, lblBerech switches from "unvollständig" to "OK".
        p.slot(0, 0).Ok = true;
        // Vol is shown with two decimals: 1.2349 becomes "1,23 m3".
        p.slot(0, 0).Vol = 1.2349f;
        // Valve 2 has a name, kvs and a count of 4, giving "4x   Typ A    kvs= 2,5 m3/h". Valve 3
        // has only a name, so its count and kvs both print as 0.
        p.valve[2].Vfab = QStringLiteral("Typ A");
        p.valve[2].Vkvs = 2.5f;
        p.valve[3].Vfab = QStringLiteral("Typ B");
        p.VAnz[2] = 4;
        p.Obj[35] = QStringLiteral("05.03.2024");
        // The fields were written straight into the project, so the labels are recomputed
        // explicitly before they are checked.
        main->RefreshSummary();
        QCOMPARE(labelText(main.get(), "lblRho"), QStringLiteral("998,2 kg/m3"));
        QCOMPARE(labelText(main.get(), "lblVol"), QStringLiteral("1,23 m3"));
        QCOMPARE(labelText(main.get(), "lblBerech"), QStringLiteral("OK"));
        QCOMPARE(labelText(main.get(), "lblVfab2"), QStringLiteral("4x   Typ A    kvs= 2,5 m3/h"));
        QCOMPARE(labelText(main.get(), "lblVfab3"), QStringLiteral("0x   Typ B    kvs= 0 m3/h"));
        QCOMPARE(labelText(main.get(), "lblDatum"), QStringLiteral("05.03.2024"));
    }

    // Each row gives the action's objectName, its caption with the & mnemonic and its shortcut in
    // QKeySequence portable text. An empty shortcut means none is set.
    void menuHasEveryEntry_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        auto row = [](const char* a, const char* c, const char* k) {
            // Captions are read as UTF-8; action names and shortcuts are plain Latin-1.
            QTest::newRow(a) << QString::fromLatin1(a) << QString::fromUtf8(c)
                             << QString::fromLatin1(k);
        };
        row("mnuFNew", "&Neu", "Ctrl+N");
        row("mnuFOpen", "&Oeffnen  Kalvex...", "Ctrl+O");
        // Only the first and sixth valve entries are listed. valveFileMenuWarnsAndReadsTheSlot
        // triggers the third.
        row("mnuFOpenV1", "Oeffnen Stellorgan &1...", "");
        row("mnuFOpenV6", "Oeffnen Stellorgan &6...", "");
        row("mnuFOpenF", "Oeffnen &Fbh...", "");
        row("mnuFSave", "&Speichern", "Ctrl+S");
        row("mnuFSaveAs", "Speichern &unter...", "");
        row("mnuFPrint", "&Drucken...", "Ctrl+P");
        row("mnuFExit", "&Beenden", "Ctrl+B");
        row("mnuObjekt", "&Objekt", "");
        row("mnuGrundlagen", "&Grundlagen", "");
        row("mnuDruckverlust", "Druck&verlust", "");
        row("mnuGrafik", "Gra&fik", "");
        row("mnuKBenutz", "&Programmbenutzung", "");
        row("mnuKKventil", "St&ellorgan", "");
        row("mnuHandbuch", "&Handbuch...", "");
    }
    void menuHasEveryEntry() {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        // findChild searches all descendants by objectName, so actions inside submenus are found
        // too.
        QAction* a = main->findChild<QAction*>(action);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
    }

    void openProject_data() {
        // The integer picks one of three paths. Each case below checks only what differs, after
        // the shared dialog checks.
        QTest::addColumn<int>("outcome"); // 0 cancel, 1 success, 2 broken file
        QTest::newRow("dialog cancelled") << 0;
        QTest::newRow("project read") << 1;
        QTest::newRow("broken file keeps what was read, without a name") << 2;
    }
    void openProject() {
        QFETCH(int, outcome);
        Ui ui;
        ui.t.installData();
        const QString folder = ui.t.path(QStringLiteral("projekte"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/Hallenbad.kx");
        writeProject(path);
        // The cut keeps 20 bytes from the first occurrence of the strang name. The header survives
        // intact and the strang block ends part-way.
        if (outcome == 2) {
            // Cut inside the strang block: the header is read, the rest is missing.
            QByteArray bytes = readBytes(path);
            writeBytes(path, bytes.left(bytes.indexOf("Hauptstrang") + 20));
        }
        const auto main = startMainWindow(ui.windows, QString());
        ui.s.settings.PathKalvex = folder;
        // "alt" stands in for an older project. Case 0 expects it gone, so even a cancelled dialog
        // leaves the project cleared.
        ui.s.project.Obj[0] = QStringLiteral("alt");
        // std::nullopt makes the scripted file dialog return as cancelled.
        ui.dialogs.files << (outcome == 0 ? std::nullopt : std::optional<QString>(path));
        trigger(main.get(), "mnuFOpen");

        QCOMPARE(ui.dialogs.titles(QStringLiteral("open")),
                 QStringList{QStringLiteral("Kalvex-53      Oeffnen Kalvex")});
        const FileRequest& r = ui.dialogs.shown.last().file;
        QCOMPARE(r.proposed, folder + QStringLiteral("/*.kx"));
        QCOMPARE(r.filterName, QStringLiteral("Kalvex-Dateien  *.kx"));
        QCOMPARE(r.filterPattern, QStringLiteral("*.kx"));
        // In all three outcomes Changed ends false and Pick ends empty.
        QVERIFY(!ui.s.Changed);
        QVERIFY(ui.s.Pick.isEmpty());
        switch (outcome) {
        case 0:
            QVERIFY(ui.s.project.Obj[0].isEmpty());
            QVERIFY(ui.s.SavePath.isEmpty());
            break;
        case 1:
            QCOMPARE(ui.s.project.Obj[0], QStringLiteral("Hallenbad Nord"));
            QCOMPARE(ui.s.project.strang[1].sec[1].Lang, 12.5f);
            QCOMPARE(ui.s.SavePath, path);
            QCOMPARE(main->windowTitle(), QStringLiteral("Kalvex-53      Hallenbad"));
            QCOMPARE(labelText(main.get(), "lblRho"), QStringLiteral("998,2 kg/m3"));
            QVERIFY(ui.t.notices.isEmpty());
            break;
        case 2:
            // The broken file keeps the header that was read. SavePath, Obco and lblDatei are
            // emptied, so the partly read data is not tied to the file name.
            QCOMPARE(ui.s.project.Obj[0], QStringLiteral("Hallenbad Nord"));
            QVERIFY(ui.s.SavePath.isEmpty());
            QVERIFY(ui.s.Obco.isEmpty());
            QVERIFY(labelText(main.get(), "lblDatei").isEmpty());
            QCOMPARE(ui.t.notices.size(), 1);
            // value(0) yields an empty string when no line was logged, so a missing log line fails
            // the check rather than indexing out of range.
            QVERIFY(ui.t.logLines().value(0).startsWith(
                QStringLiteral("Select/FOpenKalvex-Fehler beim Öffnen von ") + path));
            break;
        }
    }

    // The recent list: newest first, each project once, eight at most, kept for the next
    // start, a missing file greyed; saving under a new name counts as well.
    void recentProjects() {
        Ui ui;
        ui.t.installData();
        const QString folder = ui.t.path(QStringLiteral("projekte"));
        QDir().mkpath(folder);
        QStringList paths;
        // Ten projects are written, two more than the eight the list keeps, so dropping the oldest
        // entries can be checked.
        for (int k = 1; k <= 10; ++k) {
            paths << folder + QStringLiteral("/P%1.kx").arg(k);
            writeProject(paths.last());
        }
        {
            // The inner scope destroys the first window. The second start can then only know the
            // list if it was stored.
            const auto main = startMainWindow(ui.windows, QString());
            QVERIFY(main);
            // Before anything has been opened the recent submenu is disabled.
            QVERIFY(!main->findChild<QMenu*>(QStringLiteral("mnuFRecent"))->isEnabled());
            for (int k = 0; k < 10; ++k) {
                ui.dialogs.files << paths[k];
                trigger(main.get(), "mnuFOpen");
            }
            // P3 again: to the front, not twice.
            ui.dialogs.files << paths[2];
            trigger(main.get(), "mnuFOpen");
        }
        // P9 is removed only after the first window is gone, so its entry exists but points at a
        // missing file.
        QFile::remove(paths[8]); // P9

        const auto main = startMainWindow(ui.windows, QString());
        QVERIFY(main);
        auto* menu = main->findChild<QMenu*>(QStringLiteral("mnuFRecent"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("&Zuletzt geöffnet"));
        QVERIFY(menu->toolTipsVisible());
        // The signal is emitted by hand so the menu builds its actions, as it does when a user
        // opens it.
        Q_EMIT menu->aboutToShow();
        QStringList tips, names;
        QList<bool> enabled;
        for (QAction* a : menu->actions()) {
            tips << a->toolTip();
            names << a->text();
            enabled << a->isEnabled();
        }
        // Trace: opening P1 to P10 leaves P10…P3 (eight entries; P1 and P2 dropped). Opening P3
        // again moves it to the front, giving P3, P10, P9, …, P4.
        const QStringList expected = {paths[2], paths[9], paths[8], paths[7],
                                      paths[6], paths[5], paths[4], paths[3]};
        QCOMPARE(tips, expected);
        // The text has the mnemonic number, the file name and the folder name in parentheses. The
        // tooltip carries the full path.
        QCOMPARE(names.first(), QStringLiteral("&1  P3.kx   (projekte)"));
        // The third entry is the removed P9, so only it is disabled.
        QCOMPARE(enabled, (QList<bool>{true, true, false, true, true, true, true, true}));

        // Chosen: opened as "Oeffnen" opens, and to the front again.
        menu->actions().at(3)->trigger();
        QCOMPARE(ui.s.SavePath, paths[7]);
        QCOMPARE(labelText(main.get(), "lblDatei"),
                 QStringLiteral("Datei  ") + paths[7] +
                     QStringLiteral("  geöffnet      Hallenbad Nord"));
        // Saved under a new name: that name leads the list.
        const QString copy = folder + QStringLiteral("/Kopie.kx");
        ui.dialogs.files << copy;
        trigger(main.get(), "mnuFSaveAs");
        Q_EMIT menu->aboutToShow();
        // After "Speichern unter" the copy leads, P8 follows, and the list is still capped at
        // eight.
        QCOMPARE(menu->actions().at(0)->toolTip(), copy);
        QCOMPARE(menu->actions().at(1)->toolTip(), paths[7]);
        QCOMPARE(menu->actions().size(), 8);
    }

    void openAsksBeforeUnsavedDataIsLost() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        ui.s.project.Obj[0] = QStringLiteral("Entwurf");
        // Changed with a name set is the state that makes "Oeffnen" ask first.
        ui.s.Obco = QStringLiteral("Entwurf");
        ui.s.Changed = true;
        // The open header form shows that forms are closed before the question is asked, even when
        // the answer cancels.
        ui.windows.open(QStringLiteral("frmObjekt"));
        // escape answers as if the user pressed Esc. The checks show Esc maps to button 2,
        // Abbrechen.
        ui.dialogs.choices << ScriptedDialogs::escape;
        trigger(main.get(), "mnuFOpen");
        QCOMPARE(ui.dialogs.texts(QStringLiteral("choose")).size(), 1);
        const auto& q = ui.dialogs.shown.last();
        QCOMPARE(q.title, QStringLiteral("Neues Projekt"));
        QVERIFY(q.text.startsWith(
            QStringLiteral("Die Änderungen an „Entwurf“ sind nicht gespeichert.")));
        QCOMPARE(q.buttons,
                 (QStringList{QStringLiteral("&Speichern"), QStringLiteral("&Nicht speichern"),
                              QStringLiteral("Abbrechen")}));
        QCOMPARE(q.defaultButton, 0);
        QCOMPARE(q.escapeButton, 2);
        QCOMPARE(q.icon, Dialogs::Icon::Stop);
        // After Abbrechen the project and its Changed flag are untouched, and no file dialog was
        // shown.
        QCOMPARE(ui.s.project.Obj[0], QStringLiteral("Entwurf"));
        QVERIFY(ui.s.Changed);
        QVERIFY(!ui.windows.find(QStringLiteral("frmObjekt"))); // closed before the question
        QVERIFY(ui.dialogs.titles(QStringLiteral("open")).isEmpty());
    }

    void newProject_data() {
        QTest::addColumn<int>("answer"); // 0 Speichern, 1 Nicht speichern, 2 Abbrechen
        QTest::newRow("Speichern saves, then clears") << 0;
        QTest::newRow("Nicht speichern clears") << 1;
        QTest::newRow("Abbrechen keeps the data") << 2;
    }
    void newProject() {
        QFETCH(int, answer);
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        ui.s.project.Obj[0] = QStringLiteral("Entwurf");
        ui.s.project.strang[4].Rbez = QStringLiteral("Nebenstrang");
        // The SavePath gives "Speichern" a target, so answer 0 can be checked by the file
        // existing.
        ui.s.SavePath = ui.t.path(QStringLiteral("Entwurf.kx"));
        ui.s.Changed = true;
        ui.windows.open(QStringLiteral("frmGrundlagen"));
        ui.dialogs.choices << answer;
        trigger(main.get(), "mnuFNew");
        QCOMPARE(ui.dialogs.texts(QStringLiteral("choose")).size(), 1);
        // The basics form is closed for every answer, Abbrechen included.
        QVERIFY(!ui.windows.find(QStringLiteral("frmGrundlagen")));
        // Answers 0 and 1 clear the project, and only Abbrechen keeps it. Changed stays set only
        // when nothing was cleared.
        const bool cleared = answer != 2;
        QCOMPARE(ui.s.project.Obj[0].isEmpty(), cleared);
        QCOMPARE(ui.s.project.strang[4].Rbez.isEmpty(), cleared);
        QCOMPARE(ui.s.Changed, !cleared);
        QCOMPARE(QFile::exists(ui.t.path(QStringLiteral("Entwurf.kx"))), answer == 0);
    }

    void newWithoutChangesAsksNothing() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        // Changed is left unset, so no question is expected even though Obj[0] has content, and
        // the project is still cleared.
        ui.s.project.Obj[0] = QStringLiteral("gespeichert");
        trigger(main.get(), "mnuFNew");
        QVERIFY(ui.dialogs.shown.isEmpty());
        QVERIFY(ui.s.project.Obj[0].isEmpty());
    }

    void saveIsRefusedForAFloorHeatingPath() {
        Ui ui;
        ui.t.installData();
        const QString df = ui.t.path(QStringLiteral("Seeblick.df"));
        writeBytes(df, fbhFile());
        const auto main = startMainWindow(ui.windows, QString());
        ui.dialogs.files << df;
        // Importing a floor-heating file sets SavePath to the ".df" path itself.
        trigger(main.get(), "mnuFOpenF");
        QCOMPARE(ui.s.SavePath, df);
        // "Speichern" on that path only shows a message with an empty title and writes no ".kx"
        // file next to it.
        trigger(main.get(), "mnuFSave");
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("NICHT gespeichert: Dateiname inkorrekt")});
        QCOMPARE(ui.dialogs.titles(QStringLiteral("message")), QStringList{QString()});
        QVERIFY(!QFile::exists(ui.t.path(QStringLiteral("Seeblick.kx"))));
    }

    void saveAs_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("saved under the chosen name") << true;
        QTest::newRow("cancelled: nothing written") << false;
    }
    void saveAs() {
        QFETCH(bool, chosen);
        Ui ui;
        ui.t.installData();
        const QString folder = ui.t.path(QStringLiteral("projekte"));
        QDir().mkpath(folder);
        const QString df = ui.t.path(QStringLiteral("Seeblick.df"));
        writeBytes(df, fbhFile());
        const auto main = startMainWindow(ui.windows, QString());
        ui.s.settings.PathKalvex = folder;
        ui.dialogs.files << df;
        trigger(main.get(), "mnuFOpenF");
        // Changed is set by hand so that its reset after saving shows the save took place.
        ui.s.Changed = true;

        const QString target = folder + QStringLiteral("/Seeblick neu.kx");
        ui.dialogs.files << (chosen ? std::optional<QString>(target) : std::nullopt);
        trigger(main.get(), "mnuFSaveAs");
        const auto& d = ui.dialogs.shown.last();
        QCOMPARE(d.kind, QStringLiteral("save"));
        QCOMPARE(d.title, QStringLiteral("Kalvex-53      Speichern unter"));
        // The ".df" path is replaced by the project folder and the name.
        QCOMPARE(d.file.proposed, folder + QStringLiteral("/Seeblick.kx"));
        QCOMPARE(d.file.filterName, QStringLiteral("Kalvex-Dateien  *.kx"));
        QCOMPARE(QFile::exists(target), chosen);
        // Changed is cleared only when a file was chosen and written; after a cancel it stays set.
        QCOMPARE(ui.s.Changed, !chosen);
        if (chosen) {
            QCOMPARE(ui.s.SavePath, target);
            // The title takes the new base name, space included, without its extension.
            QCOMPARE(main->windowTitle(), QStringLiteral("Kalvex-53      Seeblick neu"));
            // After saving, lblDatei says "gespeichert" where the open tests see "geöffnet".
            QVERIFY(labelText(main.get(), "lblDatei")
                        .startsWith(QStringLiteral("Datei  ") + target +
                                    QStringLiteral("  gespeichert  ")));
            QCOMPARE(labelText(main.get(), "lblDatum"), QStringLiteral("05.03.2024"));
        }
    }

    // A failed "Speichern unter" leaves the project with its file: title and the next
    // "Speichern" still name it.
    void failedSaveAsKeepsTheFile() {
        Ui ui;
        ui.t.installData();
        const QString path = ui.t.path(QStringLiteral("Anlage.kx"));
        writeProject(path);
        const auto main = startMainWindow(ui.windows, path);
        ui.s.Changed = true;
        // The save error notice is announced as expected before the action that raises it.
        ui.t.expectNotice(QStringLiteral("Fehler beim Speichern"));
        // The target's folder does not exist, so the save fails.
        ui.dialogs.files << ui.t.path(QStringLiteral("kein/Ordner/Neu.kx"));
        trigger(main.get(), "mnuFSaveAs");
        QCOMPARE(ui.s.SavePath, path);
        QCOMPARE(ui.s.Obco, QStringLiteral("Anlage"));
        // The trailing "*" in the title marks unsaved changes that still belong to the kept file.
        QCOMPARE(main->windowTitle(), QStringLiteral("Kalvex-53      Anlage*")); // unsaved
        QVERIFY(ui.s.Changed);
        // "Speichern" to the kept path succeeds and clears Changed.
        trigger(main.get(), "mnuFSave");
        QVERIFY(!ui.s.Changed);
    }

    // Two windows on one file, or a command that saved it meanwhile: the second save asks
    // before it replaces what the other wrote, and says when that was.
    void saveAsksWhenTheFileChanged_data() {
        // The answer indices follow the order of the three buttons checked below; Esc is button 2.
        QTest::addColumn<int>("answer"); // 0 Überschreiben, 1 Speichern unter, 2 Abbrechen
        QTest::newRow("Überschreiben") << 0;
        QTest::newRow("Speichern unter") << 1;
        QTest::newRow("Abbrechen") << 2;
    }
    void saveAsksWhenTheFileChanged() {
        QFETCH(int, answer);
        const QString other = QStringLiteral("von Fenster A");
        Ui a;
        a.t.installData();
        const QString path = a.t.path(QStringLiteral("Anlage.kx"));
        writeProject(path);
        // Two Ui instances stand for two windows. b opens the file at start, then a reads and
        // rewrites it, so the file on disk changes after b opened it.
        Ui b;
        b.t.installData();
        const auto main = startMainWindow(b.windows, path);
        // ReadProject fills a's session directly, without a window.
        QVERIFY(ReadProject(a.s, path));
        a.s.project.valve[3].Vfab = other;
        QCOMPARE(SaveProject(a.s), SaveResult::Saved);
        b.s.project.valve[4].Vfab = QStringLiteral("von Fenster B");
        b.s.Changed = true;
        const QString elsewhere = b.t.path(QStringLiteral("Anlage B.kx"));
        b.dialogs.choices << answer;
        // Only "Speichern unter" needs a file name queued, for its save dialog.
        if (answer == 1) b.dialogs.files << elsewhere;
        trigger(main.get(), "mnuFSave");
        QCOMPARE(b.dialogs.texts(QStringLiteral("choose")).size(), 1);
        const auto& q = b.dialogs.shown[0];
        QVERIFY2(q.text.startsWith(QStringLiteral("Die Datei ") + path +
                                   QStringLiteral(" ist seit dem Öffnen geändert worden, am ")),
                 qPrintable(q.text));
        QCOMPARE(q.buttons.size(), 3);
        QCOMPARE(q.escapeButton, 2);
        TestSession onDisk;
        QVERIFY(ReadProject(onDisk.s, path));
        // Trace: "Überschreiben" writes b's data, so valve 4 holds b's text and valve 3 loses a's
        // text. Otherwise the disk keeps a's valve 3 and has no valve 4 text.
        QCOMPARE(onDisk.s.project.valve[3].Vfab, answer == 0 ? QString() : other);
        QCOMPARE(onDisk.s.project.valve[4].Vfab,
                 answer == 0 ? QStringLiteral("von Fenster B") : QString());
        QCOMPARE(QFile::exists(elsewhere), answer == 1);
        // Changed stays set only after Abbrechen.
        QCOMPARE(b.s.Changed, answer == 2);
        // Saved once, the next save asks nothing.
        if (answer == 0) {
            b.s.Changed = true;
            trigger(main.get(), "mnuFSave");
            QCOMPARE(b.dialogs.texts(QStringLiteral("choose")).size(), 1);
        }
    }

    // A project another running program holds is said on opening; the user may open it
    // anyway.
    void openingALockedProjectAsks_data() {
        QTest::addColumn<bool>("anyway");
        QTest::newRow("opened anyway") << true;
        QTest::newRow("not opened") << false;
    }
    void openingALockedProjectAsks() {
        QFETCH(bool, anyway);
        Ui ui;
        ui.t.installData();
        const QString path = ui.t.path(QStringLiteral("Anlage.kx"));
        writeProject(path);
        // Process 1 runs on every machine.
        writeBytes(lockPathOf(path), QString(QStringLiteral("1\n") + hostName() +
                                             QStringLiteral("\nanna\n2024-03-05T09:07:00\n"))
                                         .toUtf8());
        const auto main = startMainWindow(ui.windows, QString());
        // answers takes the yes/no reply to the lock question; true means open anyway.
        ui.dialogs.answers << anyway;
        // openProjectFile returns whether the project was opened, which here equals the answer.
        QCOMPARE(main->openProjectFile(path), anyway);
        QCOMPARE(ui.dialogs.texts(QStringLiteral("ask")).size(), 1);
        QVERIFY(ui.dialogs.shown[0].text.contains(
            QStringLiteral("in einem anderen Kalvex-Fenster geöffnet (Prozess 1 auf ")));
        // When not opened, the project stays empty.
        QCOMPARE(ui.s.project.Obj[0], anyway ? QStringLiteral("Hallenbad Nord") : QString());
        // The other program's lock stays its own.
        QVERIFY(readBytes(lockPathOf(path)).startsWith("1\n"));
    }

    // Opening the header form and leaving it with Esc changes nothing: the default lines
    // it shows become the project's only with an edit.
    void escOutOfFormsChangesNothing() {
        Ui ui;
        ui.t.installData();
        const QString path = ui.t.path(QStringLiteral("Anlage.kx"));
        writeProject(path);
        const auto main = startMainWindow(ui.windows, path);
        // This setting is the default line that should reach Obj[15] only after an edit.
        ui.s.settings.Arpv[3] = QStringLiteral("Fax 044 000 00 00");
        Project& p = ui.s.project;
        p.Fluidnr = 1; // a table row whose values differ from the file's
        // A copy of the whole Obj array, compared after both forms are left with Esc.
        const auto before = p.Obj;
        const float rhof = p.Rhof;
        for (const char* name : {"frmObjekt", "frmGrundlagen"}) {
            QWidget* w = ui.windows.open(QString::fromLatin1(name));
            QVERIFY(w);
            // Esc must hide each form, checked on the next line, without writing to the project.
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        }
        QCOMPARE(p.Obj, before);
        QCOMPARE(p.Rhof, rhof);
        QVERIFY(!ui.s.Changed);
        // With an edit the defaults come along.
        auto* w = ui.windows.openAs<FrmObjekt>(QStringLiteral("frmObjekt"));
        auto* obj0 = w->findChild<QLineEdit*>(QStringLiteral("txtObj0"));
        obj0->setFocus();
        // The edit is made in Obj[0], yet Obj[15] is checked. Any edit carries the shown default
        // lines into the project.
        obj0->setText(QStringLiteral("Hallenbad Süd"));
        w->close();
        QVERIFY(ui.s.Changed);
        QCOMPARE(p.Obj[15], QStringLiteral("Fax 044 000 00 00"));
    }

    // Opening the sizing window writes nothing; a series the file names but the pipe list
    // lacks is said; a limit beyond what the file keeps is refused, not written.
    void sizingWindowWritesOnlyWhatReadsBack() {
        Ui ui;
        ui.t.installData();
        const QString file = ui.t.path(QStringLiteral("Dimensionierung.txt"));
        // Two CRLF lines. The second names, in quotes, a series the pipe list lacks.
        const QByteArray saved = "80,0.8\r\n\"Gibt es nicht\"\r\n";
        writeBytes(file, saved);
        const auto main = startMainWindow(ui.windows, QString());
        // With Rhof at 998 the window shows the liquids' settings.
        ui.s.project.Rhof = 998; // water: the liquids' settings are shown
        QWidget* w = ui.windows.open(QStringLiteral("frmDimension"));
        QVERIFY(w);
        // Opening the window leaves the file's bytes unchanged.
        QCOMPARE(readBytes(file), saved);
        auto* meld = w->findChild<QLabel*>(QStringLiteral("lblMeld"));
        QVERIFY(meld);
        QVERIFY2(meld->text().contains(QStringLiteral("„Gibt es nicht“ aus Dimensionierung.txt")),
                 qPrintable(meld->text()));
        auto* rmax = w->findChild<QLineEdit*>(QStringLiteral("txtRmax"));
        // 1e300 is beyond float range. After cmdVorschlag the file must still hold the same bytes.
        rmax->setText(QStringLiteral("1e300"));
        auto* vorschlag = w->findChild<QPushButton*>(QStringLiteral("cmdVorschlag"));
        QVERIFY(vorschlag);
        vorschlag->click();
        QCOMPARE(readBytes(file), saved);
    }

    void floorHeatingImport_data() {
        QTest::addColumn<int>("outcome"); // 0 cancel, 1 success, 2 broken file
        QTest::newRow("dialog cancelled") << 0;
        QTest::newRow("imported") << 1;
        QTest::newRow("broken file") << 2;
    }
    void floorHeatingImport() {
        QFETCH(int, outcome);
        Ui ui;
        ui.t.installData();
        const QString folder = ui.t.path(QStringLiteral("fbh"));
        QDir().mkpath(folder);
        const QString df = folder + QStringLiteral("/Seeblick.df");
        QByteArray bytes = fbhFile();
        // The cut before "Kopf 20" keeps the title line and header texts 1 to 19. The broken case
        // still expects Obj[0] to be read.
        if (outcome == 2) bytes = bytes.left(bytes.indexOf("Kopf 20"));
        writeBytes(df, bytes);
        const auto main = startMainWindow(ui.windows, QString());
        // PathFbh carries a trailing slash, yet the proposed path has a single slash before
        // "*.df".
        ui.s.settings.PathFbh = folder + u'/';
        ui.windows.open(QStringLiteral("frmObjekt"));
        // "alt" is expected to be gone in every outcome, so the project is cleared even when the
        // dialog is cancelled.
        ui.s.project.strang[2].Rbez = QStringLiteral("alt");
        ui.dialogs.files << (outcome == 0 ? std::nullopt : std::optional<QString>(df));
        trigger(main.get(), "mnuFOpenF");

        const auto& d = ui.dialogs.shown.last();
        QCOMPARE(d.title, QStringLiteral("Kalvex-53      Oeffnen FBH"));
        QCOMPARE(d.file.proposed, folder + QStringLiteral("/*.df"));
        QCOMPARE(d.file.filterName, QStringLiteral("Dateien  *.df"));
        // Unlike "Neu", the import leaves the other windows open.
        QVERIFY(ui.windows.find(QStringLiteral("frmObjekt")));
        QVERIFY(ui.s.project.strang[2].Rbez.isEmpty());
        QVERIFY(!ui.s.Changed);
        const Project& p = ui.s.project;
        switch (outcome) {
        case 0:
            QVERIFY(p.Obj[0].isEmpty());
            QVERIFY(ui.s.Pick.isEmpty());
            break;
        case 1:
            QCOMPARE(p.Obj[0], QStringLiteral("Wohnhaus Seeblick"));
            QCOMPARE(p.Rhof, 995.5f);
            // Kvnr and TimTxt are checked as the import leaves them.
            QCOMPARE(p.Kvnr, qint16(1));
            QCOMPARE(p.TimTxt, QStringLiteral("h"));
            // Obco is the imported file's base name without ".df".
            QCOMPARE(ui.s.Obco, QStringLiteral("Seeblick"));
            QCOMPARE(labelText(main.get(), "lblDatei"),
                     QStringLiteral("Datei  ") + df +
                         QStringLiteral("  geöffnet      Wohnhaus Seeblick"));
            // An import has no calculation yet, so lblBerech shows "unvollständig".
            QCOMPARE(labelText(main.get(), "lblBerech"), QStringLiteral("unvollständig"));
            QCOMPARE(labelText(main.get(), "lblRho"), QStringLiteral("995,5 kg/m3"));
            break;
        case 2:
            QCOMPARE(p.Obj[0], QStringLiteral("Wohnhaus Seeblick"));
            QVERIFY(ui.s.SavePath.isEmpty());
            QVERIFY(ui.s.Obco.isEmpty());
            QVERIFY(ui.t.logLines().value(0).startsWith(
                QStringLiteral("Select/FOpenF-Fehler beim Öffnen von ") + df));
            break;
        }
    }

    void valveFileMenuWarnsAndReadsTheSlot() {
        Ui ui;
        ui.t.installData();
        // The valve buffer is filled and written through writeValveFile, so the file has the
        // format the menu reads.
        ui.s.valveBuffer.Fab = QStringLiteral("Ventil DN 15");
        ui.s.valveBuffer.Kvs = 1.6f;
        ui.s.valveBuffer.KvRho0 = 1000;
        ui.s.valveBuffer.KvDp0 = 100000;
        const QString file = ui.t.path(QStringLiteral("V-DN15.txt"));
        QVERIFY(writeValveFile(ui.s, file));
        const auto main = startMainWindow(ui.windows, QString());
        // Slot 3 already has a name and a count of 2, which triggers the overwrite warning.
        ui.s.project.valve[3].Vfab = QStringLiteral("alt");
        ui.s.project.VAnz[3] = 2;
        ui.dialogs.files << file;
        trigger(main.get(), "mnuFOpenV3");
        QCOMPARE(
            ui.dialogs.texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Sie überschreiben das bereits verwendete Stellorgan 3")});
        const auto& d = ui.dialogs.shown.last();
        QCOMPARE(d.title, QStringLiteral("Kalvex-53      Oeffnen Stellorgan 3"));
        // The dialog proposes "V*.*" in the data folder while filtering "V*.txt".
        QCOMPARE(d.file.proposed, ui.t.path(QStringLiteral("V*.*")));
        QCOMPARE(d.file.filterPattern, QStringLiteral("V*.txt"));
        QCOMPARE(ui.s.project.valve[3].Vfab, QStringLiteral("Ventil DN 15"));
        QVERIFY(ui.s.Changed);
        // The count 2 stays from before, while the name and kvs come from the file.
        QCOMPARE(labelText(main.get(), "lblVfab3"),
                 QStringLiteral("2x   Ventil DN 15    kvs= 1,6 m3/h"));
    }

    void closing_data() {
        QTest::addColumn<QString>("obj0");
        QTest::addColumn<int>("answer"); // -1 no question expected
        QTest::newRow("saved project, No") << "Anlage" << 0;
        QTest::newRow("saved project, Yes") << "Anlage" << 1;
        // With an empty Obj[0] no question is expected and the window closes directly.
        QTest::newRow("no project") << "" << -1;
    }
    void closing() {
        QFETCH(QString, obj0);
        QFETCH(int, answer);
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        ui.s.project.Obj[0] = obj0;
        ui.windows.open(QStringLiteral("frmBenutz"));
        // answers takes the yes/no reply; answer 1 means "Yes, quit".
        if (answer >= 0) ui.dialogs.answers << (answer == 1);
        // The spy counts emissions of FrmSelect::closed, expected once only when the window really
        // closed.
        QSignalSpy closedSpy(main.get(), &FrmSelect::closed);
        // QWidget::close returns whether the widget accepted the close.
        const bool closed = main->close();

        // Only "No" keeps the window. "Yes", or no question at all, closes it.
        QCOMPARE(closed, answer != 0);
        QCOMPARE(closedSpy.size(), closed ? 1 : 0);
        // frmBenutz is closed even when "No" keeps the main window open.
        QVERIFY(!ui.windows.find(QStringLiteral("frmBenutz"))); // closed in either case
        // unanswered at 0 means every queued answer was used.
        QCOMPARE(ui.dialogs.unanswered, 0);
        if (answer < 0) {
            QVERIFY(ui.dialogs.shown.isEmpty());
            return;
        }
        QCOMPARE(ui.dialogs.shown.size(), 1);
        const auto& q = ui.dialogs.shown[0];
        QCOMPARE(q.title, QStringLiteral("Kalvex-53      Beenden"));
        QCOMPARE(q.text, QStringLiteral("Beenden ?"));
        QCOMPARE(q.icon, Dialogs::Icon::None);
        QVERIFY(q.yesIsDefault);
    }

    // Unsaved changes: Speichern (the default), Nicht speichern or Abbrechen (Esc).
    void closingUnsaved_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("savable");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Speichern") << 0 << true << true;
        // The same Speichern answer with a path whose folder is missing: the save fails and the
        // window stays open.
        QTest::newRow("Speichern fails") << 0 << false << false;
        QTest::newRow("Nicht speichern") << 1 << true << true;
        QTest::newRow("Abbrechen") << 2 << true << false;
        QTest::newRow("Esc") << ScriptedDialogs::escape << true << false;
    }
    void closingUnsaved() {
        QFETCH(int, answer);
        QFETCH(bool, savable);
        QFETCH(bool, closes);
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        ui.s.project.Obj[0] = QStringLiteral("Anlage");
        // A path without a folder: saving there fails and is logged.
        const QString path = savable ? ui.t.path(QStringLiteral("Anlage.kx"))
                                     : ui.t.path(QStringLiteral("fehlt/Anlage.kx"));
        ui.s.SavePath = path;
        ui.s.Obco = QStringLiteral("Anlage");
        ui.s.Changed = true;
        if (!savable) ui.t.expectNotice(QStringLiteral("Fehler beim Speichern"));
        ui.dialogs.choices << answer;
        const bool closed = main->close();
        QCOMPARE(closed, closes);
        QCOMPARE(ui.dialogs.shown.size(), 1);
        const auto& q = ui.dialogs.shown[0];
        QCOMPARE(q.kind, QStringLiteral("choose"));
        // Unlike the yes/no question, this title has no program prefix.
        QCOMPARE(q.title, QStringLiteral("Beenden"));
        QCOMPARE(q.defaultButton, 0);
        QCOMPARE(q.escapeButton, 2);
        // A file exists, and Changed is cleared, only when Speichern was chosen and the save
        // succeeded.
        QCOMPARE(QFile::exists(path), answer == 0 && savable);
        QCOMPARE(ui.s.Changed, !(answer == 0 && savable));
    }

    void escAndExitMenuClose() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        QVERIFY(main->findChild<QPushButton*>(QStringLiteral("cmdExit")));
        QTest::keyClick(main.get(), Qt::Key_Escape);
        QVERIFY(!main->isVisible());
        // The window is shown again so the exit menu is tested on a visible window.
        main->show();
        trigger(main.get(), "mnuFExit");
        QVERIFY(!main->isVisible());
    }

    void f1SwitchesHelpFiles() {
        Ui ui;
        ui.t.installData();
        // installHelp supplies the help files that F1 opens.
        ui.installHelp();
        const auto main = startMainWindow(ui.windows, QString());
        QTest::keyClick(main.get(), Qt::Key_F1);
        auto* info = ui.windows.findAs<FrmHlp>(QStringLiteral("frmHlp"));
        QVERIFY(info);
        // HlpFile records which help file the help window shows.
        QCOMPARE(ui.s.HlpFile, ui.t.path(QStringLiteral("1_Info.hlp")));
        QVERIFY(info->findChild<QPlainTextEdit*>(QStringLiteral("txtHlp"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("KALVEX-53  INFO")));
        QCOMPARE(info->windowTitle(), QStringLiteral("Kalvex-53      Hilfe      ") +
                                          ui.t.path(QStringLiteral("1_Info.hlp")));

        // The basics form has another file: the help window closes and opens with it.
        QWidget* basics = ui.windows.open(QStringLiteral("frmGrundlagen"));
        QTest::keyClick(basics, Qt::Key_F1);
        auto* pressure = ui.windows.findAs<FrmHlp>(QStringLiteral("frmHlp"));
        QVERIFY(pressure && pressure != info);
        QVERIFY(!info->isVisible());
        QCOMPARE(ui.s.HlpFile, ui.t.path(QStringLiteral("3_Druckverlust.hlp")));
        // lines()[1] is the second line of the help file.
        QCOMPARE(pressure->lines()[1], QStringLiteral("KALVEX-53  DRUCKVERLUST (Testdatei)"));

        // The same file again only brings the open window to the front.
        QTest::keyClick(basics, Qt::Key_F1);
        QCOMPARE(ui.windows.findAs<FrmHlp>(QStringLiteral("frmHlp")), pressure);

        // The header form shows the info file again.
        QWidget* header = ui.windows.open(QStringLiteral("frmObjekt"));
        // F1 in the header form switches HlpFile back to the info file.
        QTest::keyClick(header, Qt::Key_F1);
        QCOMPARE(ui.s.HlpFile, ui.t.path(QStringLiteral("1_Info.hlp")));
    }

    void ctrlAltFKeepsTheFluidTable() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        // Only the exact combination Ctrl+Alt+F sets KeepFluid. Ctrl+F alone and Ctrl+Alt+Shift+F
        // leave it unset.
        QTest::keyClick(main.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!ui.s.KeepFluid);
        QTest::keyClick(main.get(), Qt::Key_F,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(!ui.s.KeepFluid);
        QTest::keyClick(main.get(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(ui.s.KeepFluid);
    }

    void menuOpensTheOverviewOnce() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        // A second trigger must find the same window rather than a new one.
        trigger(main.get(), "mnuDruckverlust");
        QWidget* w = ui.windows.find(QStringLiteral("frmStraenge"));
        QVERIFY(w);
        trigger(main.get(), "mnuDruckverlust");
        QCOMPARE(ui.windows.find(QStringLiteral("frmStraenge")), w); // only to the front
        // "&Drucken..." asks for the printer first and opens the print form either way.
        ui.dialogs.printers << false;
        trigger(main.get(), "mnuFPrint");
        QCOMPARE(ui.dialogs.shown.last().kind, QStringLiteral("printer"));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order. The moc include is
// needed because a Q_OBJECT class is defined in this file.
QTEST_MAIN(TestFrmSelect)
#include "test_frmselect.moc"
