// The windows beyond the editing levels: the overview's panel with the required head and the
// index circuit, the pipe sizing window, the valve list window and the CSV export of the main
// window's "Datei" menu.

#include "calc/netbuilder.h"
#include "calc/pipesizing.h"
#include "files/projectfile.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "forms/frmdimension.h"
#include "forms/frmselect.h"
#include "forms/frmstraenge.h"
#include "forms/frmventile.h"
#include "forms/networkpanel.h"
#include "forms/resultmenu.h"
#include "ui/windownames.h"
#include "uitest.h"

#include <QFontMetrics>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

namespace {

// Strang 1: K -1- A (pipe 27.3 mm, 10 m, 720 kg/h) -2- B (valve, 360 kg/h, 20000 Pa)
// -3- C (valve, 25000 Pa). Strang 2 of 1: A -1- X (pipe 20 mm, 5 m, 360 kg/h) -2- B, its
// section 2 balancing against the 20000 Pa of strang 1 with the valve of slot 1.
void network(Ui& ui) {
    ui.t.installData();
    QVERIFY(LoadStartup(ui.s));
    NetBuilder net(ui.s);
    ValveSlot& v = net.p.valve[1];
    v.Vfab = QStringLiteral("Strangventil");
    v.Vrho0 = 1000;
    v.Vdp0 = 100000;
    v.Vkvs = 2.5f;
    v.preset[0] = {1.0f, QStringLiteral("1")};
    v.preset[1] = {2.5f, QStringLiteral("2")};
    net.strang(1, QStringLiteral("Haupt"), 0, QStringLiteral("K"));
    net.pipe(1, 1, QStringLiteral("A"), 720, 0.0273f, 10);
    net.valveOnly(1, 2, QStringLiteral("B"), 360, 20000);
    net.valveOnly(1, 3, QStringLiteral("C"), 720, 25000);
    net.strang(2, QStringLiteral("Nord"), 1, QStringLiteral("A"));
    net.pipe(2, 1, QStringLiteral("X"), 360, 0.02f, 5);
    Section& b = net.valveOnly(2, 2, QStringLiteral("B"), 360, 0);
    b.Sto = 3;
    b.VEnr = 1;
}

} // namespace

class TestResultWindows : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Strang 1 loses more than strang 2 can need: it is the index circuit, and 1 > 2 has the
    // reserve its balancing valve gives back by opening.
    void overviewShowsHeadAndIndexCircuit() {
        Ui ui;
        network(ui);
        QWidget* w = ui.windows.open(windowName::frmStraenge);
        QVERIFY(activate(w));
        auto* panel = w->findChild<QLabel*>(QStringLiteral("lblKennwerte"));
        QVERIFY(panel);
        QVERIFY2(panel->text().contains(QStringLiteral("Förderhöhe")), qPrintable(panel->text()));
        QVERIFY(panel->text().contains(QStringLiteral("Quelle 0,720 m3/h")));
        QVERIFY(panel->text().contains(QStringLiteral("Indexkreis 1 ")));
        QVERIFY(panel->text().contains(QStringLiteral("(1 > 2)")));
        QVERIFY(panel->toolTip().contains(QStringLiteral("Indexkreis")));
        // Beside the buttons, inside the window, and still there after a resize.
        auto* insert = w->findChild<QPushButton*>(QStringLiteral("cmdInsert"));
        QVERIFY(panel->x() > insert->geometry().right());
        QVERIFY(panel->geometry().right() < w->width());
        w->resize(w->width(), w->height() + 100);
        QCOMPARE(panel->y(), insert->y() - 4);

        // A network in error has no figures to show; the panel says when it will.
        ui.s.project.strang[2].sec[0].Pte = QStringLiteral("Q"); // 2 no longer leaves strang 1
        qobject_cast<FrmStraenge*>(w)->activated();              // as on coming back to the window
        QVERIFY(!ui.s.project.slot(0, 0).Ok);
        QCOMPARE(panel->text(), QStringLiteral("Kennwerte nach fehlerfreier Berechnung"));
        QVERIFY(!panel->toolTip().contains(QStringLiteral(" Pa")));
    }

    // The panel's lines fit beside the buttons of a window of its first size, for water and
    // for air.
    void panelFitsForTheExamples_data() {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("first");
        QTest::newRow("heating") << "Heizung.kx" << "Förderhöhe 26,77 kPa";
        QTest::newRow("ventilation") << "Lueftung.kx" << "Druckerhöhung des Ventilators";
    }
    void panelFitsForTheExamples() {
        QFETCH(QString, project);
        QFETCH(QString, first);
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        QVERIFY(ReadProject(ui.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/") + project));
        QWidget* w = ui.windows.open(windowName::frmStraenge);
        QVERIFY(activate(w));
        auto* panel = w->findChild<QLabel*>(QStringLiteral("lblKennwerte"));
        QVERIFY2(panel->text().startsWith(first), qPrintable(panel->text()));
        QVERIFY(panel->text().contains(QStringLiteral("Indexkreis 1")));
        const QFontMetrics fm(panel->font());
        for (const QString& line : panel->text().split(u'\n'))
            QVERIFY2(fm.horizontalAdvance(line) + 4 <= panel->contentsRect().width(),
                     qPrintable(QStringLiteral("%1: %2 > %3")
                                    .arg(line)
                                    .arg(fm.horizontalAdvance(line))
                                    .arg(panel->contentsRect().width())));
    }

    // Sizing from its own window brings the overview's figures up to date at once.
    void panelFollowsSizing() {
        Ui ui;
        network(ui);
        QWidget* w = ui.windows.open(windowName::frmStraenge);
        QVERIFY(activate(w));
        auto* panel = w->findChild<QLabel*>(QStringLiteral("lblKennwerte"));
        ui.s.project.slot(0, 0).Ok = false;
        qobject_cast<NetworkPanel*>(panel)->refresh();
        QCOMPARE(panel->text(), QStringLiteral("Kennwerte nach fehlerfreier Berechnung"));
        auto* sizing = qobject_cast<FrmDimension*>(ui.windows.open(windowName::frmDimension));
        sizing->findChild<QLineEdit*>(QStringLiteral("txtRmax"))->setText(QStringLiteral("100"));
        sizing->findChild<QLineEdit*>(QStringLiteral("txtVmax"))->setText(QStringLiteral("1,0"));
        sizing->findChild<QPushButton*>(QStringLiteral("cmdAlle"))->click();
        QVERIFY(ui.s.project.slot(0, 0).Ok);
        QVERIFY2(panel->text().contains(QStringLiteral("Indexkreis 1")), qPrintable(panel->text()));
    }

    void sizingTakesAllSomeOrNone() {
        Ui ui;
        network(ui);
        ui.s.Sb = 1;
        auto* w = qobject_cast<FrmDimension*>(ui.windows.open(windowName::frmDimension));
        QVERIFY(w);
        QVERIFY(activate(w));
        // The whole network unless a strang is asked for.
        QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("txtStrang"))->text().isEmpty());
        QCOMPARE(w->rows().size(), 2);
        w->findChild<QLineEdit*>(QStringLiteral("txtStrang"))->setText(QStringLiteral("1"));
        // Strang 1 only has one pipe; with 100 Pa/m and 1 m/s it gets a proposal.
        w->findChild<QLineEdit*>(QStringLiteral("txtRmax"))->setText(QStringLiteral("100"));
        w->findChild<QLineEdit*>(QStringLiteral("txtVmax"))->setText(QStringLiteral("1,0"));
        w->findChild<QPushButton*>(QStringLiteral("cmdVorschlag"))->click();
        QCOMPARE(w->rows().size(), 1);
        const calc::SizingRow row = w->rows()[0];
        QVERIFY(row.fits);
        auto* table = w->findChild<QTableWidget*>(QStringLiteral("tblDimension"));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 8)->text(),
                 QLocale().toString(double(row.proposed.Dia) * 1000, 'f', 1));
        // The settings went to their own file.
        const SizingSettings saved = loadSizingSettings(ui.s);
        QCOMPARE(saved.Rmax, 100.0);
        QCOMPARE(saved.vmax, 1.0);

        // None marked: "Markierte" takes nothing.
        const float before = ui.s.project.strang[1].sec[1].Dia;
        if (row.change) {
            table->item(0, 0)->setCheckState(Qt::Unchecked);
            w->findChild<QPushButton*>(QStringLiteral("cmdMarkierte"))->click();
            QCOMPARE(ui.s.project.strang[1].sec[1].Dia, before);
            QVERIFY(!ui.s.Changed);
        }
        // All: the diameter as the choice list sets it, the project changed and recalculated.
        w->findChild<QPushButton*>(QStringLiteral("cmdAlle"))->click();
        QCOMPARE(ui.s.project.strang[1].sec[1].Dia, row.size.Dia);
        QCOMPARE(ui.s.project.strang[1].sec[1].Rr, row.proposed.Rr);
        QCOMPARE(ui.s.Changed, row.change);
        QVERIFY(ui.s.project.slot(0, 0).Ok);
        QVERIFY(!w->rows()[0].change); // proposed again: the size stays
        // "Keine" closes the window.
        w->findChild<QPushButton*>(QStringLiteral("cmdKeine"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!ui.windows.find(windowName::frmDimension));
    }

    // Rows the user unticked stay unticked after the others are taken; a network that is not
    // OK afterwards is named with its strang and reason.
    void sizingKeepsTicksAndNamesProblems() {
        Ui ui;
        network(ui);
        // More single resistance in strang 2 than its reference offers, whatever the size.
        ui.s.project.strang[2].sec[1].zeta[0] = {QStringLiteral("Drossel"), 100000, 1};
        auto* w = qobject_cast<FrmDimension*>(ui.windows.open(windowName::frmDimension));
        QVERIFY(activate(w));
        QCOMPARE(w->rows().size(), 2);
        QVERIFY(w->rows()[0].change && w->rows()[1].change);
        auto* table = w->findChild<QTableWidget*>(QStringLiteral("tblDimension"));
        table->item(1, 0)->setCheckState(Qt::Unchecked); // strang 2
        QSignalSpy told(w, &FrmDimension::projectChanged);
        w->findChild<QPushButton*>(QStringLiteral("cmdMarkierte"))->click();
        QCOMPARE(told.size(), 1);
        QCOMPARE(ui.s.project.strang[1].sec[1].Dia, w->rows()[0].size.Dia);
        QVERIFY(!w->rows()[0].change);
        QVERIFY(w->rows()[1].change);
        QCOMPARE(table->item(1, 0)->checkState(), Qt::Unchecked);
        const QString meld = w->findChild<QLabel*>(QStringLiteral("lblMeld"))->text();
        // Its balancing valve would have to add a negative loss.
        QVERIFY2(meld.contains(
                     QStringLiteral("Strang 2, TS 2 (T2): Druckverlust aktueller Strang zu gross")),
                 qPrintable(meld));
        // The ticks are the user's until the window closes.
        w->findChild<QPushButton*>(QStringLiteral("cmdVorschlag"))->click();
        QCOMPARE(table->item(1, 0)->checkState(), Qt::Unchecked);
    }

    // Air: the round ducts from the spiral-duct series with its roughness, the rectangular
    // duct from standard sides, the duct settings open for input.
    void sizingAirDucts() {
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        QVERIFY(ReadProject(ui.s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/Lueftung.kx")));
        auto* w = qobject_cast<FrmDimension*>(ui.windows.open(windowName::frmDimension));
        QVERIFY(activate(w));
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cboReihe"))->currentText(),
                 QStringLiteral("Wickelfalzrohr"));
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txtReiheKs"))->text(),
                 QStringLiteral("0,09"));
        QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("txtSeiten"))->isEnabled());
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txtSeiten"))->text(),
                 QStringLiteral("4"));
        QVERIFY(w->findChild<QCheckBox*>(QStringLiteral("chkReferenz")));
        QCOMPARE(w->rows().size(), 5);
        QVERIFY(w->rows()[0].rect);
        auto* table = w->findChild<QTableWidget*>(QStringLiteral("tblDimension"));
        QCOMPARE(table->item(0, table->columnCount() - 1)->text(), calc::sizeText(w->rows()[0]));
        // A lower R max for main ducts: the rectangle grows.
        w->findChild<QLineEdit*>(QStringLiteral("txtRmax"))->setText(QStringLiteral("0,3"));
        w->findChild<QPushButton*>(QStringLiteral("cmdVorschlag"))->click();
        QCOMPARE(calc::sizeText(w->rows()[0]), QStringLiteral("400 x 400"));
        // Kept for gases, beside the liquids' own.
        const SizingSettings saved = loadSizingSettings(ui.s);
        QCOMPARE(saved.gasRmax, double(0.3f));
        QCOMPARE(saved.Rmax, 100.0);
        QCOMPARE(saved.gasSeries, QStringLiteral("Wickelfalzrohr"));
    }

    void sizingRefusesBadLimits() {
        Ui ui;
        network(ui);
        auto* w = qobject_cast<FrmDimension*>(ui.windows.open(windowName::frmDimension));
        w->findChild<QLineEdit*>(QStringLiteral("txtRmax"))->setText(QStringLiteral("viel"));
        w->findChild<QPushButton*>(QStringLiteral("cmdVorschlag"))->click();
        QVERIFY(w->rows().isEmpty());
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblMeld"))
                    ->text()
                    .contains(QStringLiteral("größer als 0")));
        const float before = ui.s.project.strang[1].sec[1].Dia;
        w->findChild<QPushButton*>(QStringLiteral("cmdAlle"))->click();
        QCOMPARE(ui.s.project.strang[1].sec[1].Dia, before);
        QVERIFY(!ui.s.Changed);
    }

    void valveListPrints() {
        Ui ui;
        network(ui);
        auto* w = qobject_cast<FrmVentile*>(ui.windows.open(windowName::frmVentile));
        QVERIFY(w);
        QVERIFY(activate(w));
        QVERIFY(w->lines().join(u'\n').contains(QStringLiteral("* Stellorgan im Indexkreis")));
        ui.dialogs.printers << false; // cancelled: nothing printed
        w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(0));
        ui.dialogs.printers << true;
        w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(1));
        const QString printed = ui.dialogs.documents[0]->text();
        QVERIFY(printed.contains(QStringLiteral("Einstellliste der Stellorgane")));
        QVERIFY(printed.contains(QStringLiteral("   2   2 dp aus Referenzstrang")));
        QVERIFY(printed.contains(QStringLiteral("Software ")));
        // The report's margins, at least 10 mm: the shipped settings leave 10 lines of 9 pt
        // (1.5 inches, 12 lines of the list) above and 7 columns of 9 pt (13.3 mm, 9 columns
        // of the list) before the text.
        const QStringList page = ui.dialogs.documents[0]->pages[0];
        for (int k = 0; k < 12; ++k) QVERIFY(page.value(k).trimmed().isEmpty());
        QVERIFY(page.value(12).startsWith(QString(9, u' ') + QStringLiteral("Einstellliste")));
        QVERIFY(ui.dialogs.documents[0]->ended);
    }

    void csvFromTheFileMenu() {
        Ui ui;
        network(ui);
        const auto main = startMainWindow(ui.windows, QString());
        QVERIFY(main);
        network(ui); // the start-up cleared nothing, but read the tables again
        auto* entry = main->findChild<QAction*>(QStringLiteral("mnuFExport"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("Export &CSV..."));
        QVERIFY(main->findChild<QAction*>(QStringLiteral("mnuFDimension")));
        QVERIFY(main->findChild<QAction*>(QStringLiteral("mnuFVentile")));

        const QString file = ui.t.path(QStringLiteral("netz.csv"));
        ui.dialogs.files << file;
        const QString fileLine = ui.s.lblDatei;
        entry->trigger();
        // Told in a message; the file line still names the project.
        QCOMPARE(ui.s.lblDatei, fileLine);
        QVERIFY(ui.dialogs.shown.last().text.contains(QStringLiteral("netz.csv  exportiert")));
        const QByteArray csv = readBytes(file);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF\"Zeile\";\"Strang\""));
        QVERIFY(csv.contains(
            "\"Teilstrecke\";1;1;\"T1\";\"K\";\"A\";720,000;0,720000;1;\"rund\";27,3;"));

        // A folder that does not exist: logged, no file.
        const QString bad = ui.t.path(QStringLiteral("fehlt/netz.csv"));
        ui.dialogs.files << bad;
        entry->trigger();
        QVERIFY(!QFile::exists(bad));
        QVERIFY(ui.t.logLines().last().contains(QStringLiteral("Select/FExport-")));
        // A project chosen by mistake stays as it was; the CSV goes beside it.
        const QString project = ui.t.path(QStringLiteral("netz.kx"));
        writeBytes(project, "kein CSV");
        ui.dialogs.files << project;
        entry->trigger();
        QCOMPARE(readBytes(project), QByteArray("kein CSV"));
        QVERIFY(readBytes(project + QStringLiteral(".csv")).startsWith("\xEF\xBB\xBF"));
        // Cancelled: nothing.
        ui.dialogs.files << std::nullopt;
        entry->trigger();
    }
};

QTEST_MAIN(TestResultWindows)
#include "test_resultwindows.moc"
