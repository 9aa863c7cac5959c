// The windows beyond the editing levels: the overview's panel with pump head and critical
// circuit, the pipe sizing window, the valve list window and the CSV export of the main
// window's "Datei" menu.

#include "calc/netbuilder.h"
#include "calc/pipesizing.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "forms/frmdimension.h"
#include "forms/frmselect.h"
#include "forms/frmventile.h"
#include "forms/resultmenu.h"
#include "ui/windownames.h"
#include "uitest.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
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

    void overviewShowsPumpHeadAndCircuit() {
        Ui ui;
        network(ui);
        QWidget* w = ui.windows.open(windowName::frmStraenge);
        QVERIFY(activate(w));
        auto* panel = w->findChild<QLabel*>(QStringLiteral("lblKennwerte"));
        QVERIFY(panel);
        QVERIFY2(panel->text().contains(QStringLiteral("Förderhöhe")), qPrintable(panel->text()));
        QVERIFY(panel->text().contains(QStringLiteral("Quelle 0,720 m3/h")));
        QVERIFY(panel->text().contains(QStringLiteral("Krit. Kreis 1>2")));
        QVERIFY(panel->toolTip().contains(QStringLiteral("Kritischer Kreis")));
        // Beside the buttons, inside the window, and still there after a resize.
        auto* insert = w->findChild<QPushButton*>(QStringLiteral("cmdInsert"));
        QVERIFY(panel->x() > insert->geometry().right());
        QVERIFY(panel->geometry().right() < w->width());
        w->resize(w->width(), w->height() + 100);
        QCOMPARE(panel->y(), insert->y() - 4);
    }

    void sizingTakesAllSomeOrNone() {
        Ui ui;
        network(ui);
        ui.s.Sb = 1;
        auto* w = qobject_cast<FrmDimension*>(ui.windows.open(windowName::frmDimension));
        QVERIFY(w);
        QVERIFY(activate(w));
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
        QVERIFY(w->lines().join(u'\n').contains(QStringLiteral("* kritisch")));
        ui.dialogs.printers << false; // cancelled: nothing printed
        w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(0));
        ui.dialogs.printers << true;
        w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(1));
        const QString printed = ui.dialogs.documents[0]->text();
        QVERIFY(printed.contains(QStringLiteral("Einstellliste der Stellorgane")));
        QVERIFY(printed.contains(QStringLiteral("  2   2 T2")));
        QVERIFY(printed.contains(QStringLiteral("* kritisch")));
        QVERIFY(printed.contains(QStringLiteral("Software ")));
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
