// The choice list: its lists by keyword, choosing and cancelling, resizing and the
// remembered height.

#include "forms/frmmulti.h"
#include "ui/editinglevel.h"
#include "ui/fonts.h"
#include "ui/windownames.h"
#include "uitest.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace {

// Fills only the rows the lists read. The roughness row 0 and the unnamed row 2, the pipe and zeta
// heads in rows 0 to 3, and the empty pipe row 5 are expected to stay out of the lists, as the
// rows of listsByKeyword_data show.
void fillTables(Session& s) {
    s.tables.rough[0] = {QStringLiteral("Werte eingeben"), 0};
    s.tables.rough[1] = {QStringLiteral("Stahlrohr"), 0.045f};
    s.tables.rough[3] = {QStringLiteral("Kupfer, gezogen"), 0.0015f}; // row 2 has no name
    for (int n = 0; n < 4; ++n) s.tables.RohrHlp[n] = QStringLiteral("Kopf %1").arg(n);
    s.tables.RohrHlp[4] =
        QStringLiteral("Kupferrohr 35x1,5").leftJustified(40) + QStringLiteral("    32.0");
    s.tables.RohrHlp[6] =
        QStringLiteral("Kupferrohr 42x1,5").leftJustified(40) + QStringLiteral("    39.0");
    for (int n = 0; n < 4; ++n) s.tables.ZetaHlp[n] = QStringLiteral("Kopf %1").arg(n);
    s.tables.ZetaHlp[4] =
        QStringLiteral("Bogen 90°").leftJustified(40) + QStringLiteral("    0.50");
}

// Finds controls by object name, so a renamed control turns these lookups null and the tests crash
// rather than fail.
QListWidget* list(QWidget* w) {
    return w->findChild<QListWidget*>(QStringLiteral("lstKlima"));
}
QPushButton* wahl(QWidget* w) {
    return w->findChild<QPushButton*>(QStringLiteral("cmdWahl"));
}

} // namespace

// Each test builds its own Ui and Session, so tables and remembered window places do not carry
// over from one test to the next.
class TestMulti : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void listsByKeyword_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("wahlX");
        // The roughness shows the German decimal comma with four places: 0.045f becomes " 0,0450"
        // after the name padded to 40 characters.
        QTest::newRow("roughness")
            << "Rau"
            << "Rauigkeit"
            << " Oberfläche                              k [mm]"
            << QStringList{QStringLiteral("Stahlrohr").leftJustified(40) + " 0,0450",
                           QStringLiteral("Kupfer, gezogen").leftJustified(40) + " 0,0015"}
            << 144;
        // Pipe and zeta lines are the table lines as stored, keeping their decimal point, without
        // the heading line.
        QTest::newRow("pipes")
            << "Rohr"
            << "Rohr-Dimensionen"
            << ""
            << QStringList{QStringLiteral("Kupferrohr 35x1,5").leftJustified(40) + "    32.0",
                           QStringLiteral("Kupferrohr 42x1,5").leftJustified(40) + "    39.0"}
            << 144;
        QTest::newRow("zeta") << "Zeta"
                              << "Zeta-Werte"
                              << ""
                              << QStringList{QStringLiteral("Bogen 90°").leftJustified(40) +
                                             "    0.50"}
                              << 240;
        // With no valve opened, each of the six slots still gets a line: the slot number, 40
        // blanks for the empty name and a kvs of 0,00.
        QTest::newRow("valves, none opened")
            << "Ventil"
            << "Geöffnete Stellorgane"
            << " Nr  Stellorgan                             kvs[m3/h]"
            << QStringList{" 0  keines / keines der geöffneten",
                           " 1  " + QString(40, u' ') + "   0,00",
                           " 2  " + QString(40, u' ') + "   0,00",
                           " 3  " + QString(40, u' ') + "   0,00",
                           " 4  " + QString(40, u' ') + "   0,00",
                           " 5  " + QString(40, u' ') + "   0,00",
                           " 6  " + QString(40, u' ') + "   0,00"}
            << 144;
        // An unknown keyword yields the default caption, no heading and an empty list, with the
        // button where the zeta list puts it.
        QTest::newRow("unknown keyword") << "Fluid"
                                         << "Multi"
                                         << "" << QStringList{} << 240;
    }
    void listsByKeyword() {
        QFETCH(QString, keyword);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        QFETCH(QStringList, expected);
        QFETCH(int, wahlX);
        Ui ui;
        fillTables(ui.s);
        // The keyword goes in through Pick, and the window reads it while it is constructed.
        ui.s.Pick = keyword;
        FrmMulti m(ui.windows);
        QVERIFY(ui.s.Pick.isEmpty()); // closing without a choice answers "nothing"
        QCOMPARE(m.windowTitle(), caption);
        QCOMPARE(m.findChild<QLabel*>(QStringLiteral("lblTit1"))->text(), heading);
        QCOMPARE(m.findChild<QLabel*>(QStringLiteral("lblTit2"))->text(), QString());
        QCOMPARE(lines(list(&m)), expected);
        QCOMPARE(wahl(&m)->x(), wahlX);
        // The list font must give every character the same advance, or the padded columns would
        // not line up.
        QVERIFY(hasEvenAdvance(list(&m)->font()));
    }

    void valveLinesCarrySlotAndKvs() {
        Ui ui;
        // The name has more than 40 characters. It is cut to 40, ending in "Vorein", so the kvs
        // starts at column 44: 4 for " 2  " plus 40.
        ui.s.project.valve[2].Vfab =
            QStringLiteral("Thermostatventil-Unterteil DN 15, Voreinstellung");
        ui.s.project.valve[2].Vkvs = 0.86f;
        ui.s.Pick = QStringLiteral("Ventil");
        FrmMulti m(ui.windows);
        const QString line = lines(list(&m)).value(2);
        QCOMPARE(line, QStringLiteral(" 2  Thermostatventil-Unterteil DN 15, Vorein   0,86"));
        QCOMPARE(line.mid(44, 8), QStringLiteral("   0,86")); // where the editor reads it
    }

    // Only the valve list is used: its heading is the widest one shown here.
    void narrowWindowHoldsItsHeading() {
        Ui ui;
        ui.s.Pick = QStringLiteral("Ventil");
        FrmMulti m(ui.windows);
        m.show();
        const QLabel* heading = m.findChild<QLabel*>(QStringLiteral("lblTit1"));
        // The heading's text must end inside its label, or the narrow window would clip it.
        QVERIFY(heading->geometry().left() +
                    heading->fontMetrics().horizontalAdvance(heading->text()) <=
                heading->geometry().right());
        QVERIFY(m.width() < 555); // narrower than the zeta list
    }

    // Each row names a way to leave the pipe list, the row made current first (-1 for none) and
    // the Pick expected afterwards. Only a choice with a current line returns that line; Esc and
    // the close box return nothing.
    void choosing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("pick");
        const QString second = QStringLiteral("Kupferrohr 42x1,5").leftJustified(40) + "    39.0";
        QTest::newRow("Wahl") << "wahl" << 1 << second;
        QTest::newRow("Enter") << "enter" << 1 << second;
        QTest::newRow("double click") << "double" << 1 << second;
        QTest::newRow("Enter without a line") << "enter" << -1 << "";
        QTest::newRow("Esc") << "esc" << 1 << "";
        QTest::newRow("close box") << "close" << 1 << "";
    }
    void choosing() {
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(QString, pick);
        Ui ui;
        fillTables(ui.s);
        ui.s.Pick = QStringLiteral("Rohr");
        // The handler runs once the window is modal, since openModal does not return until the
        // window closes.
        whenModal([how, row](QWidget* m) {
            QListWidget* l = list(m);
            if (row >= 0) l->setCurrentRow(row);
            if (how == u"wahl") {
                wahl(m)->click();
            } else if (how == u"enter") {
                QTest::keyClick(l, Qt::Key_Return);
            } else if (how == u"double") {
                QCoreApplication::processEvents(); // the list lays out its lines
                const QPoint at = l->visualItemRect(l->item(row)).center();
                // A single click comes before the double click on the same point, as a real double
                // click would.
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
            } else if (how == u"esc") {
                QTest::keyClick(l, Qt::Key_Escape);
            } else {
                m->close();
            }
        });
        ui.windows.openModal(windowName::frmMulti, nullptr);
        QCOMPARE(ui.s.Pick, pick);
        // Every way out must also end the modal state.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void resizingMovesListAndButtonAndTheHeightIsKept() {
        Ui ui;
        fillTables(ui.s);
        ui.s.Pick = QStringLiteral("Zeta");
        // The window is made on the heap and deleted on close, so the reject below is what ends
        // it.
        auto* m = new FrmMulti(ui.windows);
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->show();
        const QRect before = list(m)->geometry();
        m->resize(m->width() + 100, m->height() + 150);
        const QRect after = list(m)->geometry();
        QCOMPARE(after.width(), before.width() + 100);
        QCOMPARE(after.height(), before.height() + 150);
        // The button sits 16 pixels below the list's last pixel row, and moves with it.
        QCOMPARE(wahl(m)->y(), after.bottom() + 1 + 16); // stays below the list
        const int tall = m->height();
        m->move(40, 30);
        // Rejecting stores the height and position that the next opening takes up.
        m->reject();

        ui.s.Pick = QStringLiteral("Rohr");
        FrmMulti again(ui.windows);
        QCOMPARE(again.height(), tall); // above 9000 form units: taken again
        QCOMPARE(again.pos(), QPoint(40, 30));

        // A short window: its height is not taken at the next opening.
        again.resize(again.width(), 400);
        again.reject();
        FrmMulti third(ui.windows);
        QCOMPARE(third.height(), innerHeight(8145));
    }
};

QTEST_MAIN(TestMulti)
#include "test_multi.moc"
