// The header and basics forms: defaults, change checks, choice handlers and locking.

#include "forms/frmgrundlagen.h"
#include "forms/frmobjekt.h"
#include "forms/frmselect.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/windowframe.h"
#include "uitest.h"

#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QToolTip>

namespace {

// Fills the session's fluid and roughness tables and the program title that the tests read back.
// Row 0 of each table, with zero values, is the entry under which values are typed by hand.
void fillTables(Session& s) {
    s.Ptitel = kProgramTitle;
    s.tables.fluid[0] = {QStringLiteral("Werte eingeben"), 0, 0};
    // Row 1 gives the values entry 0 inherits in basicsBoxesReadRegionalNumbers (Rhof 999.7). Row
    // 2 gives the values basicsOpenWithTableValuesWithoutAChange expects in the boxes.
    s.tables.fluid[1] = {QStringLiteral("Wasser 10 °C"), 999.7f, 0.001307f};
    s.tables.fluid[2] = {QStringLiteral("Wasser 60 °C"), 983.2f, 0.000467f};
    s.tables.rough[0] = {QStringLiteral("Werte eingeben"), 0};
    // The roughness table ends here at two rows, so Ksnr 7 in
    // basicsSurviveAStoredEntryBeyondTheList points past it.
    s.tables.rough[1] = {QStringLiteral("Stahlrohr"), 0.05f};
}

} // namespace

class TestProjectForms : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        // A German default locale makes the boxes show a decimal comma. Row 2's 983.2f is then
        // expected as "983,2".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // The twelve defaults Arpv[0..11] go to Obj[12..23], so Obj[16] gets Arpv[4] ("Vorgabe 4").
    // Only empty texts are filled, so Obj[13] keeps its own text. Filling the defaults must leave
    // Changed false, both on opening and on closing.
    void headerTakesDefaultsWithoutAChange() {
        Ui ui;
        fillTables(ui.s);
        for (int k = 0; k < 12; ++k) ui.s.settings.Arpv[k] = QStringLiteral("Vorgabe %1").arg(k);
        ui.s.project.Obj[13] = QStringLiteral("eigene Sachbearbeitung");
        ui.s.Obco = QStringLiteral("Anlage");
        auto* w = ui.windows.openAs<FrmObjekt>(QStringLiteral("frmObjekt"));
        QVERIFY(w);
        const Project& p = ui.s.project;
        QCOMPARE(p.Obj[12], QStringLiteral("Vorgabe 0"));
        QCOMPARE(p.Obj[13], QStringLiteral("eigene Sachbearbeitung")); // only empty texts
        QCOMPARE(p.Obj[16], QStringLiteral("Vorgabe 4")); // no box, filled all the same
        QCOMPARE(p.Obj[23], QStringLiteral("Vorgabe 11"));
        QCOMPARE(box(w, QStringLiteral("txtObj12"))->text(), QStringLiteral("Vorgabe 0"));
        QVERIFY(!has<Box>(w, QStringLiteral("txtObj16")));
        QCOMPARE(box(w, QStringLiteral("txtObj9"))->maxLength(), 38);
        QCOMPARE(box(w, QStringLiteral("txtObj0"))->maxLength(), 90);
        QVERIFY(hasEvenAdvance(box(w, QStringLiteral("txtObj0"))->font()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Kalvex-53      Objekt      Anlage"));
        QVERIFY(!ui.s.Changed);
        w->close();
        QVERIFY(!ui.s.Changed);
    }

    void headerChangeIsFoundWhenTheBoxIsLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changed");
        QTest::newRow("new text") << "Hallenbad" << true;
        QTest::newRow("typed and taken back") << "" << false;
    }
    // Typing stores each keystroke in Obj[0] at once, but Changed is decided only when focus
    // leaves the box. The decision compares against the text from before the box was entered. With
    // typed = "" the text is back to its starting empty value, so no change is found.
    void headerChangeIsFoundWhenTheBoxIsLeft() {
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        Ui ui;
        fillTables(ui.s);
        ui.s.project.slot(0, 0).Ok = true;
        auto* w = ui.windows.openAs<FrmObjekt>(QStringLiteral("frmObjekt"));
        QVERIFY(activate(w));
        Box* first = box(w, QStringLiteral("txtObj0"));
        focusTo(first);
        // The focused box is cyan and turns white again once it is left.
        QCOMPARE(first->palette().color(QPalette::Base), kCyan);
        QTest::keyClicks(first, QStringLiteral("Hallenbad"));
        QCOMPARE(ui.s.project.Obj[0], QStringLiteral("Hallenbad")); // stored at once
        QVERIFY(!ui.s.Changed);                                     // checked on leaving
        first->setText(typed);
        focusTo(box(w, QStringLiteral("txtObj1")));
        QCOMPARE(first->palette().color(QPalette::Base), kWhite);
        QCOMPARE(ui.s.Changed, changed);
        QVERIFY(ui.s.project.slot(0, 0).Ok); // the header never touches the results
    }

    // setText edits the box without ever leaving it. closeOthers must still run the leave check,
    // or this edit would go unnoticed.
    void headerEditIsCaughtWhenTheFormCloses() {
        Ui ui;
        fillTables(ui.s);
        auto* w = ui.windows.openAs<FrmObjekt>(QStringLiteral("frmObjekt"));
        box(w, QStringLiteral("txtObj24"))->setText(QStringLiteral("noch im Feld"));
        QVERIFY(!ui.s.Changed);
        ui.windows.closeOthers();
        QVERIFY(ui.s.Changed);
    }

    // Esc only hides the form, and its top-left is stored in s.positions under the form's name.
    // Opening the same name again builds a new instance placed at that stored point.
    void escClosesAndThePositionIsKept() {
        Ui ui;
        fillTables(ui.s);
        auto* w = ui.windows.openAs<FrmObjekt>(QStringLiteral("frmObjekt"));
        w->move(120, 80);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(ui.s.positions.value(QStringLiteral("frmObjekt")).topLeft(), QPoint(120, 80));
        auto* again = ui.windows.openAs<FrmObjekt>(QStringLiteral("frmObjekt"));
        QVERIFY(again != w);
        QCOMPARE(again->pos(), QPoint(120, 80));
    }

    // With Fluidnr 2 the form overwrites Rhof and Etaf from table row 2 and locks their boxes in
    // grey. Rho0 stays editable. Neither this overwrite nor closing the form counts as a change.
    void basicsOpenWithTableValuesWithoutAChange() {
        Ui ui;
        fillTables(ui.s);
        Project& p = ui.s.project;
        p.Fluidnr = 2;
        p.Rhof = 1000; // the table row replaces these
        p.Etaf = 0.001f;
        p.Tim = 1;
        p.Obj[0] = QStringLiteral("x");
        auto* w = ui.windows.openAs<FrmGrundlagen>(QStringLiteral("frmGrundlagen"));
        QCOMPARE(p.Rhof, 983.2f);
        QCOMPARE(box(w, QStringLiteral("txtRhof"))->text(), QStringLiteral("983,2"));
        QCOMPARE(box(w, QStringLiteral("txtEtaf"))->text(), QStringLiteral("0,000467"));
        QVERIFY(box(w, QStringLiteral("txtRhof"))->locked());
        QCOMPARE(box(w, QStringLiteral("txtRhof"))->palette().color(QPalette::Base), kLockedGrey);
        QVERIFY(!box(w, QStringLiteral("txtRho0"))->locked());
        auto* tim = w->findChild<QComboBox*>(QStringLiteral("cboTim"));
        QCOMPARE(tim->currentText(), QStringLiteral("Stunde    [h]"));
        QCOMPARE(p.TimTxt, QStringLiteral("h"));
        w->close();
        QVERIFY(!ui.s.Changed);
    }

    void basicsChoiceMarksAChange_data() {
        QTest::addColumn<int>("kvBefore");
        QTest::addColumn<bool>("changed");
        QTest::newRow("values typed by hand, then Wasser") << 0 << true;
        QTest::newRow("Wasser chosen again") << 1 << false;
    }
    // The scripted Down key moves the list from entry 0 to "Wasser" (entry 1). Row "values typed
    // by hand" starts at Kvnr 0, so the choice is new: Changed is set and the slot's Ok result is
    // cleared. Row "Wasser chosen again" starts at 1, so leaving the list finds the same choice
    // and keeps both.
    void basicsChoiceMarksAChange() {
        QFETCH(int, kvBefore);
        QFETCH(bool, changed);
        Ui ui;
        fillTables(ui.s);
        Project& p = ui.s.project;
        p.Kvnr = static_cast<qint16>(kvBefore);
        p.Rho0 = 1000;
        p.Dp0 = 100000;
        p.slot(0, 0).Ok = true;
        auto* w = ui.windows.openAs<FrmGrundlagen>(QStringLiteral("frmGrundlagen"));
        QVERIFY(activate(w));
        auto* kv = w->findChild<ChoiceList*>(QStringLiteral("cboKv"));
        focusTo(kv);
        kv->setCurrentIndex(0);
        QTest::keyClick(kv, Qt::Key_Down); // to "Wasser", as the user would
        QCOMPARE(kv->currentText(), QStringLiteral("Wasser"));
        QCOMPARE(p.Rho0, 1000.f);
        QCOMPARE(p.Dp0, 100000.f);
        QVERIFY(box(w, QStringLiteral("txtDp0"))->locked());
        focusTo(box(w, QStringLiteral("txtKs")));
        QCOMPARE(p.Kvnr, qint16(1));
        QCOMPARE(ui.s.Changed, changed);
        QCOMPARE(p.slot(0, 0).Ok, !changed);
    }

    // Changing the time unit asks; Yes converts the flows and kv values so that the network
    // keeps its meaning (1000 m3/h = 0.2777778 m3/s, and back exactly), No keeps the numbers.
    // Either way the project is changed and the main window says "unvollständig" at once.
    void timeUnitChangeAsksAndConverts_data() {
        QTest::addColumn<bool>("convert");
        QTest::newRow("converted") << true;
        QTest::newRow("kept") << false;
    }
    // Choice 0 answers "&Ja" and 1 answers "&Nein". With Ja, hour to second divides by 3600: 1000
    // gives 0.2777778 and 0.9 gives 2.5e-4. Going back multiplies by 3600 again. The main window
    // is started so that its lblBerech shows "unvollständig".
    void timeUnitChangeAsksAndConverts() {
        QFETCH(bool, convert);
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        QVERIFY(main);
        fillTables(ui.s);
        Project& p = ui.s.project;
        p.Tim = 1;
        p.TimTxt = QStringLiteral("h");
        Section& x = p.strang[1].sec[1];
        x.Vpin = 1000;
        x.Kvin = 0.9f;
        x.Mpin = 917;
        p.slot(0, 0).Ok = true;
        auto* berech = main->findChild<QLabel*>(QStringLiteral("lblBerech"));
        auto* w = ui.windows.openAs<FrmGrundlagen>(QStringLiteral("frmGrundlagen"));
        QVERIFY(activate(w));
        QVERIFY(!ui.s.Changed);
        auto* tim = w->findChild<ChoiceList*>(QStringLiteral("cboTim"));
        focusTo(tim);
        // The answer is queued before the key press because the question comes from the key's own
        // handler. unanswered 0 confirms that exactly the queued answers were used.
        ui.dialogs.choices << (convert ? 0 : 1);
        QTest::keyClick(tim, Qt::Key_Up); // to "Sekunde"
        QCOMPARE(ui.dialogs.titles(QStringLiteral("choose")),
                 QStringList{QStringLiteral("Zeiteinheit")});
        QCOMPARE(ui.dialogs.shown[0].buttons,
                 (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                              QStringLiteral("Abbrechen")}));
        QCOMPARE(ui.dialogs.unanswered, 0);
        QCOMPARE(p.Tim, qint16(0));
        QCOMPARE(p.TimTxt, QStringLiteral("s"));
        QCOMPARE(x.Vpin, convert ? 0.2777778f : 1000.f);
        QCOMPARE(x.Kvin, convert ? 2.5e-4f : 0.9f);
        QVERIFY(ui.s.Changed);
        QVERIFY(!p.slot(0, 0).Ok);
        QCOMPARE(berech->text(), QStringLiteral("unvollständig"));
        // Leaving the list asks nothing more.
        focusTo(box(w, QStringLiteral("txtKs")));
        // The leave check after the choice asks no second question; the count of choose dialogs
        // stays at one.
        QCOMPARE(ui.dialogs.titles(QStringLiteral("choose")).size(), 1);
        // And back to the hour: every typed number as it was.
        focusTo(tim);
        ui.dialogs.choices << (convert ? 0 : 1);
        QTest::keyClick(tim, Qt::Key_Down);
        QCOMPARE(p.Tim, qint16(1));
        // Plain == rather than QCOMPARE: QCOMPARE compares floats fuzzily, and the round trip must
        // restore the exact values.
        QVERIFY(x.Vpin == 1000.f);
        QVERIFY(x.Kvin == 0.9f);
        QVERIFY(x.Mpin == 917.f);
        QCOMPARE(ui.dialogs.unanswered, 0);
    }

    // "Abbrechen" (or Esc) keeps the unit and every number.
    void timeUnitChangeCancelled() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        fillTables(ui.s);
        Project& p = ui.s.project;
        p.Tim = 1;
        p.TimTxt = QStringLiteral("h");
        p.strang[1].sec[1].Vpin = 1000;
        auto* w = ui.windows.openAs<FrmGrundlagen>(QStringLiteral("frmGrundlagen"));
        QVERIFY(activate(w));
        auto* tim = w->findChild<ChoiceList*>(QStringLiteral("cboTim"));
        focusTo(tim);
        ui.dialogs.choices << ScriptedDialogs::escape;
        QTest::keyClick(tim, Qt::Key_Up);
        QCOMPARE(ui.dialogs.titles(QStringLiteral("choose")).size(), 1);
        QCOMPARE(p.Tim, qint16(1));
        QCOMPARE(p.TimTxt, QStringLiteral("h"));
        QCOMPARE(tim->currentIndex(), 1);
        QVERIFY(p.strang[1].sec[1].Vpin == 1000.f);
        focusTo(box(w, QStringLiteral("txtKs")));
        QVERIFY(!ui.s.Changed);
        QCOMPARE(ui.dialogs.titles(QStringLiteral("choose")).size(), 1);
    }

    void basicsBoxesReadRegionalNumbers() {
        Ui ui;
        fillTables(ui.s);
        Project& p = ui.s.project;
        p.Rhof = 5;
        p.slot(0, 0).Ok = true;
        auto* w = ui.windows.openAs<FrmGrundlagen>(QStringLiteral("frmGrundlagen"));
        QVERIFY(activate(w));
        Box* rhof = box(w, QStringLiteral("txtRhof"));
        focusTo(rhof);
        // Entering the box selects its whole text. The later keyClicks therefore replace the text
        // instead of appending to it.
        QCOMPARE(rhof->selectedText(), QStringLiteral("5"));
        rhof->setText(QStringLiteral("998,5"));
        QCOMPARE(p.Rhof, 998.5f);
        // The German locale reads a comma, and a point is accepted as a decimal sign too. Each
        // accepted text is stored in p.Rhof immediately.
        rhof->setText(QStringLiteral("998.25")); // a point is a decimal sign too
        QCOMPARE(p.Rhof, 998.25f);
        // Letters that cannot form a number are refused keystroke by keystroke, leaving the text
        // unchanged.
        QTest::keyClicks(rhof, QStringLiteral("kg")); // no number: refused
        QCOMPARE(rhof->text(), QStringLiteral("998.25"));
        focusTo(box(w, QStringLiteral("txtEtaf")));
        QVERIFY(ui.s.Changed);
        QVERIFY(!p.slot(0, 0).Ok);
        // Left with text that is no number yet: the value before is back, and the box says so.
        focusTo(rhof);
        // "1e" is accepted as an unfinished number and already stored as 1. On leaving, the last
        // complete value 998.25 comes back in both the box and Rhof, with a tooltip naming the
        // refused text.
        QTest::keyClicks(rhof, QStringLiteral("1e"));
        QCOMPARE(p.Rhof, 1.f);
        focusTo(box(w, QStringLiteral("txtEtaf")));
        QCOMPARE(p.Rhof, 998.25f);
        QCOMPARE(rhof->text(), QStringLiteral("998.25"));
        // QTRY_VERIFY polls because the tooltip appears through the event loop, not within
        // focusTo.
        QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("\"1e\" ist keine Zahl")));

        // Entry 0 unlocks the boxes and keeps their values.
        auto* fluid = w->findChild<ChoiceList*>(QStringLiteral("cboFluid"));
        // activated is emitted by hand because QComboBox::setCurrentIndex alone does not emit it,
        // and the form reacts to activated. Choosing row 1 first loads 999.7 and locks the box.
        // Entry 0 then unlocks it and keeps 999.7.
        fluid->setCurrentIndex(1);
        Q_EMIT fluid->activated(1);
        QVERIFY(rhof->locked());
        fluid->setCurrentIndex(0);
        Q_EMIT fluid->activated(0);
        QVERIFY(!rhof->locked());
        QCOMPARE(p.Rhof, 999.7f);
        QCOMPARE(p.Fluidnr, qint16(0));
    }

    // A stored Ksnr beyond the table must not crash the form or be rewritten. The list shows no
    // entry (index -1), Ksnr stays 7, and the box shows KsVor as "0,2".
    void basicsSurviveAStoredEntryBeyondTheList() {
        Ui ui;
        fillTables(ui.s);
        ui.s.project.Ksnr = 7; // the roughness table has two rows
        ui.s.project.KsVor = 0.2f;
        auto* w = ui.windows.openAs<FrmGrundlagen>(QStringLiteral("frmGrundlagen"));
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cboKs"))->currentIndex(), -1);
        QCOMPARE(ui.s.project.Ksnr, qint16(7));
        QCOMPARE(box(w, QStringLiteral("txtKs"))->text(), QStringLiteral("0,2"));
    }
};

// QTEST_MAIN supplies main: it creates the application and runs every private slot of
// TestProjectForms in order.
QTEST_MAIN(TestProjectForms)
#include "test_projectforms.moc"
