// The settings form: fonts, folders, number boxes and saving "Userp.txt".

#include "files/startup.h"
#include "forms/uitest.h"
#include "output/frmbenutz.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {} // namespace

class TestBenutz : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Fonts are substituted and the default locale is German, so the form writes 10.5 as "10,5"
    // and the rows of numberBoxes can type a comma.
    void initTestCase() {
        installFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Each box is filled from the loaded settings when the form opens; the address boxes run from
    // txtArpv0 to txtArpv3 only, although Arpv holds more entries.
    void opensWithTheSettings() {
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        // Set after loading and before opening, so the text shown proves that the form reads the
        // settings when it opens.
        ui.s.settings.Pglen = 10.5f;
        QWidget* w = ui.windows.open(QStringLiteral("frmBenutz"));
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Kalvex-53      Konfigurieren Programmbenutzung"));
        QCOMPARE(box(w, QStringLiteral("txtFona0"))->text(), ui.s.settings.Fona[0]);
        // With the startup settings the first font shows as "Standard" and the second as "Fett",
        // the text the font tests also expect after a bold choice.
        QCOMPARE(box(w, QStringLiteral("txtFobo0"))->text(), QStringLiteral("Standard"));
        QCOMPARE(box(w, QStringLiteral("txtFobo1"))->text(), QStringLiteral("Fett"));
        QCOMPARE(box(w, QStringLiteral("txtPglen"))->text(), QStringLiteral("10,5"));
        QCOMPARE(box(w, QStringLiteral("txtArpv0"))->text(), ui.s.settings.Arpv[0]);
        QCOMPARE(box(w, QStringLiteral("txtArpv3"))->maxLength(), 38);
        QVERIFY(!has<Box>(w, QStringLiteral("txtArpv4")));
        QVERIFY(!has<Box>(w, QStringLiteral("txtArpv10")));
        QVERIFY(hasEvenAdvance(box(w, QStringLiteral("txtArpv0"))->font()));
    }

    // Each row types one text into one box and gives Rand[0] and Pglen afterwards; the startup
    // data holds a top margin of 10 and a page height of 10.2, so a row that leaves a value alone
    // expects those. "2.5" becomes 2, rounding half to even, "32000" and the incomplete "1e" leave
    // the old value, and the page height takes a comma or a point alike.
    void numberBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rando");
        QTest::addColumn<float>("pglen");
        QTest::newRow("top margin") << "txtRando"
                                    << "12" << 12 << 10.2f;
        QTest::newRow("half rounds to even") << "txtRando"
                                             << "2.5" << 2 << 10.2f;
        QTest::newRow("32000 is ignored") << "txtRando"
                                          << "32000" << 10 << 10.2f;
        QTest::newRow("page height, regional") << "txtPglen"
                                               << "10,75" << 10 << 10.75f;
        QTest::newRow("page height, point") << "txtPglen"
                                            << "10.75" << 10 << 10.75f;
        QTest::newRow("page height, no number yet") << "txtPglen"
                                                    << "1e" << 10 << 10.2f;
    }
    void numberBoxes() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(int, rando);
        QFETCH(float, pglen);
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s)); // margins 10,7; page height 10.2
        QWidget* w = ui.windows.open(QStringLiteral("frmBenutz"));
        // Only setText is called, with no save and no focus change, so the settings must follow
        // each change of text.
        box(w, name)->setText(typed);
        QCOMPARE(ui.s.settings.Rand[0], qint16(rando));
        QCOMPARE(ui.s.settings.Pglen, pglen);
    }

    // Saving writes Userp.txt into the test folder and reports its path in lblMeld; a second
    // Session pointed at that folder then loads the file back.
    void savesUserpTxt() {
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        // No box shows entry 4, so it can only reach the file through the save writing the
        // settings as they stand.
        ui.s.settings.Arpv[4] = QStringLiteral("Fax ohne Feld");
        QWidget* w = ui.windows.open(QStringLiteral("frmBenutz"));
        box(w, QStringLiteral("txtRando"))->setText(QStringLiteral("3"));
        box(w, QStringLiteral("txtPathKalvex"))->setText(QStringLiteral("/daten/projekte/"));
        box(w, QStringLiteral("txtArpv6"))->setText(QStringLiteral("Ingenieurbüro Süd"));
        w->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        const QString file = ui.t.path(QStringLiteral("Userp.txt"));
        QCOMPARE(labelText(w, "lblMeld"), file + QStringLiteral(" gespeichert"));

        // The next start reads what was saved, the boxless line 4 included.
        Session next;
        // The new session reads from the same folder the first one saved into.
        next.programDir = ui.t.dir.path();
        QVERIFY(LoadStartup(next));
        QCOMPARE(next.settings.Rand[0], qint16(3));
        QCOMPARE(next.settings.PathKalvex, QStringLiteral("/daten/projekte/"));
        QCOMPARE(next.settings.Arpv[6], QStringLiteral("Ingenieurbüro Süd"));
        QCOMPARE(next.settings.Arpv[4], QStringLiteral("Fax ohne Feld"));
    }

    // Escape hides the form without saving: the typed left margin holds in the settings for this
    // run, while the file's bytes stay as they were.
    void closingWithoutSavingKeepsTheFile() {
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        const QByteArray before = readBytes(ui.t.path(QStringLiteral("Userp.txt")));
        QWidget* w = ui.windows.open(QStringLiteral("frmBenutz"));
        box(w, QStringLiteral("txtRandL"))->setText(QStringLiteral("9"));
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(ui.s.settings.Rand[1], qint16(9)); // for this run
        QCOMPARE(readBytes(ui.t.path(QStringLiteral("Userp.txt"))), before);
    }

    // k picks the font: 0 the normal font, limited to fixed pitch from 7 to 12, and 1 the title
    // font, any family from 8 to 14.
    void fontDialogRules_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("fixedOnly");
        QTest::addColumn<int>("minSize");
        QTest::addColumn<int>("maxSize");
        QTest::newRow("normal font: fixed pitch, 7 to 12") << 0 << true << 7 << 12;
        QTest::newRow("title font: any, 8 to 14") << 1 << false << 8 << 14;
    }
    // Focus on a font name box adds the F2 hint to lblHlz; F2 sends the form's request to the test
    // dialogs, which answer with the next queued choice, and that choice lands in the settings and
    // in the bold and size boxes.
    void fontDialogRules() {
        QFETCH(int, k);
        QFETCH(bool, fixedOnly);
        QFETCH(int, minSize);
        QFETCH(int, maxSize);
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        QWidget* w = ui.windows.open(QStringLiteral("frmBenutz"));
        // Hints follow focus, so the window is made active before focus moves between its boxes.
        QVERIFY(activate(w));
        Box* name = box(w, arrayName("txtFona", k));
        focusTo(name);
        QCOMPARE(labelText(w, "lblHlz"), QStringLiteral(" F1 = Hilfe      F2 = Schrift wählen"));
        const QString before = ui.s.settings.Fona[k];
        // The queued answer gives family, bold and size; the F2 press below takes it.
        ui.dialogs.fonts << FontChoice{QStringLiteral("DejaVu Sans Mono"), true, 11};
        QTest::keyClick(name, Qt::Key_F2);
        // The real dialog takes the focus to its own window and gives it back to the box:
        // the hint stays.
        QFocusEvent toDialog(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        // A focus loss for a change of active window imitates the dialog's own window taking the
        // focus; the hint must survive it.
        QCoreApplication::sendEvent(name, &toDialog);
        QCOMPARE(labelText(w, "lblHlz"), QStringLiteral(" F1 = Hilfe      F2 = Schrift wählen"));
        const FontRequest& r = ui.dialogs.shown.last().font;
        QCOMPARE(r.family, before); // the current font is proposed
        QCOMPARE(r.fixedPitchOnly, fixedOnly);
        QCOMPARE(r.minSize, minSize);
        QCOMPARE(r.maxSize, maxSize);
        QCOMPARE(ui.s.settings.Fona[k], QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(ui.s.settings.Fobo[k]);
        QCOMPARE(ui.s.settings.Fosi[k], 11.f);
        QCOMPARE(box(w, arrayName("txtFobo", k))->text(), QStringLiteral("Fett"));
        QCOMPARE(box(w, arrayName("txtFosi", k))->text(), QStringLiteral("11"));
        // A box without an F2 action leaves only the F1 part of the hint.
        focusTo(box(w, QStringLiteral("txtRando")));
        QCOMPARE(labelText(w, "lblHlz"), QStringLiteral(" F1 = Hilfe"));

        // A cancelled dialog changes nothing.
        focusTo(name);
        // An empty answer cancels the dialog; the size stays at the 11 of the first choice.
        ui.dialogs.fonts << std::nullopt;
        QTest::keyClick(name, Qt::Key_F2);
        QCOMPARE(ui.s.settings.Fosi[k], 11.f);
    }

    // A size the report cannot print is refused with a message; the font stays.
    void unprintableFontSizeRefused_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<float>("size");
        QTest::newRow("normal font 0") << 0 << 0.f;
        QTest::newRow("normal font 1: its header line would be 0") << 0 << 1.f;
        QTest::newRow("title font 0") << 1 << 0.f;
        QTest::newRow("title font negative") << 1 << -3.f;
    }
    // A refused size leaves family and size as they were, the size box shows the old size through
    // shortText, and the test dialogs record exactly one message.
    void unprintableFontSizeRefused() {
        QFETCH(int, k);
        QFETCH(float, size);
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        QWidget* w = ui.windows.open(QStringLiteral("frmBenutz"));
        QVERIFY(activate(w));
        const Settings before = ui.s.settings;
        Box* name = box(w, arrayName("txtFona", k));
        focusTo(name);
        ui.dialogs.fonts << FontChoice{QStringLiteral("DejaVu Sans Mono"), true, size};
        QTest::keyClick(name, Qt::Key_F2);
        QCOMPARE(ui.s.settings.Fona[k], before.Fona[k]);
        QCOMPARE(ui.s.settings.Fosi[k], before.Fosi[k]);
        QCOMPARE(box(w, arrayName("txtFosi", k))->text(), shortText(before.Fosi[k]));
        const QStringList shown = ui.dialogs.texts(QStringLiteral("message"));
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(QStringLiteral("kann nicht gedruckt werden")),
                 qPrintable(shown[0]));
    }

    // The folder kept is the chosen file's path up to and including its last separator, for
    // slashes and backslashes alike; each box has its own dialog title.
    void folderChoiceKeepsTheFolder_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("title");
        QTest::newRow("project folder") << "txtPathKalvex"
                                        << "/home/planer/Projekte/Haus/plan.kx"
                                        << "/home/planer/Projekte/Haus/"
                                        << "Suchen Pfad Kalvex-Daten";
        QTest::newRow("backslashes") << "txtPathFbh"
                                     << "D:\\Projekte\\Haus\\plan.df"
                                     << "D:\\Projekte\\Haus\\"
                                     << "Suchen Pfad FBH-Daten";
    }
    void folderChoiceKeepsTheFolder() {
        QFETCH(QString, box);
        QFETCH(QString, chosen);
        QFETCH(QString, folder);
        QFETCH(QString, title);
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        QWidget* w = ui.windows.open(QStringLiteral("frmBenutz"));
        QVERIFY(activate(w));
        // The leading :: reaches the helper function, which the fetched QString named box hides
        // here.
        Box* b = ::box(w, box);
        focusTo(b);
        QCOMPARE(labelText(w, "lblHlz"), QStringLiteral(" F1 = Hilfe      F2 = Pfade"));
        ui.dialogs.files << chosen;
        QTest::keyClick(b, Qt::Key_F2);
        QCOMPARE(ui.dialogs.shown.last().title, title);
        QCOMPARE(b->text(), folder);
        // The settings field checked is the one belonging to the row's box.
        QCOMPARE(box == u"txtPathKalvex" ? ui.s.settings.PathKalvex : ui.s.settings.PathFbh,
                 folder);
    }

    // F1 points the help file at the administration help in the test folder and opens frmHlp.
    void f1ShowsTheAdministrationHelp() {
        Ui ui;
        ui.t.installData();
        ui.installHelp();
        QVERIFY(LoadStartup(ui.s));
        QWidget* w = ui.windows.open(QStringLiteral("frmBenutz"));
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(ui.s.HlpFile, ui.t.path(QStringLiteral("2_Administration.hlp")));
        QVERIFY(ui.windows.find(QStringLiteral("frmHlp")));
    }
};

QTEST_MAIN(TestBenutz)
#include "test_benutz.moc"
