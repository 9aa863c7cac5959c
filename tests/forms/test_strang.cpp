// The strang editor: its section lines and free line, marking, inserting and deleting
// sections, the name and reference boxes with their conversions and change check, the
// strang buttons, the message lines and the handover to the section editor.

#include "calc/netbuilder.h"
#include "files/startup.h"
#include "forms/frmstraenge.h"
#include "forms/frmstrang.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/windownames.h"
#include "uitest.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

namespace {

// Strang s with sections named A1.., ending at P1.., each with a presetting label.
void sections(Session& s, int strang, int count, const QString& name = QStringLiteral("Strang")) {
    s.Ptitel = kProgramTitle;
    NetBuilder b(s);
    // The strang starts at point P0 and section j ends at Pj, so each section runs on from the end
    // of the one before. The column test expects "P0  -P1" for section 1 and "P0  -P2" as the
    // strang's total.
    b.strang(strang, name, 0, QStringLiteral("P0"));
    for (int j = 1; j <= count; ++j) {
        // The 360 turns up as the section's Mpin: markInsertAndDeleteSections finds it again on a
        // copied section.
        Section& x = b.pipe(strang, j, QStringLiteral("P%1").arg(j), 360);
        x.Tsbez = QStringLiteral("A%1").arg(j);
        // Ve takes the section number as text, so a copy can be seen to lose it.
        x.Ve = QStringLiteral("%1").arg(j);
    }
}

// The section list holds one line per section, then a free line for appending while the strang is
// not full.
QListWidget* list(QWidget* w) {
    return w->findChild<QListWidget*>(QStringLiteral("lstTeilstr"));
}

QLabel* label(QWidget* w, const char* name) {
    return w->findChild<QLabel*>(QString::fromLatin1(name));
}

// The editor reads the strang to show from the session's Sb as it opens, so Sb is set first. A
// window that opens but cannot be activated gives null, which each test's QVERIFY(w) catches.
FrmStrang* openEditor(Ui& ui, int strang) {
    ui.s.Sb = static_cast<qint16>(strang);
    auto* w = ui.windows.openAs<FrmStrang>(windowName::frmStrang);
    if (w && !activate(w)) return nullptr;
    return w;
}

// Section names of a strang, its count included.
QStringList names(const Project& p, int s) {
    QStringList out;
    // Slots run from 1 to Nts. Slot 0 holds the strang's start point in its Pte and is left out.
    for (int j = 1; j <= p.strang[s].Nts; ++j) out << p.strang[s].sec[j].Tsbez;
    return out;
}

} // namespace

// Qt Test runs each private slot as a test case. A slot ending in _data supplies the rows that its
// namesake reads with QFETCH, and the namesake runs once per row.
class TestStrang : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        // Runs once before all tests. The German locale gives the decimal comma in every expected
        // number, such as "0,100" and "50,00 m".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Zero sections show only the free line and two sections show three lines. Fifty fill the
    // strang, which then has no free line and refuses an insert.
    void linesEndWithTheFreeLine_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("no sections") << 0;
        QTest::newRow("two sections") << 2;
        QTest::newRow("fifty sections: no free line") << 50;
    }
    void linesEndWithTheFreeLine() {
        QFETCH(int, count);
        Ui ui;
        sections(ui.s, 3, count);
        auto* w = openEditor(ui, 3);
        QVERIFY(w);
        const QStringList shown = lines(list(w));
        // One line per section plus the free line, capped at kSections: 2 sections give 3 lines,
        // 50 give 50.
        QCOMPARE(shown.size(), std::min(count + 1, kSections));
        // The free line shows only the next number, right-aligned in two places: " 3" after two
        // sections, " 1" for an empty strang.
        if (count < kSections) QCOMPARE(shown.last(), QStringLiteral("%1").arg(count + 1, 2));
        // Nothing is preselected, so a command given right after opening has no line and asks
        // first.
        QVERIFY(list(w)->selectedItems().isEmpty());
        QCOMPARE(box(w, "txtR")->text(), QStringLiteral(" 3"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Kalvex-53      Strang      "));
        // Only a full strang reaches the refusal: the insert is turned down with a message box and
        // the section count stays.
        if (count == kSections) {
            select(list(w), 1);
            click(w, "cmdInsert");
            QCOMPARE(ui.dialogs.texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Einfügen nicht möglich, zu viele Teilstrecken")});
            QCOMPARE(ui.dialogs.titles(QStringLiteral("message")),
                     QStringList{QStringLiteral("Teilstrecke einfügen")});
            // The refused insert leaves the count at its maximum.
            QCOMPARE(ui.s.project.strang[3].Nts, qint16(kSections));
        }
    }

    // A section with a plausibility hint is marked in the strang editor and its strang in
    // the overview: light orange, the hints as tooltip, the line's text as it was.
    void plausibilityHintsMarkTheirLines() {
        Ui ui;
        sections(ui.s, 3, 3);
        ui.s.project.strang[3].sec[2].Dia = 50; // 0.05 m typed in millimetres
        auto* w = openEditor(ui, 3);
        QVERIFY(w);
        // Row 1 is section 2, the one given the slip.
        const QListWidgetItem* slip = list(w)->item(1);
        QVERIFY2(slip->toolTip().contains(QStringLiteral("D 50,00 m größer als 1,50 m")),
                 qPrintable(slip->toolTip()));
        // Light orange marks the line. The tooltip carries the hint, with the diameter in the
        // German number form and the 1,50 m limit.
        QCOMPARE(slip->background().color(), QColor(255, 192, 128));
        // The marking leaves the line's own text as it was.
        QVERIFY(slip->text().startsWith(QStringLiteral(" 2  A2")));
        // Rows 0 and 2 are the sound sections and row 3 is the free line; none of them carries a
        // tooltip.
        for (int row : {0, 2, 3}) QVERIFY(list(w)->item(row)->toolTip().isEmpty());

        // The overview opens on the same project and finds the hint by itself.
        auto* overview = ui.windows.openAs<FrmStraenge>(windowName::frmStraenge);
        QVERIFY(overview && activate(overview));
        auto* strangs = overview->findChild<QListWidget*>(QStringLiteral("lstRaeume"));
        // Counts strang lines with a tooltip. Only strang 3's line may have one, with its number
        // right-aligned in three places, and its tip names the section before the hint.
        int marked = 0;
        for (int r = 0; r < strangs->count(); ++r) {
            const QString tip = strangs->item(r)->toolTip();
            if (tip.isEmpty()) continue;
            ++marked;
            QVERIFY(strangs->item(r)->text().startsWith(QStringLiteral("  3")));
            QVERIFY(tip.startsWith(QStringLiteral("Hinweis: Teilstrecke 2: D 50,00 m")));
        }
        QCOMPARE(marked, 1);
    }

    void sectionAndTotalColumnsFollowTheTimeUnit_data() {
        QTest::addColumn<int>("Tim");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("flows");
        // Flows are kept per second. With Tim 0, m' 0.1 kg/s and V' 0.0001 m3/s show as they are.
        // With Tim 1 each is multiplied by 3600, giving 360 kg/h and 0,360 m3/h.
        QTest::newRow("second") << 0 << "m'[kg/s] V'[m3/s]"
                                << "   0,100  0,00010";
        QTest::newRow("hour") << 1 << "m'[kg/h] V'[m3/h]"
                              << "     360    0,360";
    }
    void sectionAndTotalColumnsFollowTheTimeUnit() {
        QFETCH(int, Tim);
        QFETCH(QString, header);
        QFETCH(QString, flows);
        Ui ui;
        sections(ui.s, 1, 2, QStringLiteral("Nord"));
        Project& p = ui.s.project;
        p.Tim = static_cast<qint16>(Tim);
        // The name is longer than the name column, so the cut can be checked.
        p.strang[1].sec[1].Tsbez = QStringLiteral("Ein langer Abschnittsname");
        for (int j = 1; j <= 2; ++j) {
            Section& x = p.strang[1].sec[j];
            // Both sections get the same values so the total line can be checked as their sum. Ok
            // is set only on section 1, so both states of the last column show.
            x.Mp = 0.1f;
            x.Vp = 0.0001f;
            x.Dh = 0.05f;
            x.Dpl = 120.4f;
            x.Dpz = 30;
            x.Dp = 150.4f;
            x.Ok = j == 1;
        }
        auto* w = openEditor(ui, 1);
        QVERIFY(w);
        const QString first = lines(list(w))[0];
        // The columns have fixed widths: 4 for the number, 20 for the name, 11 for the points, 17
        // for the flows, 14 for the next pair and 8 for each loss.
        QCOMPARE(first.left(4), QStringLiteral(" 1  "));
        // Cut to 19, the blank keeps it off the points.
        QCOMPARE(first.mid(4, 20), QStringLiteral("Ein langer Abschnit "));
        // Start and end point, each padded to four characters, joined by a dash.
        QCOMPARE(first.mid(24, 11), QStringLiteral("P0  -P1    "));
        QCOMPARE(first.mid(35, 17), flows);
        QCOMPARE(first.mid(52, 14), QStringLiteral("    1   0,050 "));
        // Dpl 120.4, Dpz 30, a zero column and Dp 150.4, each rounded into eight places.
        QCOMPARE(first.mid(66), QStringLiteral("     120      30       0     150"));
        // Section 2 is not Ok, so its last column shows a dash in place of a value.
        QCOMPARE(lines(list(w))[1].right(3), QStringLiteral("  -"));
        QVERIFY(label(w, "lblTabko")->text().contains(header));
        // The totals are summed before rounding: 2 x 120.4 = 240.8 shows as 241 and 2 x 150.4 =
        // 300.8 as 301, where the rounded lines would add up to 240 and 300. The points run from
        // the strang's start P0 to the last end P2.
        QCOMPARE(label(w, "lblTotal")->text(),
                 QStringLiteral("Total") + QString(19, u' ') + QStringLiteral("P0  -P2  ") +
                     QString(33, u' ') + QStringLiteral("     241      60       0     301"));
        // The same font as the list keeps the total's fixed-width columns under the columns of the
        // lines.
        QCOMPARE(label(w, "lblTotal")->font(), list(w)->font());
    }

    void markInsertAndDeleteSections() {
        Ui ui;
        sections(ui.s, 2, 3);
        // Set to true so the test can see that the insert clears it.
        ui.s.project.slot(0, 0).Ok = true;
        auto* w = openEditor(ui, 2);
        QVERIFY(w);
        const Project& p = ui.s.project;
        select(list(w), 2);
        click(w, "cmdCopy");
        QVERIFY(ui.dialogs.shown.isEmpty());
        QVERIFY(label(w, "lblHlz")->text().contains(QStringLiteral("Strang 2, Teilstrecke 2")));
        select(list(w), 1);
        list(w)->setFocus();
        QTest::keyClick(list(w), Qt::Key_Insert);
        QCOMPARE(names(p, 2), (QStringList{"A2", "A1", "A2", "A3"}));
        const Section& copy = p.strang[2].sec[1];
        // The copy has no end point and no Ve, but it keeps the flow of 360 it was made with.
        QVERIFY(copy.Pte.isEmpty());
        QVERIFY(copy.Ve.isEmpty());
        QCOMPARE(copy.Mpin, 360.0f);
        // The former section 1 moved to slot 2 together with its end point.
        QCOMPARE(p.strang[2].sec[2].Pte, QStringLiteral("P1"));
        QVERIFY(ui.s.Changed);
        QVERIFY(!p.slot(0, 0).Ok);
        QCOMPARE(lines(list(w)).size(), 5);
        QCOMPARE(label(w, "lblHlz")->text(), QStringLiteral(" F1 = Hilfe")); // mark used

        // Without a new mark: an empty section named ">"; the free line appends.
        select(list(w), 5);
        click(w, "cmdInsert");
        // The free line appends, so the empty section becomes the fifth.
        QCOMPARE(names(p, 2), (QStringList{"A2", "A1", "A2", "A3", ">"}));
        QCOMPARE(p.strang[2].sec[5].Mpin, 0.0f);

        // Deleting the first section moves the strang's start to its end point.
        QCOMPARE(p.strang[2].sec[0].Pte, QStringLiteral("P0"));
        select(list(w), 1);
        QTest::keyClick(list(w), Qt::Key_Delete);
        QVERIFY(ui.dialogs.shown.isEmpty()); // no question
        QCOMPARE(names(p, 2), (QStringList{"A1", "A2", "A3", ">"}));
        QCOMPARE(p.strang[2].sec[0].Pte, QString()); // the copy had no end point
        // The sections above move down by one and the top slot kSections is emptied, so no stale
        // section stays behind.
        QVERIFY(p.strang[2].sec[kSections].Tsbez.isEmpty());

        // The free line is nothing to delete.
        select(list(w), 5);
        click(w, "cmdDelete");
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Markieren Sie die zu löschende Teilstrecke!")});
        QCOMPARE(ui.dialogs.titles(QStringLiteral("message")),
                 QStringList{QStringLiteral("Teilstrecke löschen")});
        // The refusal changes nothing: four sections remain.
        QCOMPARE(p.strang[2].Nts, qint16(4));
    }

    void aMarkFollowsItsSectionWhenAnEarlierOneIsDeleted() {
        Ui ui;
        sections(ui.s, 2, 4);
        auto* w = openEditor(ui, 2);
        QVERIFY(w);
        // Marks section 3, then deletes section 1, which lies before it.
        select(list(w), 3);
        click(w, "cmdCopy");
        select(list(w), 1);
        click(w, "cmdDelete");
        // The mark moved down with its section, from 3 to 2.
        QCOMPARE(ui.s.copyMark.section, qint16(2));
        select(list(w), 4); // the free line
        click(w, "cmdInsert");
        QCOMPARE(names(ui.s.project, 2), (QStringList{"A2", "A3", "A4", "A3"}));
        // A marked section that is deleted leaves nothing marked.
        select(list(w), 2);
        click(w, "cmdCopy");
        click(w, "cmdDelete");
        // A strang of 0 in the mark means that nothing is marked.
        QCOMPARE(ui.s.copyMark.strang, qint16(0));
    }

    void aMarkedSectionIsCopiedIntoAnotherStrang() {
        Ui ui;
        sections(ui.s, 3, 5);
        sections(ui.s, 4, 2, QStringLiteral("Vier"));
        auto* w = openEditor(ui, 3);
        QVERIFY(w);
        select(list(w), 5);
        click(w, "cmdCopy");
        // The mark survives the step to strang 4, whose boxes and list are filled anew.
        click(w, "cmdNext");
        QCOMPARE(ui.s.Sb, qint16(4));
        QCOMPARE(box(w, "txtR")->text(), QStringLiteral(" 4"));
        QCOMPARE(box(w, "txtRbez")->text(), QStringLiteral("Vier"));
        // Strang 4's two sections plus the free line.
        QCOMPARE(lines(list(w)).size(), 3);
        select(list(w), 3);
        click(w, "cmdInsert");
        QCOMPARE(names(ui.s.project, 4), (QStringList{"A1", "A2", "A5"}));
        // Marking copies and does not move: strang 3 keeps all five sections.
        QCOMPARE(names(ui.s.project, 3).size(), 5);
    }

    void commandsWithoutASelectedLineAsk_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Each command that needs a line names the missing choice in its own message box.
        QTest::newRow("mark") << "cmdCopy"
                              << "Teilstrecke kopieren"
                              << "Markieren Sie die zu kopierende Teilstrecke!";
        QTest::newRow("insert") << "cmdInsert"
                                << "Teilstrecke einfügen"
                                << "Markieren Sie die Teilstrecke, vor welcher die neue "
                                   "eingefügt werden soll";
        QTest::newRow("delete") << "cmdDelete"
                                << "Teilstrecke löschen"
                                << "Markieren Sie die zu löschende Teilstrecke!";
    }
    void commandsWithoutASelectedLineAsk() {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Ui ui;
        sections(ui.s, 1, 2);
        auto* w = openEditor(ui, 1);
        QVERIFY(w);
        // The editor opens with no line selected, so each button asks.
        click(w, button.toLatin1().constData());
        QCOMPARE(ui.dialogs.titles(QStringLiteral("message")), QStringList{title});
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")), QStringList{text});
        // Nothing is done: the sections, the mark and the change flag stay as they were.
        QCOMPARE(names(ui.s.project, 1), (QStringList{"A1", "A2"}));
        QCOMPARE(ui.s.copyMark.strang, qint16(0));
        QVERIFY(!ui.s.Changed);
    }

    void referenceNumberTakesTheLeadingNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stref");
        QTest::addColumn<QString>("shown");
        // The box takes only what can become a strang number: the rest is refused whole.
        QTest::newRow("3a refused") << "3a" << 2 << "2";
        QTest::newRow("letters refused") << "abc" << 2 << "2";
        QTest::newRow("negative refused") << "-7" << 2 << "2";
        // 40000 is beyond 32767, the qint16 limit, so it is refused whole like a non-number and 2
        // remains.
        QTest::newRow("40000 keeps the number") << "40000" << 2 << "2";
        // A fraction is rounded half to even with either decimal sign: 2.5 gives 2 and 3,5 gives
        // 4.
        QTest::newRow("half to even: 2.5") << "2.5" << 2 << "2";
        QTest::newRow("half to even: 3,5") << "3,5" << 4 << "4";
        QTest::newRow("plain") << "7" << 7 << "7";
    }
    void referenceNumberTakesTheLeadingNumber() {
        QFETCH(QString, typed);
        QFETCH(int, stref);
        QFETCH(QString, shown);
        Ui ui;
        sections(ui.s, 1, 2);
        sections(ui.s, 5, 1);
        // Strang 5 refers to strang 2, so the box shows 2 on opening.
        ui.s.project.strang[5].Stref = 2;
        auto* w = openEditor(ui, 5);
        QVERIFY(w);
        Box* txtStref = box(w, "txtStref");
        QCOMPARE(txtStref->text(), QStringLiteral("2"));
        focusTo(txtStref);
        // Entering the box selects its whole text, so the insert replaces the 2 rather than adding
        // to it.
        QCOMPARE(txtStref->selectedText(), QStringLiteral("2"));
        txtStref->insert(typed);                               // in one edit, as pasted
        QCOMPARE(ui.s.project.strang[5].Stref, qint16(stref)); // stored at once
        focusTo(box(w, "txtRbez"));
        // On leaving, the box shows the stored number and not the typed text: "2.5" becomes 2.
        QCOMPARE(txtStref->text(), shown);
        // A change counts only when the stored value differs from the 2 on entry, so 2.5 rounding
        // back to 2 is none.
        QCOMPARE(ui.s.Changed, stref != 2);
    }

    void changesAreFoundOnLeavingAndOnClosing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closeAtOnce");
        QTest::addColumn<bool>("changed");
        // Typing x and then Backspace gives the name back its old text, which counts as no change.
        QTest::newRow("name changed and changed back") << "txtRbez"
                                                       << "x\b" << false << false;
        QTest::newRow("name") << "txtRbez"
                              << "x" << false << true;
        QTest::newRow("reference 2 to 3") << "txtStref"
                                          << "3" << false << true;
        QTest::newRow("name, then closed at once") << "txtRbez"
                                                   << "x" << true << true;
        QTest::newRow("reference, then closed at once") << "txtStref"
                                                        << "3" << true << true;
    }
    void changesAreFoundOnLeavingAndOnClosing() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, closeAtOnce);
        QFETCH(bool, changed);
        Ui ui;
        sections(ui.s, 4, 2);
        ui.s.project.strang[4].Stref = 2;
        // Set to true so the test can see that a change found clears it.
        ui.s.project.slot(0, 0).Ok = true;
        auto* w = openEditor(ui, 4);
        QVERIFY(w);
        Box* b = box(w, field.toLatin1().constData());
        focusTo(b);
        // Moves the cursor to the end without a selection, so the typed characters are added to
        // the name.
        if (field == QStringLiteral("txtRbez")) b->end(false); // the reference is selected
        // A '\b' in the row stands for the Backspace key; every other character is typed as it is.
        for (QChar c : typed) {
            if (c == u'\b')
                QTest::keyClick(b, Qt::Key_Backspace);
            else
                QTest::keyClicks(b, QString(c));
        }
        // Typing alone sets no change flag; the check waits for leaving the box or closing the
        // window.
        QVERIFY(!ui.s.Changed);
        // Closing at once checks the box without the box first losing its focus to another
        // control.
        if (closeAtOnce) {
            ui.windows.closeOthers();
        } else {
            focusTo(list(w));
        }
        // A change also clears slot (0,0)'s Ok, and no change keeps it.
        QCOMPARE(ui.s.Changed, changed);
        QCOMPARE(ui.s.project.slot(0, 0).Ok, !changed);
    }

    void strangButtonsStopAtTheEnds_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("to");
        // Only strangs 1, 4, 5, 6 and 120 exist. A step back from 1 or on from 120 stays put.
        QTest::newRow("previous of 5") << 5 << "cmdPrev" << 4;
        QTest::newRow("previous of 1") << 1 << "cmdPrev" << 1;
        QTest::newRow("next of 5") << 5 << "cmdNext" << 6;
        QTest::newRow("next of 120") << 120 << "cmdNext" << 120;
    }
    void strangButtonsStopAtTheEnds() {
        QFETCH(int, from);
        QFETCH(QString, button);
        QFETCH(int, to);
        Ui ui;
        // Strangs 1, 4, 5, 6 and 120 get one section each and a name that ends in their number.
        for (int i : {1, 4, 5, 6, 120}) sections(ui.s, i, 1, QStringLiteral("Strang %1").arg(i));
        auto* w = openEditor(ui, from);
        QVERIFY(w);
        // An unfinished edit of the strang left behind still counts; typed at the end of the
        // name, where a shown name's cursor is not (it shows the name's beginning).
        box(w, "txtRbez")->end(false);
        QTest::keyClicks(box(w, "txtRbez"), QStringLiteral("!"));
        // The name edit is counted before the step, so the change flag is set even where another
        // strang is shown.
        click(w, button.toLatin1().constData());
        QCOMPARE(ui.s.Sb, qint16(to));
        QCOMPARE(box(w, "txtR")->text(), QStringLiteral(" %1").arg(to));
        QCOMPARE(box(w, "txtRbez")->text(),
                 QStringLiteral("Strang %1").arg(to) + (to == from ? QStringLiteral("!") : ""));
        QVERIFY(ui.s.Changed);
        // The arrow buttons are cyan while they have the focus.
        auto* arrow = w->findChild<QPushButton*>(button);
        focusTo(arrow);
        // The button is cyan while it has the focus and takes the window's background colour once
        // the focus goes to the list.
        QCOMPARE(arrow->palette().color(QPalette::Button), kCyan);
        focusTo(list(w));
        QCOMPARE(arrow->palette().color(QPalette::Button), w->palette().color(QPalette::Window));
        // A button destroyed with the focus loses it when it is no button any more (a
        // sanitizer build catches a wrong cast there).
        focusTo(arrow);
        delete arrow;
    }

    void messageLinesShowTheStrangsFindings() {
        Ui ui;
        // Strang 2 refers to itself, and its flows differ: 1, 1 and 0.5.
        sections(ui.s, 2, 3);
        Project& p = ui.s.project;
        p.strang[2].Stref = 2;
        for (int j = 1; j <= 3; ++j) {
            p.strang[2].sec[j].Mp = j == 3 ? 0.5f : 1.0f;
            p.strang[2].sec[j].Ok = true; // as calculated without error
        }
        auto* w = openEditor(ui, 2);
        QVERIFY(w);
        QLabel* meld = label(w, "lblMeld");
        QLabel* melo = label(w, "lblMelo");
        QVERIFY(meld->text().contains(
            QStringLiteral(" Der aktuelle Strang kann nicht Referenzstrang sein.  ")));
        // Pure red marks the error, light orange the flow notice.
        QCOMPARE(meld->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(melo->text(),
                 QStringLiteral(" Im aktuellen Strang sind verschiedene Durchflüsse vorhanden  "));
        QCOMPARE(melo->palette().color(QPalette::Window), QColor(255, 192, 128));
        // Set right, both lines lose their shade.
        Box* txtStref = box(w, "txtStref");
        focusTo(txtStref);
        // Emptying the reference and making all flows 1 removes both findings; leaving the box
        // evaluates the lines again.
        QTest::keyClick(txtStref, Qt::Key_Backspace);
        for (int j = 1; j <= 3; ++j) p.strang[2].sec[j].Mp = 1.0f;
        focusTo(list(w));
        QVERIFY(meld->text().isEmpty());
        // With both lines empty, the error line takes the window's own background.
        QCOMPARE(meld->palette().color(QPalette::Window), w->palette().color(QPalette::Window));
        QVERIFY(melo->text().isEmpty());
    }

    void doubleClickHandsTheSectionToTheSectionEditor_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("picked");
        QTest::newRow("section 3") << 4 << 3 << 3;
        QTest::newRow("free line") << 4 << 5 << 5;
        QTest::newRow("empty strang") << 0 << 1 << 1;
    }
    void doubleClickHandsTheSectionToTheSectionEditor() {
        QFETCH(int, count);
        QFETCH(int, line);
        QFETCH(int, picked);
        Ui ui;
        // Whatever stands for the section editor: it only has to open.
        ui.windows.define(windowName::frmTeilstr, [](Windows&) {
            auto* w = new QWidget;
            w->setObjectName(windowName::frmTeilstr);
            return w;
        });
        sections(ui.s, 7, count);
        auto* w = openEditor(ui, 7);
        QVERIFY(w);
        doubleClick(list(w), line);
        // The double click hands the line number over as NbPick and opens the section editor.
        QCOMPARE(ui.s.NbPick, qint16(picked));
        QVERIFY(ui.windows.find(windowName::frmTeilstr));
    }

    void withoutASectionEditorADoubleClickOnlySelects() {
        TestSession t;
        ScriptedDialogs dialogs;
        // A set of windows in which only the strang editor is defined, so no section editor can
        // open.
        Windows windows(t.s, dialogs);
        windows.define(windowName::frmStrang, [](Windows& ws) { return new FrmStrang(ws); });
        sections(t.s, 1, 2);
        auto* w = windows.openAs<FrmStrang>(windowName::frmStrang);
        QVERIFY(activate(w));
        doubleClick(list(w), 2);
        QCOMPARE(t.s.NbPick, qint16(0));
        QCOMPARE(list(w)->currentRow(), 1);
        // The close and the flush of deferred deletions run here, while the session and dialogs
        // declared above still exist.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void f1ShowsThePressureLossHelp_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("overview") << windowName::frmStraenge;
        QTest::newRow("strang editor") << windowName::frmStrang;
    }
    void f1ShowsThePressureLossHelp() {
        QFETCH(QString, window);
        Ui ui;
        // F1 needs the help data and a loaded startup file to find its help file.
        ui.t.installData();
        ui.installHelp();
        QVERIFY(LoadStartup(ui.s));
        QWidget* w = ui.windows.open(window);
        QVERIFY(activate(w));
        // F1 goes to whichever control has the focus. Both windows answer with the pressure-loss
        // help file and open the help window.
        QTest::keyClick(w->focusWidget(), Qt::Key_F1);
        QCOMPARE(ui.s.HlpFile, ui.t.path(QStringLiteral("3_Druckverlust.hlp")));
        QVERIFY(ui.windows.find(windowName::frmHlp));
    }

    void upShowsTheOverview() {
        Ui ui;
        sections(ui.s, 1, 2);
        auto* w = openEditor(ui, 1);
        QVERIFY(w);
        // The up button opens the strang overview.
        click(w, "cmdVerz");
        QVERIFY(ui.windows.find(windowName::frmStraenge));
        QVERIFY(ui.windows.find(windowName::frmStrang)); // stays open beside it
    }

    // A side strang without sections collects several errors: the line shows all of them.
    void theMessageLineShowsItsWholeText() {
        // Strang 2 has a name and a reference to strang 1, but no sections.
        Ui ui;
        sections(ui.s, 1, 2);
        ui.s.project.strang[2].Rbez = QStringLiteral("Neu");
        ui.s.project.strang[2].Stref = 1;
        auto* w = openEditor(ui, 2);
        QVERIFY(w);
        QLabel* meld = label(w, "lblMeld");
        QVERIFY(meld->text().contains(QStringLiteral("Anfangs- und Endpunkt aktueller Strang")));
        // The height the label wants for its width must fit in its actual height, so no wrapped
        // line is cut off.
        QVERIFY2(meld->heightForWidth(meld->width()) <= meld->height(), qPrintable(meld->text()));
    }
};

// Creates the application object and runs every test slot of TestStrang.
QTEST_MAIN(TestStrang)
#include "test_strang.moc"
