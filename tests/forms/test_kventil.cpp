// The valve editor: showing a slot, the checks of OK, inserting and deleting rows,
// storing into a slot and saving, and the valve-file menu of the main window.

#include "files/valvefile.h"
#include "forms/frmkventil.h"
#include "forms/frmselect.h"
#include "output/frmhlp.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/windownames.h"
#include "uitest.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

// Finds the kv box of table row r by its object name, for example r = 3 gives txtMkv3; rows are
// counted from zero here, while the row labels count from one.
Box* mkv(QWidget* w, int r) {
    return box(w, QStringLiteral("txtMkv%1").arg(r));
}
// Finds the text box of table row r, the column that is stored as VeTxt beside each kv value.
Box* ein(QWidget* w, int r) {
    return box(w, QStringLiteral("txtEin%1").arg(r));
}
// QObject::findChild returns null when no child has that name, so a misspelt name fails later at
// the first call on the result.
ChoiceList* list(QWidget* w, const char* name) {
    return w->findChild<ChoiceList*>(QString::fromLatin1(name));
}

// The user picks an entry of a drop-down list.
void choose(ChoiceList* c, int index) {
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
    // emitted by hand to run the editor's handler as a real pick would.
    c->setCurrentIndex(index);
    Q_EMIT c->activated(index);
}

// A valve of the kind the manufacturers print, with a presetting table of eight rows.
ValveSlot sampleSlot() {
    // The kv values rise strictly and the last one equals Vkvs, so this slot passes every check of
    // OK unchanged.
    ValveSlot v;
    v.Vfab = QStringLiteral("Strangregulierventil DN 15, Voreinstellung in Umdrehungen");
    v.Vkvs = 2.52f;
    v.Vrho0 = 999.5f;
    v.Vdp0 = 100000;
    v.Vtyp = 0;
    const float kv[] = {0.127f, 0.212f, 0.314f, 0.571f, 0.877f, 1.38f, 1.98f, 2.52f};
    // The texts are 0.5, 1, …, 4; QString::arg prints 4.0 as "4", which
    // showsTheSlotAndKeepsItsChoice expects in row 7.
    for (int r = 0; r < 8; ++r) v.preset[r] = {kv[r], QStringLiteral("%1").arg(0.5 * (r + 1))};
    return v;
}

// Compares all kPresetRows rows, not just the eight that sampleSlot fills, so rows that should be
// empty must still hold zero and an empty text.
void compareSlots(const ValveSlot& a, const ValveSlot& b) {
    QCOMPARE(a.Vfab, b.Vfab);
    QCOMPARE(a.Vkvs, b.Vkvs);
    QCOMPARE(a.Vrho0, b.Vrho0);
    QCOMPARE(a.Vdp0, b.Vdp0);
    QCOMPARE(a.Vtyp, b.Vtyp);
    for (int r = 0; r < kPresetRows; ++r) {
        QCOMPARE(a.preset[r].VeKv, b.preset[r].VeKv);
        QCOMPARE(a.preset[r].VeTxt, b.preset[r].VeTxt);
    }
}

// Ptitel is set first because the window title and the message boxes take the program title from
// it; activate runs only when the window opened.
FrmKventil* openEditor(Ui& ui) {
    ui.s.Ptitel = kProgramTitle;
    auto* w = ui.windows.openAs<FrmKventil>(windowName::frmKventil);
    if (w) activate(w);
    return w;
}

} // namespace

class TestKventil : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The font substitutions let hasEvenAdvance check the fonts. The German locale gives a decimal
    // comma, so 2.52 shows as "2,52" and typed "0,3" reads as 0.3.
    void initTestCase() {
        installFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void showsTheSlotAndKeepsItsChoice() {
        Ui ui;
        ui.s.project.valve[2] = sampleSlot();
        // Vtyp 1 is set so that the kind list can later be checked at index 1 rather than at the
        // default 0.
        ui.s.project.valve[2].Vtyp = 1;
        FrmKventil* w = openEditor(ui);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kalvex-53      Konfigurieren Stellorgan"));
        // On opening, EditSlot is still 0, so the list stands on index 0 and the boxes stay empty
        // until a slot is picked.
        QCOMPARE(list(w, "cboNr")->count(), 7);
        QCOMPARE(list(w, "cboNr")->itemText(3), QStringLiteral("  3"));
        QCOMPARE(list(w, "cboNr")->currentIndex(), 0);
        QCOMPARE(box(w, QStringLiteral("txtFab"))->text(), QString());
        QCOMPARE(box(w, QStringLiteral("txtFab"))->maxLength(), 90);
        QVERIFY(hasEvenAdvance(box(w, QStringLiteral("txtFab"))->font()));
        QVERIFY(hasEvenAdvance(ein(w, 0)->font()));
        QCOMPARE(ein(w, 0)->maxLength(), 8);
        // Saving is offered only after an accepted OK, so the button starts disabled.
        QVERIFY(!button(w, QStringLiteral("cmdSave"))->isEnabled());
        // Row labels are one-based: the label of row index 10 reads 11.
        QCOMPARE(labelText(w, "lblN10"), QStringLiteral("11"));
        // Insert buttons exist up to row 18 but not for row 19, the last row of the table.
        QVERIFY(has<QPushButton>(w, QStringLiteral("cmdIns18")) &&
                !has<QPushButton>(w, QStringLiteral("cmdIns19")));

        // Picking index 2 sets EditSlot to 2 and loads the slot into the boxes and into
        // valveBuffer.
        choose(list(w, "cboNr"), 2);
        QCOMPARE(ui.s.EditSlot, qint16(2));
        QCOMPARE(box(w, QStringLiteral("txtFab"))->text(), sampleSlot().Vfab);
        QCOMPARE(box(w, QStringLiteral("txtKvs"))->text(), QStringLiteral("2,52"));
        QCOMPARE(box(w, QStringLiteral("txtRho0"))->text(), QStringLiteral("999,5"));
        QCOMPARE(box(w, QStringLiteral("txtDp0"))->text(), QStringLiteral("100000"));
        QCOMPARE(list(w, "cboStgrV")->currentIndex(), 1);
        QCOMPARE(mkv(w, 0)->text(), QStringLiteral("0,127"));
        QCOMPARE(ein(w, 7)->text(), QStringLiteral("4"));
        // A row whose kv is zero is shown as an empty box, not as "0".
        QCOMPARE(mkv(w, 8)->text(), QString()); // an empty row is an empty box
        QCOMPARE(ui.s.valveBuffer.Fab, sampleSlot().Vfab);

        // Typed and not confirmed: choosing the slot again shows it as stored.
        replaceText(mkv(w, 0), QStringLiteral("0,1"));
        // Picking the same slot again reloads it from the project, so the typed 0,1 is dropped.
        choose(list(w, "cboNr"), 2);
        QCOMPARE(mkv(w, 0)->text(), QStringLiteral("0,127"));

        // The slot stays chosen when the editor closes and opens again.
        QTest::keyClick(w, Qt::Key_Escape);
        // The closed window is deleted later; flushing DeferredDelete makes sure find no longer
        // sees it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui.windows.find(windowName::frmKventil));
        w = openEditor(ui);
        // EditSlot lives in the shared state, so the reopened editor picks slot 2 again and fills
        // its boxes.
        QCOMPARE(list(w, "cboNr")->currentIndex(), 2);
        QCOMPARE(box(w, QStringLiteral("txtKvs"))->text(), QStringLiteral("2,52"));
        // Nothing was confirmed with OK, so the project must not be marked changed.
        QVERIFY(!ui.s.Changed);
    }

    // Each row fills every field and expects one message box or none. The rows show the checks:
    // product, then kvs, then density and pressure difference, then the order of the table, gaps
    // and the kvs limit.
    void okChecks_data() {
        QTest::addColumn<QString>("fab");
        QTest::addColumn<QString>("kvs");
        QTest::addColumn<QString>("rho0");
        QTest::addColumn<QString>("dp0");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("message"); // empty: accepted

        // Two rising kv values that stay below the kvs of 2,5.
        const QStringList ok{QStringLiteral("0,3"), QStringLiteral("0,6")};
        QTest::newRow("no product") << ""
                                    << "2,5"
                                    << "1000"
                                    << "100000" << 0 << ok << "kein Fabrikat";
        // "2e" does not read as a number, so it fails like an empty or zero kvs.
        QTest::newRow("kvs not yet a number") << "V"
                                              << "2e"
                                              << "1000"
                                              << "100000" << 0 << ok << "unzulässiger kvs-Wert";
        QTest::newRow("kvs empty") << "V"
                                   << ""
                                   << "1000"
                                   << "100000" << 0 << ok << "unzulässiger kvs-Wert";
        QTest::newRow("kvs zero") << "V"
                                  << "0"
                                  << "1000"
                                  << "100000" << 0 << ok << "unzulässiger kvs-Wert";
        QTest::newRow("rho0 zero")
            << "V"
            << "2,5"
            << "0"
            << "100000" << 0 << ok << "Standarddichte/-druckdifferenz unzulässig";
        QTest::newRow("dp0 zero") << "V"
                                  << "2,5"
                                  << "1000"
                                  << "0" << 0 << ok << "Standarddichte/-druckdifferenz unzulässig";
        // Equal neighbours are rejected as well as falling ones: the kv values must rise strictly.
        QTest::newRow("0.3, 0.3") << "V"
                                  << "2,5"
                                  << "1000"
                                  << "100000" << 0 << QStringList{"0,3", "0,3"}
                                  << "kv bzw. m' ansteigend ordnen!";
        QTest::newRow("0.6, 0.3") << "V"
                                  << "2,5"
                                  << "1000"
                                  << "100000" << 0 << QStringList{"0,6", "0,3"}
                                  << "kv bzw. m' ansteigend ordnen!";
        QTest::newRow("0.3, 0.6, 0, 1.2")
            << "V"
            << "2,5"
            << "1000"
            << "100000" << 0 << QStringList{"0,3", "0,6", "", "1,2"} << "Lücke in Liste";
        QTest::newRow("0.3, 0.6, 0, 0, 1.2")
            << "V"
            << "2,5"
            << "1000"
            << "100000" << 0 << QStringList{"0,3", "0,6", "", "", "1,2"} << "";
        // An empty first row is accepted; insertAndDeleteRows relies on this after inserting at
        // row 0.
        QTest::newRow("empty first row") << "V"
                                         << "2,5"
                                         << "1000"
                                         << "100000" << 0 << QStringList{"", "0,3", "0,6"} << "";
        // Text that is not a number reads as an empty row, so "offen" between 0,3 and 0,9 counts
        // as a gap.
        QTest::newRow("text in the table reads as an empty row")
            << "V"
            << "2,5"
            << "1000"
            << "100000" << 0 << QStringList{"0,3", "offen", "0,9"} << "Lücke in Liste";
        // The last row may exceed kvs by a small tolerance: 2.5005 is 0.02 % above 2.5 and passes,
        // while 2.502 in the next row is 0.08 % above and fails.
        QTest::newRow("kvs 2.5, last row 2.5005")
            << "V"
            << "2,5"
            << "1000"
            << "100000" << 0 << QStringList{"1", "2,5005"} << "";
        QTest::newRow("kvs 2.5, last row 2.502")
            << "V"
            << "2,5"
            << "1000"
            << "100000" << 0 << QStringList{"1", "2,502"} << "kv > kvs unmöglich";
        // With kind 1 the values 30, 60 and 95 lie far above kvs 2,5 and are still accepted, so
        // the kvs limit applies only to kind 0.
        QTest::newRow("m' table skips the kvs test")
            << "V"
            << "2,5"
            << "1000"
            << "100000" << 1 << QStringList{"30", "60", "95"} << "";
    }
    void okChecks() {
        QFETCH(QString, fab);
        QFETCH(QString, kvs);
        QFETCH(QString, rho0);
        QFETCH(QString, dp0);
        QFETCH(int, kind);
        QFETCH(QStringList, table);
        QFETCH(QString, message);

        Ui ui;
        // Slot 4 holds sampleSlot, so a rejected OK can be checked against it.
        ui.s.EditSlot = 4;
        ui.s.project.valve[4] = sampleSlot();
        // This flag is set beforehand so the test can see that an accepted OK clears it and a
        // rejected one leaves it set.
        ui.s.project.slot(0, 0).Ok = true;
        FrmKventil* w = openEditor(ui);
        replaceText(box(w, QStringLiteral("txtFab")), fab);
        replaceText(box(w, QStringLiteral("txtKvs")), kvs);
        replaceText(box(w, QStringLiteral("txtRho0")), rho0);
        replaceText(box(w, QStringLiteral("txtDp0")), dp0);
        choose(list(w, "cboStgrV"), kind);
        for (int r = 0; r < kPresetRows; ++r) {
            // QStringList::value gives an empty string past the end, so every row beyond the given
            // table is cleared. The text column gets E1, E2, … only for rows inside the table.
            replaceText(mkv(w, r), table.value(r));
            replaceText(ein(w, r), r < table.size() ? QStringLiteral("E%1").arg(r + 1) : QString());
        }
        button(w, QStringLiteral("cmdOk"))->click();

        const ValveSlot& v = ui.s.project.valve[4];
        if (!message.isEmpty()) {
            // A rejection shows exactly one message box with the program title and leaves the
            // slot, Changed and the flag as they were.
            QCOMPARE(ui.dialogs.texts(QStringLiteral("message")), QStringList{message});
            QCOMPARE(ui.dialogs.titles(QStringLiteral("message")), QStringList{kProgramTitle});
            QCOMPARE(labelText(w, "lblOk"), QString());
            QVERIFY(!button(w, QStringLiteral("cmdSave"))->isEnabled());
            compareSlots(v, sampleSlot());
            QVERIFY(!ui.s.Changed);
            QVERIFY(ui.s.project.slot(0, 0).Ok);
            return;
        }
        QVERIFY(ui.dialogs.shown.isEmpty());
        QCOMPARE(labelText(w, "lblOk"), QStringLiteral("ok"));
        QVERIFY(button(w, QStringLiteral("cmdSave"))->isEnabled());
        QVERIFY(ui.s.Changed);
        QVERIFY(!ui.s.project.slot(0, 0).Ok);
        QCOMPARE(v.Vfab, fab);
        QCOMPARE(v.Vkvs, 2.5f);
        QCOMPARE(v.Vtyp, qint16(kind));
        for (int r = 0; r < kPresetRows; ++r) {
            // The expected kv is 0 for an empty row and the locale-read number otherwise, for
            // example "1,2" gives 1.2.
            const float want = table.value(r).isEmpty() ? 0.0f : QLocale().toFloat(table.value(r));
            QCOMPARE(v.preset[r].VeKv, want);
        }
        // Text E<n> must land in the table's last row, and the row after it must stay empty.
        QCOMPARE(v.preset[table.size() - 1].VeTxt, QStringLiteral("E%1").arg(table.size()));
        QCOMPARE(v.preset[table.size()].VeTxt, QString());
        // The valve array has kValveSlots + 1 entries, index 0 included; OK must write only into
        // slot 4.
        for (int n = 0; n <= kValveSlots; ++n)
            if (n != 4) QVERIFY(ui.s.project.valve[n].Vfab.isEmpty());
    }

    // A full table of 20 rows whose kv is 1 to 20 and whose texts are S1 to S20.
    void insertAndDeleteRows() {
        Ui ui;
        ValveSlot full;
        full.Vfab = QStringLiteral("Zwanzig Stufen");
        full.Vkvs = 25;
        full.Vrho0 = 1000;
        full.Vdp0 = 100000;
        for (int r = 0; r < kPresetRows; ++r)
            full.preset[r] = {float(r + 1), QStringLiteral("S%1").arg(r + 1)};
        ui.s.project.valve[1] = full;
        ui.s.EditSlot = 1;
        FrmKventil* w = openEditor(ui);

        // Insert at row 0 of a full table: everything moves down, the last row is lost.
        button(w, QStringLiteral("cmdIns0"))->click();
        QCOMPARE(mkv(w, 0)->text(), QString());
        QCOMPARE(ein(w, 0)->text(), QString());
        QCOMPARE(mkv(w, 1)->text(), QStringLiteral("1"));
        QCOMPARE(ein(w, 19)->text(), QStringLiteral("S19"));
        button(w, QStringLiteral("cmdOk"))->click(); // an empty first row passes
        QCOMPARE(labelText(w, "lblOk"), QStringLiteral("ok"));
        const ValveSlot& v = ui.s.project.valve[1];
        QCOMPARE(v.preset[0].VeKv, 0.0f);
        QCOMPARE(v.preset[1].VeKv, 1.0f);
        QCOMPARE(v.preset[19].VeKv, 19.0f);
        QCOMPARE(v.preset[19].VeTxt, QStringLiteral("S19"));

        // Delete at row 0: every row moves up and the last one is empty.
        choose(list(w, "cboNr"), 1);
        button(w, QStringLiteral("cmdDel0"))->click();
        button(w, QStringLiteral("cmdDel0"))->click();
        QCOMPARE(mkv(w, 0)->text(), QStringLiteral("2"));
        QCOMPARE(ein(w, 17)->text(), QStringLiteral("S19"));
        QCOMPARE(mkv(w, 18)->text(), QString());
        QCOMPARE(ein(w, 19)->text(), QString());
        button(w, QStringLiteral("cmdOk"))->click();
        QCOMPARE(v.preset[0].VeKv, 2.0f);
        QCOMPARE(v.preset[17].VeKv, 19.0f);
        QCOMPARE(v.preset[18].VeKv, 0.0f);
        QCOMPARE(v.preset[19].VeTxt, QString());

        // A row inside the table: only the rows below it move.
        choose(list(w, "cboNr"), 1);
        button(w, QStringLiteral("cmdIns5"))->click();
        QCOMPARE(mkv(w, 4)->text(), QStringLiteral("6"));
        QCOMPARE(mkv(w, 5)->text(), QString());
        QCOMPARE(mkv(w, 6)->text(), QStringLiteral("7"));
        // Deleting the row just inserted moves 7 back into row 5, so insert and delete undo each
        // other.
        button(w, QStringLiteral("cmdDel5"))->click();
        QCOMPARE(mkv(w, 5)->text(), QStringLiteral("7"));
        QVERIFY(ui.dialogs.shown.isEmpty());
    }

    // Shown as "999,5" in a German locale and confirmed untouched, rho0 keeps its decimals.
    void regionalNumbersSurviveOk() {
        Ui ui;
        ValveSlot v = sampleSlot();
        v.Vrho0 = 999.5f;
        v.Vdp0 = 12345.5f;
        ui.s.project.valve[6] = v;
        ui.s.EditSlot = 6;
        FrmKventil* w = openEditor(ui);
        QCOMPARE(box(w, QStringLiteral("txtDp0"))->text(), QStringLiteral("12345,5"));
        button(w, QStringLiteral("cmdOk"))->click();
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")), QStringList());
        QCOMPARE(labelText(w, "lblOk"), QStringLiteral("ok"));
        compareSlots(ui.s.project.valve[6], v);
    }

    // Without a slot chosen, OK stores into the scratch slot; the valve can be saved as a
    // file without touching slots 1 to 6.
    void scratchSlotAndSaving() {
        Ui ui;
        ui.s.project.valve[0] = sampleSlot();
        FrmKventil* w = openEditor(ui);
        QCOMPARE(ui.s.EditSlot, qint16(0));
        replaceText(mkv(w, 7), QStringLiteral("2,5"));
        button(w, QStringLiteral("cmdOk"))->click();
        QCOMPARE(labelText(w, "lblOk"), QStringLiteral("ok"));
        QCOMPARE(ui.s.project.valve[0].preset[7].VeKv, 2.5f);
        for (int n = 1; n <= kValveSlots; ++n) QVERIFY(ui.s.project.valve[n].Vfab.isEmpty());

        // Cancelled: nothing changes.
        ui.dialogs.files << std::nullopt;
        button(w, QStringLiteral("cmdSave"))->click();
        const auto& d = ui.dialogs.shown.last();
        QCOMPARE(d.kind, QStringLiteral("save"));
        QCOMPARE(d.title, QStringLiteral("Speichern Stellorgan"));
        // The save dialog proposes V-xxxxx.txt in the test folder and filters on V-*.txt.
        QCOMPARE(d.file.proposed, ui.t.path(QStringLiteral("V-xxxxx.txt")));
        QCOMPARE(d.file.filterName, QStringLiteral("Dateien  V-*.txt"));
        QCOMPARE(d.file.filterPattern, QStringLiteral("V-*.txt"));
        QVERIFY(button(w, QStringLiteral("cmdSave"))->isEnabled());
        QCOMPARE(labelText(w, "lblOk"), QStringLiteral("ok"));

        // A failed write is logged; what the user typed stays, and so does the button.
        replaceText(ein(w, 8), QStringLiteral("neu"));
        // The folder fehlt does not exist, so writing fails. Exactly one tagged log line follows,
        // and the boxes and the enabled button stay.
        ui.dialogs.files << ui.t.path(QStringLiteral("fehlt/V-DN15.txt"));
        button(w, QStringLiteral("cmdSave"))->click();
        QCOMPARE(ui.t.logLines().size(), 1);
        QVERIFY(
            ui.t.logLines()[0].startsWith(QStringLiteral("Kventil/Save-Fehler beim Speichern : ")));
        QVERIFY(button(w, QStringLiteral("cmdSave"))->isEnabled());
        QCOMPARE(ein(w, 8)->text(), QStringLiteral("neu"));
        QCOMPARE(mkv(w, 7)->text(), QStringLiteral("2,5"));

        const QString file = ui.t.path(QStringLiteral("V-DN15.txt"));
        ui.dialogs.files << file;
        button(w, QStringLiteral("cmdSave"))->click();
        // A successful save names the file in lblMeld, clears the ok mark and disables saving
        // until the next OK.
        QCOMPARE(labelText(w, "lblMeld"), file + QStringLiteral("  gespeichert"));
        QCOMPARE(labelText(w, "lblOk"), QString());
        QVERIFY(!button(w, QStringLiteral("cmdSave"))->isEnabled());
        // The file uses a decimal point whatever the locale and CRLF line ends: one line holds kvs
        // and the kind, "2.52,0", and each table row holds kv and its quoted text, such as row 7
        // as "2.5,\"4\"".
        QVERIFY(readBytes(file).contains("\r\n2.52,0\r\n"));
        QVERIFY(readBytes(file).contains("\r\n2.5,\"4\"\r\n"));
        // Every queued dialog answer must have been used.
        QCOMPARE(ui.dialogs.unanswered, 0);
    }

    // Stored with OK into slot 2, saved, read back into slot 4 from the main window's menu:
    // the same valve, and the summary shows both slots.
    void saveAndReadBackIntoAnotherSlot() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        QVERIFY(main);
        ui.s.EditSlot = 2;
        FrmKventil* w = openEditor(ui);
        const ValveSlot want = sampleSlot();
        replaceText(box(w, QStringLiteral("txtFab")), want.Vfab);
        replaceText(box(w, QStringLiteral("txtKvs")), QStringLiteral("2,52"));
        replaceText(box(w, QStringLiteral("txtRho0")), QStringLiteral("999,5"));
        replaceText(box(w, QStringLiteral("txtDp0")), QStringLiteral("100000"));
        for (int r = 0; r < 8; ++r) {
            // The kv values are typed as the German locale prints them, for example 0.127 as
            // "0,127".
            replaceText(mkv(w, r), QLocale().toString(want.preset[r].VeKv));
            replaceText(ein(w, r), want.preset[r].VeTxt);
        }
        button(w, QStringLiteral("cmdOk"))->click();
        compareSlots(ui.s.project.valve[2], want);
        // The main window shows the slot without being activated first.
        QCOMPARE(labelText(main.get(), "lblVfab2"),
                 QStringLiteral("0x   ") + want.Vfab + QStringLiteral("    kvs= 2,52 m3/h"));

        const QString file = ui.t.path(QStringLiteral("V-Neu.txt"));
        ui.dialogs.files << file;
        button(w, QStringLiteral("cmdSave"))->click();
        // A second answer is queued for the open dialog of the menu entry that reads a valve file
        // into slot 4.
        ui.dialogs.files << file;
        trigger(main.get(), "mnuFOpenV4");
        compareSlots(ui.s.project.valve[4], want);
        // Reading the file back gives slot 4 the same summary text as slot 2.
        QCOMPARE(labelText(main.get(), "lblVfab4"), labelText(main.get(), "lblVfab2"));
        QCOMPARE(labelText(main.get(), "lblDatei"),
                 QStringLiteral("Datei  ") + file + QStringLiteral("  geöffnet      ") + want.Vfab);
        // Neither the save nor the open may log an error.
        QVERIFY(ui.t.logLines().isEmpty());
    }

    // A slot that sections use: the warning comes first, and cancelling the file dialog
    // leaves the slot and the project as they were.
    void overwriteWarningThenCancel() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        ui.s.project.valve[3] = sampleSlot();
        // VAnz[3] is set nonzero, which per the test's comment marks slot 3 as used by sections.
        ui.s.project.VAnz[3] = 2;
        ui.s.project.slot(0, 0).Ok = true;
        ui.dialogs.files << std::nullopt;
        trigger(main.get(), "mnuFOpenV3");
        // Two dialogs come in order: first the warning message, then the open dialog.
        QCOMPARE(ui.dialogs.shown.size(), 2);
        QCOMPARE(ui.dialogs.shown[0].text,
                 QStringLiteral("Sie überschreiben das bereits verwendete Stellorgan 3"));
        QCOMPARE(ui.dialogs.shown[0].title, kProgramTitle);
        QCOMPARE(ui.dialogs.shown[1].kind, QStringLiteral("open"));
        compareSlots(ui.s.project.valve[3], sampleSlot());
        QVERIFY(!ui.s.Changed);
        QVERIFY(ui.s.project.slot(0, 0).Ok);
        QVERIFY(ui.t.logLines().isEmpty());

        // A slot no section uses is read without a warning.
        ui.s.project.VAnz[3] = 0;
        ui.dialogs.files << std::nullopt;
        trigger(main.get(), "mnuFOpenV3");
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")).size(), 1);
    }

    // A valve file with ten table lines: the editor shows rows 11 to 20 empty.
    void shortValveFileInTheEditor() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        // The file is laid out as the editor saves it: name, then density and pressure difference,
        // then kvs and kind, then a header line before the table rows.
        QString text = QStringLiteral("Ventil kurz\r\n1000,100000\r\n3,0\r\nKopf\r\n");
        // Both %1 take the same number, so row 9 reads 2.5,"E2.5".
        for (int r = 0; r < 10; ++r) text += QStringLiteral("%1,\"E%1\"\r\n").arg(0.25 * (r + 1));
        const QString file = ui.t.path(QStringLiteral("V-kurz.txt"));
        writeText(file, text);
        ui.s.project.valve[5] = sampleSlot();
        // Row 15 is filled beforehand so the test can see that reading the file clears the rows
        // the file does not have.
        ui.s.project.valve[5].preset[15] = {2.9f, QStringLiteral("alt")};
        ui.dialogs.files << file;
        trigger(main.get(), "mnuFOpenV5");
        QVERIFY(ui.t.logLines().isEmpty());

        ui.s.EditSlot = 5;
        FrmKventil* w = openEditor(ui);
        QCOMPARE(box(w, QStringLiteral("txtFab"))->text(), QStringLiteral("Ventil kurz"));
        QCOMPARE(mkv(w, 9)->text(), QStringLiteral("2,5"));
        // The text keeps its decimal point because it is stored as text, while the kv box shows
        // 2,5 in the German locale.
        QCOMPARE(ein(w, 9)->text(), QStringLiteral("E2.5"));
        for (int r = 10; r < kPresetRows; ++r) {
            QCOMPARE(mkv(w, r)->text(), QString());
            QCOMPARE(ein(w, r)->text(), QString());
        }
    }

    // A broken file through the menu: the tagged log line, the slot and the editor's
    // buffer as they were, the summary unchanged.
    void brokenValveFileThroughTheMenu() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        ui.s.project.valve[1] = sampleSlot();
        ui.s.valveBuffer.Fab = QStringLiteral("im Editor");
        const QString file = ui.t.path(QStringLiteral("V-utf8.txt"));
        // The product name holds an umlaut written as UTF-8, which the reader rejects as an
        // unreadable encoding.
        writeBytes(
            file,
            QStringLiteral("Ventil für Heizkörper\r\n1000,100000\r\n3,0\r\nKopf\r\n").toUtf8());
        // The summary is refreshed before the label is recorded, so that the baseline shows slot
        // 1's sampleSlot.
        main->RefreshSummary();
        const QString before = labelText(main.get(), "lblVfab1");
        ui.dialogs.files << file;
        trigger(main.get(), "mnuFOpenV1");
        compareSlots(ui.s.project.valve[1], sampleSlot());
        // The failed read must leave the editor's buffer untouched as well as slot 1.
        QCOMPARE(ui.s.valveBuffer.Fab, QStringLiteral("im Editor"));
        QCOMPARE(labelText(main.get(), "lblVfab1"), before);
        QVERIFY(!ui.s.Changed);
        QCOMPARE(ui.t.logLines().size(), 1);
        QVERIFY(
            ui.t.logLines()[0].startsWith(QStringLiteral("Select/FOpenV-Fehler beim Öffnen von ") +
                                          file + QStringLiteral(": unlesbare Kodierung")));
        // Besides the log line, exactly one notice is recorded.
        QCOMPARE(ui.t.notices.size(), 1);
    }

    void keys() {
        Ui ui;
        ui.installHelp();
        FrmKventil* w = openEditor(ui);
        // F1 in a box of the editor opens the help window with the administration help file.
        QTest::keyClick(box(w, QStringLiteral("txtKvs")), Qt::Key_F1);
        QCOMPARE(ui.s.HlpFile, ui.t.path(QStringLiteral("2_Administration.hlp")));
        QVERIFY(ui.windows.findAs<FrmHlp>(windowName::frmHlp));
        // The editor is activated again because the help window took the focus; Escape in a table
        // box then hides the editor.
        activate(w);
        QTest::keyClick(mkv(w, 3), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestKventil)
#include "test_kventil.moc"
