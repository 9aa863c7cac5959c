// The strang overview: its list, insert, copy and delete with the references following the
// strangs, their questions and refusals, opening a strang, and the return to the main window.

#include "calc/netbuilder.h"
#include "forms/frmselect.h"
#include "forms/frmstraenge.h"
#include "forms/frmstrang.h"
#include "ui/fonts.h"
#include "ui/windownames.h"
#include "uitest.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Five strangs: 1 Nord (main), 2 Ost and 3 Süd (side strangs of 1), 4 West (of 5),
// 5 Mitte (of 3).
void fiveStrangs(Session& s) {
    s.Ptitel = kProgramTitle;
    NetBuilder b(s);
    const char* names[] = {"Nord", "Ost", "Süd", "West", "Mitte"};
    // The references are chosen so that renumbering is tested in both directions: Ost and Süd
    // point back to strang 1, Mitte points back to Süd, and West points forward to Mitte, a strang
    // with a higher number than its own.
    const int refs[] = {0, 1, 1, 5, 3};
    for (int i = 1; i <= 5; ++i) {
        // Each strang starts at point A<i> and gets two pipes ending at B<i> and C<i>, each with
        // 500; the tests later find the start point in sec[0].Pte, so copy 4 starts at "A4" and
        // ends at "C4".
        b.strang(i, QString::fromUtf8(names[i - 1]), refs[i - 1], QStringLiteral("A%1").arg(i));
        b.pipe(i, 1, QStringLiteral("B%1").arg(i), 500);
        b.pipe(i, 2, QStringLiteral("C%1").arg(i), 500);
    }
}

// Name, reference and sections of every strang: what insert, copy and delete may change.
QString structure(const Project& p) {
    // Builds one text line per strang for all kStrangs, free ones included, so comparing two
    // snapshots shows any change to a name, reference, section count, section name or end point
    // anywhere; for example Nord with no sections filled beyond two starts "1:Nord>0#2|".
    QString out;
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        out += QStringLiteral("%1:%2>%3#%4").arg(i).arg(st.Rbez).arg(st.Stref).arg(st.Nts);
        // Section index 0 is included and the loop runs up to kSections inclusive, so leftovers in
        // sections that Nts does not count still change the snapshot.
        for (int j = 0; j <= kSections; ++j) out += u'|' + st.sec[j].Tsbez + u'@' + st.sec[j].Pte;
        out += u'\n';
    }
    return out;
}

QListWidget* list(QWidget* w) {
    // The helpers below count list lines from 1, as the strang numbers do; shown[i - 1] is the
    // line of strang i.
    return w->findChild<QListWidget*>(QStringLiteral("lstRaeume"));
}

FrmStraenge* openOverview(Ui& ui) {
    // Returns null when the window opens but cannot be activated, so a single QVERIFY(w) in each
    // test covers both steps.
    auto* w = ui.windows.openAs<FrmStraenge>(windowName::frmStraenge);
    if (w && !activate(w)) return nullptr;
    return w;
}

// The blank line of a free strang: its number, three blanks and 35 blanks for the name.
QString freeLine(int i) {
    // The number is right-aligned in three places and followed by 38 blanks, so every free line is
    // exactly 41 characters long; freeLine(4) is "  4" and then the blanks. Lines of strangs in
    // use are longer, as the check on line sizes below relies on.
    return QStringLiteral("%1").arg(i, 3) + QString(38, u' ');
}

} // namespace

class TestStraenge : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        // The German default locale is what makes the list show "20,0" and the copy dialog read
        // "3,5" as the rows below expect; this test class sets it once and never restores it.
        installFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void listShowsStrangsUpToTheFirstFreeOne_data() {
        QTest::addColumn<QList<int>>("inUse");
        QTest::addColumn<QList<int>>("freeLines");
        QTest::newRow("none in use") << QList<int>{} << QList<int>{1};
        QTest::newRow("1, 2 and 5") << QList<int>{1, 2, 5} << QList<int>{3, 4, 6};
        // Every strang is in use here, so there is no free line after the last one and no blank
        // line at all.
        QTest::newRow("all 120") << [] {
            QList<int> all;
            for (int i = 1; i <= kStrangs; ++i) all << i;
            return all;
        }() << QList<int>{};
    }
    void listShowsStrangsUpToTheFirstFreeOne() {
        QFETCH(QList<int>, inUse);
        QFETCH(QList<int>, freeLines);
        Ui ui;
        NetBuilder b(ui.s);
        for (int i : inUse) {
            b.strang(i, QStringLiteral("Strang %1").arg(i), 0, QStringLiteral("A"));
            b.pipe(i, 1, QStringLiteral("B"), 360);
        }
        auto* w = openOverview(ui);
        QVERIFY(w);
        const QStringList shown = lines(list(w));
        // The list stops at the first free strang after the last one in use, but never goes past
        // kStrangs; inUse.last() is the highest in use only because the rows list them in
        // ascending order.
        QCOMPARE(shown.size(), inUse.isEmpty() ? 1 : std::min(kStrangs, inUse.last() + 1));
        for (int i : freeLines) QCOMPARE(shown[i - 1], freeLine(i));
        for (int i : inUse) QVERIFY(shown[i - 1].size() > 41);
        // Opening the window selects no line, so the insert, copy and delete buttons would ask the
        // user to choose one first.
        QVERIFY(list(w)->selectedItems().isEmpty());
    }

    void lineColumnsCutNamesAndPointsAndFollowTheTimeUnit_data() {
        QTest::addColumn<int>("Tim");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("flow");
        // The expected flows are the builder's values divided by 1000: 0.1 per second gives
        // 0,00010 m3/s and 360 per hour gives 0,360 m3/h, and the unit in the header follows Tim.
        QTest::newRow("second") << 0 << "V'1[m3/s]"
                                << " 0,00010";
        QTest::newRow("hour") << 1 << "V'1[m3/h]"
                              << "   0,360";
    }
    void lineColumnsCutNamesAndPointsAndFollowTheTimeUnit() {
        QFETCH(int, Tim);
        QFETCH(QString, header);
        QFETCH(QString, flow);
        Ui ui;
        NetBuilder b(ui.s);
        ui.s.project.Tim = static_cast<qint16>(Tim);
        b.strang(1, QStringLiteral("Ein sehr langer Strangname, der nicht passt"), 0,
                 QStringLiteral("AAAA"));
        // The flow is chosen per time unit so that the value shown in the flow column is readable
        // in both rows.
        b.pipe(1, 1, QStringLiteral("BBBB"), Tim == 0 ? 0.1f : 360);
        b.pipe(1, 2, QStringLiteral("CCCC"), Tim == 0 ? 0.1f : 360);
        // The reference names a strang that is not in use, so the line still shows the number 7
        // but the strang is in error.
        b.strang(2, QStringLiteral("Seite"), 7, QStringLiteral("Anfang")); // no strang 7
        b.pipe(2, 1, QStringLiteral("Endpunkt"), 360);
        auto* w = openOverview(ui);
        QVERIFY(w);
        const QString line = lines(list(w))[0];
        // Fixed columns: 0–5 hold the number, 6–40 the name cut to 35 characters, 41–47 the
        // reference, 48–56 start and end point, 57–65 a value with the regional comma, and 77–84
        // the flow.
        QCOMPARE(line.left(6), QStringLiteral("  1   "));
        QCOMPARE(line.mid(6, 35), QStringLiteral("Ein sehr langer Strangname, der nic"));
        QCOMPARE(line.mid(41, 7), QStringLiteral("       ")); // no reference, four blanks
        // Each point keeps only its first four characters, joined by a hyphen, which gives
        // "Anfa-Endp" for Anfang and Endpunkt below.
        QCOMPARE(line.mid(48, 9), QStringLiteral("AAAA-CCCC"));
        QCOMPARE(line.mid(57, 9), QStringLiteral("     20,0")); // regional decimal sign
        QCOMPARE(line.mid(77, 8), flow);
        QCOMPARE(line.size(), 95); // calculated without error: no mark
        const QString side = lines(list(w))[1];
        QCOMPARE(side.mid(41, 3), QStringLiteral("  7"));
        QCOMPARE(side.mid(48, 9), QStringLiteral("Anfa-Endp"));
        QVERIFY(side.endsWith(QStringLiteral("   -"))); // in error
        auto* tabko = w->findChild<QLabel*>(QStringLiteral("lblTabko"));
        QVERIFY(tabko->text().contains(header));
        // The columns line up only with a font whose characters all advance evenly, and the header
        // label uses the same font, so its column names stand above the right columns.
        QVERIFY(hasEvenAdvance(list(w)->font()));
        QCOMPARE(tabko->font(), list(w)->font());
        // The title is centred with six blanks on each side.
        QCOMPARE(w->windowTitle(), QStringLiteral("      Uebersicht      "));
    }

    void networkMessageLineIsRedOnError() {
        Ui ui;
        fiveStrangs(ui.s);
        // A zero Rho0 alone makes the whole network fail; the message line then ends with the kv
        // standard finding and turns red.
        ui.s.project.Rho0 = 0;
        auto* w = openOverview(ui);
        QVERIFY(w);
        auto* meld = w->findChild<QLabel*>(QStringLiteral("lblMeld"));
        QVERIFY(meld->text().endsWith(QStringLiteral(" kv-Standard inkorrekt.  ")));
        QCOMPARE(meld->palette().color(QPalette::Window), QColor(255, 0, 0));
    }

    // A strang in error turns the line red; the line names the first finding, and a double
    // click on that strang opens it.
    void aFailedNetworkNamesItsFirstCause() {
        Ui ui;
        NetBuilder b(ui.s);
        b.strang(1, QStringLiteral("Nord"), 0, QStringLiteral("A"));
        b.pipe(1, 1, QStringLiteral("B"), 500);
        b.pipe(1, 2, QStringLiteral("C"), 500);
        // Both strangs are main strangs here, so the diameter of zero in strang 2 is the only
        // fault, and it is reported by strang and section number.
        b.strang(2, QStringLiteral("Ost"), 0, QStringLiteral("D"));
        b.pipe(2, 1, QStringLiteral("E"), 100);
        b.pipe(2, 2, QStringLiteral("F"), 100, 0); // no diameter
        auto* w = openOverview(ui);
        QVERIFY(w);
        QVERIFY(!ui.s.project.slot(0, 0).Ok);
        auto* meld = w->findChild<QLabel*>(QStringLiteral("lblMeld"));
        QCOMPARE(meld->palette().color(QPalette::Window), QColor(255, 0, 0));
        const QString cause =
            QStringLiteral("Strang 2, Teilstrecke 2: unzulässiger hydraulischer Durchmesser");
        // The label adds a leading blank before the cause; the tooltip holds the same cause
        // without it.
        QCOMPARE(meld->text(), u' ' + cause);
        QCOMPARE(meld->toolTip(), cause);
        doubleClick(list(w), 2);
        auto* strang = ui.windows.findAs<FrmStrang>(windowName::frmStrang);
        QVERIFY(strang);
        // Sb is set to the number of the strang that was double-clicked, and the strang editor
        // shows that strang.
        QCOMPARE(ui.s.Sb, qint16(2));
    }

    void insertMovesStrangsAndReferencesFollowThem() {
        Ui ui;
        fiveStrangs(ui.s);
        auto* w = openOverview(ui);
        QVERIFY(w);
        select(list(w), 2);
        list(w)->setFocus();
        QTest::keyClick(list(w), Qt::Key_Insert);
        const Project& p = ui.s.project;
        QVERIFY(!p.strang[2].inUse());
        QCOMPARE(p.strang[2].Nts, qint16(0));
        QCOMPARE(p.strang[3].Rbez, QStringLiteral("Ost"));
        QCOMPARE(p.strang[3].sec[2].Pte, QStringLiteral("C2"));
        QCOMPARE(p.strang[3].Stref, qint16(1));
        QCOMPARE(p.strang[5].Rbez, QStringLiteral("West"));
        QCOMPARE(p.strang[5].Stref, qint16(6)); // Mitte moved from 5 to 6
        QCOMPARE(p.strang[6].Stref, qint16(4)); // Süd moved from 3 to 4
        QCOMPARE(lines(list(w)).size(), 7);
        QCOMPARE(lines(list(w))[1], freeLine(2));
        QVERIFY(list(w)->selectedItems().isEmpty());
        QVERIFY(ui.s.Changed); // renumbered strangs must not be lost unasked
        // Inserting asks no question and shows no message.
        QVERIFY(ui.dialogs.shown.isEmpty());
    }

    // The reference is the strang itself, not whichever strang first bears its name.
    void referencesFollowTheStrangNotItsName_data() {
        QTest::addColumn<QString>("earlierName");
        QTest::addColumn<QString>("referenceName");
        QTest::newRow("an earlier strang of the same name") << "HK"
                                                            << "HK";
        QTest::newRow("an unnamed reference strang") << "HK"
                                                     << "";
    }
    void referencesFollowTheStrangNotItsName() {
        QFETCH(QString, earlierName);
        QFETCH(QString, referenceName);
        Ui ui;
        NetBuilder b(ui.s);
        b.strang(1, QStringLiteral("Kessel"), 0, QStringLiteral("K"));
        b.pipe(1, 1, QStringLiteral("L"), 500);
        // Strang 2 comes before the real reference strang and may have the same name. A lookup by
        // name would land on strang 2, or find nothing when the reference strang has no name.
        b.strang(2, earlierName, 1, QStringLiteral("K"));
        b.pipe(2, 1, QStringLiteral("L"), 100);
        b.strang(3, referenceName, 1, QStringLiteral("K"));
        b.pipe(3, 1, QStringLiteral("M"), 100);
        b.strang(4, QStringLiteral("Bad"), 3, QStringLiteral("K"));
        b.pipe(4, 1, QStringLiteral("M"), 50);
        auto* w = openOverview(ui);
        QVERIFY(w);
        select(list(w), 2);
        click(w, "cmdInsert");
        QCOMPARE(ui.s.project.strang[5].Rbez, QStringLiteral("Bad"));
        // Bad moved from 4 to 5, and its reference moved from 3 to 4 together with its reference
        // strang, not to strang 2, the earlier one with the same name.
        QCOMPARE(ui.s.project.strang[5].Stref, qint16(4));
        select(list(w), 2); // the new free strang: removed without a question
        click(w, "cmdDelete");
        QVERIFY(ui.dialogs.shown.isEmpty());
        // Deleting the free strang moves every strang back down, and Bad again refers to strang 3.
        QCOMPARE(ui.s.project.strang[4].Stref, qint16(3));
    }

    void theListStaysWhereTheUserWasWorking() {
        Ui ui;
        NetBuilder b(ui.s);
        // One hundred strangs without sections are enough to make the list scroll.
        for (int i = 1; i <= 100; ++i) b.strang(i, QStringLiteral("S%1").arg(i), 0, "A");
        auto* w = openOverview(ui);
        QVERIFY(w);
        QScrollBar* bar = list(w)->verticalScrollBar();
        bar->setValue(bar->maximum());
        const int place = bar->value();
        QVERIFY(place > 0);
        select(list(w), 95);
        click(w, "cmdInsert");
        QCOMPARE(ui.s.project.strang[96].Rbez, QStringLiteral("S95"));
        // After the refill the scroll bar stays at the same value, so the list does not jump back
        // to the top.
        QCOMPARE(bar->value(), place);
    }

    void insertIsRefusedWhileStrang120IsInUse() {
        Ui ui;
        fiveStrangs(ui.s);
        // A name alone is enough for strang 120 to count as in use; since inserting would push it
        // past the end, the insert is refused.
        ui.s.project.strang[kStrangs].Rbez = QStringLiteral("Letzter");
        auto* w = openOverview(ui);
        QVERIFY(w);
        const QString before = structure(ui.s.project);
        select(list(w), 2);
        click(w, "cmdInsert");
        QCOMPARE(ui.dialogs.titles(QStringLiteral("message")),
                 QStringList{QStringLiteral("Strang einfügen")});
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Einfügen nicht möglich, Strang 120 ist belegt")});
        // The refusal is only a message: the snapshot and the Changed flag prove that no strang
        // moved.
        QCOMPARE(structure(ui.s.project), before);
        QVERIFY(!ui.s.Changed);
    }

    void insertEmptiesWhatAFreeStrang120StillHeld() {
        Ui ui;
        fiveStrangs(ui.s);
        Strang& last = ui.s.project.strang[kStrangs];
        last.sec[4].Tsbez = QStringLiteral("Rest"); // not in use: no name, no first section
        auto* w = openOverview(ui);
        QVERIFY(w);
        select(list(w), 1);
        click(w, "cmdInsert");
        QVERIFY(ui.s.project.strang[kStrangs].sec[4].Tsbez.isEmpty());
    }

    void deleteMovesStrangsDownAndDropsReferencesToIt() {
        Ui ui;
        fiveStrangs(ui.s);
        auto* w = openOverview(ui);
        QVERIFY(w);
        const QString before = structure(ui.s.project);
        select(list(w), 3);
        list(w)->setFocus();
        // The queued answer No is used by the question that the Delete key raises; after it, the
        // project is exactly as before.
        ui.dialogs.answers << false; // No: nothing happens
        QTest::keyClick(list(w), Qt::Key_Delete);
        QCOMPARE(structure(ui.s.project), before);
        QCOMPARE(ui.dialogs.texts(QStringLiteral("ask")),
                 QStringList{QStringLiteral("Wollen Sie Strang 3 wirklich löschen?")});
        QCOMPARE(ui.dialogs.shown[0].title, QStringLiteral("Strang löschen"));
        QVERIFY(!ui.s.Changed);

        ui.dialogs.answers << true;
        select(list(w), 3);
        click(w, "cmdDelete");
        const Project& p = ui.s.project;
        QCOMPARE(p.strang[3].Rbez, QStringLiteral("West"));
        // The strangs above the deleted strang 3 move down one place. A reference to a moved
        // strang is renumbered, a reference to the deleted strang becomes 0, and Ost keeps its
        // reference to strang 1.
        QCOMPARE(p.strang[3].Stref, qint16(4)); // Mitte moved from 5 to 4
        QCOMPARE(p.strang[4].Rbez, QStringLiteral("Mitte"));
        QCOMPARE(p.strang[4].Stref, qint16(0)); // its reference is gone
        QCOMPARE(p.strang[2].Stref, qint16(1));
        QVERIFY(!p.strang[5].inUse());
        QCOMPARE(p.strang[5].Nts, qint16(0));
        QCOMPARE(lines(list(w)).size(), 5);
        QVERIFY(ui.s.Changed);
    }

    void deletingWithAll120InUseLeavesStrang120Empty() {
        Ui ui;
        NetBuilder b(ui.s);
        // Every strang has a name and none has sections, so all 120 are in use before the delete.
        for (int i = 1; i <= kStrangs; ++i) b.strang(i, QStringLiteral("S%1").arg(i), 0, "A");
        auto* w = openOverview(ui);
        QVERIFY(w);
        ui.dialogs.answers << true;
        select(list(w), 1);
        click(w, "cmdDelete");
        QCOMPARE(ui.s.project.strang[119].Rbez, QStringLiteral("S120"));
        QVERIFY(!ui.s.project.strang[kStrangs].inUse());
        // Deleting a strang when all 120 are in use frees strang 120, so the list again ends with
        // one free line, 120 lines in all.
        QCOMPARE(lines(list(w)).size(), kStrangs); // 119 strangs and the free one
    }

    void copyGivesAFreeStrangTheSameInputs() {
        Ui ui;
        fiveStrangs(ui.s);
        // A leftover section name in the target strang, which is not in use because it has no name
        // and no first section.
        ui.s.project.strang[9].sec[3].Tsbez = QStringLiteral("Rest"); // left in a free strang
        auto* w = openOverview(ui);
        QVERIFY(w);
        // The answer is queued before the click and is returned by the input dialog that cmdCopy
        // opens.
        ui.dialogs.inputs << QStringLiteral("9");
        select(list(w), 4);
        click(w, "cmdCopy");
        QCOMPARE(ui.dialogs.titles(QStringLiteral("input")),
                 QStringList{QStringLiteral("Strang kopieren")});
        QCOMPARE(ui.dialogs.texts(QStringLiteral("input")),
                 QStringList{QStringLiteral("Strang 4 kopieren auf Strang-Nr.:")});
        const Strang& copy = ui.s.project.strang[9];
        QCOMPARE(copy.Rbez, QStringLiteral("West"));
        // The copy keeps West's reference to strang 5 as a number; it is not changed to point at
        // the copy.
        QCOMPARE(copy.Stref, qint16(5));
        QCOMPARE(copy.Nts, qint16(2));
        QCOMPARE(copy.sec[0].Pte, QStringLiteral("A4"));
        QCOMPARE(copy.sec[2].Pte, QStringLiteral("C4"));
        QCOMPARE(copy.sec[2].Mpin, 500.0f);
        QVERIFY(copy.sec[3].Tsbez.isEmpty()); // nothing of the old content joins the copy
        QVERIFY(copy.sec[2].Mp > 0);          // calculated afterwards
        QCOMPARE(lines(list(w)).size(), 10);
        QVERIFY(ui.s.Changed);
    }

    void copyRefusesImpossibleTargetsAndChangesNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("refusal");
        // Anything that does not give a number from 1 to 120 other than the source strang 4 is
        // impossible, including values too large for 16 bits or for any integer, and text that is
        // not a number.
        const QString impossible = QStringLiteral("Unmögliche Wahl der neuen Strang-Nr.");
        QTest::newRow("0") << "0" << false << impossible;
        QTest::newRow("the source itself") << "4" << false << impossible;
        QTest::newRow("121") << "121" << false << impossible;
        QTest::newRow("negative") << "-3" << false << impossible;
        QTest::newRow("beyond 16 bits") << "70000" << false << impossible;
        QTest::newRow("beyond any integer") << "1e30" << false << impossible;
        QTest::newRow("letters") << "zehn" << false << impossible;
        // The two decimal rows are refused for different reasons: "4.5" ends up as strang 4, the
        // source, and "3,5" ends up as strang 3, a strang in use.
        QTest::newRow("half to even: 4.5 is 4") << "4.5" << false << impossible;
        const QString used = QStringLiteral("Dieser Strang besteht bereits.");
        QTest::newRow("a strang in use") << "2" << false << used;
        QTest::newRow("regional decimal: 3,5 is strang 3") << "3,5" << false << used;
        // An empty answer and a cancelled dialog show no message at all, and they leave the
        // project unchanged, as all the other rows do.
        QTest::newRow("empty answer") << "" << false << QString();
        QTest::newRow("cancelled") << "" << true << QString();
    }
    void copyRefusesImpossibleTargetsAndChangesNothing() {
        QFETCH(QString, answer);
        QFETCH(bool, cancelled);
        QFETCH(QString, refusal);
        Ui ui;
        fiveStrangs(ui.s);
        auto* w = openOverview(ui);
        QVERIFY(w);
        const QString before = structure(ui.s.project);
        // An empty optional stands for the user cancelling the input dialog.
        ui.dialogs.inputs << (cancelled ? std::optional<QString>() : answer);
        select(list(w), 4);
        click(w, "cmdCopy");
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")),
                 refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // If any message appears, it must have the copy title.
        for (const QString& title : ui.dialogs.titles(QStringLiteral("message")))
            QCOMPARE(title, QStringLiteral("Strang kopieren"));
        QCOMPARE(structure(ui.s.project), before);
        QVERIFY(!ui.s.Changed);
    }

    void commandsWithoutASelectedLineAsk_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("insert") << "cmdInsert"
                                << "Strang einfügen"
                                << "Markieren Sie den Strang, vor welchem der neue Strang "
                                   "eingefügt werden soll";
        QTest::newRow("copy") << "cmdCopy"
                              << "Strang kopieren"
                              << "Markieren Sie den zu kopierenden Strang!";
        QTest::newRow("delete") << "cmdDelete"
                                << "Strang löschen"
                                << "Markieren Sie den zu löschenden Strang!";
    }
    void commandsWithoutASelectedLineAsk() {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Ui ui;
        fiveStrangs(ui.s);
        auto* w = openOverview(ui);
        QVERIFY(w);
        const QString before = structure(ui.s.project);
        // The helper takes the button's object name as a C string.
        click(w, button.toLatin1().constData());
        QCOMPARE(ui.dialogs.titles(QStringLiteral("message")), QStringList{title});
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")), QStringList{text});
        QCOMPARE(ui.dialogs.unanswered, 0);
        // Without a selected line, each command shows only its message and changes no strang.
        QCOMPARE(structure(ui.s.project), before);
    }

    void doubleClickOpensTheStrangEditor() {
        Ui ui;
        fiveStrangs(ui.s);
        auto* w = openOverview(ui);
        QVERIFY(w);
        doubleClick(list(w), 3);
        QCOMPARE(ui.s.Sb, qint16(3));
        auto* editor = ui.windows.findAs<FrmStrang>(windowName::frmStrang);
        QVERIFY(editor);
        QVERIFY(activate(editor));
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("txtRbez"))->text(),
                 QString::fromUtf8("Süd"));
        // The free line after the last strang begins a new one.
        QVERIFY(activate(w));
        doubleClick(list(w), 6);
        QCOMPARE(ui.s.Sb, qint16(6));
        QVERIFY(activate(editor));
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("txtR"))->text(),
                 QStringLiteral(" 6"));
        QVERIFY(editor->findChild<QLineEdit*>(QStringLiteral("txtRbez"))->text().isEmpty());
    }

    void returningToTheMainWindowRefreshesItsSummary() {
        Ui ui;
        ui.t.installData();
        // The main window exists before any strang does, so its summary label starts out as
        // "unvollständig".
        const auto main = startMainWindow(ui.windows, QString());
        QVERIFY(main);
        fiveStrangs(ui.s);
        for (int i = 2; i <= 5; ++i) ui.s.project.strang[i].Stref = 0; // all sound main strangs
        auto* berech = main->findChild<QLabel*>(QStringLiteral("lblBerech"));
        QCOMPARE(berech->text(), QStringLiteral("unvollständig"));
        auto* w = openOverview(ui);
        QVERIFY(w);
        // Opening the overview calculates the network; only when the main window is activated
        // again does its label show the new result.
        QVERIFY(ui.s.project.slot(0, 0).Ok);
        QVERIFY(activate(main.get()));
        QCOMPARE(berech->text(), QStringLiteral("OK"));
    }

    void closingTheOthersClosesBothLevelsAndKeepsTheirPlaces() {
        Ui ui;
        fiveStrangs(ui.s);
        auto* w = openOverview(ui);
        QVERIFY(w);
        doubleClick(list(w), 2);
        auto* editor = ui.windows.findAs<FrmStrang>(windowName::frmStrang);
        QVERIFY(editor);
        // The overview is moved and made 420 pixels tall before closing; the editor is moved too.
        w->move(30, 40);
        w->resize(w->width(), 420);
        editor->move(200, 100);
        ui.windows.closeOthers();
        QVERIFY(!ui.windows.find(windowName::frmStraenge));
        QVERIFY(!ui.windows.find(windowName::frmStrang));
        // Closing saves the overview's place and size under its window name, and reopening it uses
        // that rectangle.
        QCOMPARE(ui.s.positions.value(windowName::frmStraenge), QRect(30, 40, w->width(), 420));
        auto* again = openOverview(ui);
        QVERIFY(again);
        QCOMPARE(again->pos(), QPoint(30, 40));
        QCOMPARE(again->height(), 420);
        // The list follows the height; the buttons keep their distance to the bottom.
        auto* insert = again->findChild<QPushButton*>(QStringLiteral("cmdInsert"));
        // The buttons stay 98 pixels above the bottom edge, and the list ends 6 pixels above them,
        // so the list takes all the extra height.
        QCOMPARE(again->height() - insert->y(), 98);
        QCOMPARE(list(again)->y() + list(again)->height() + 6, insert->y());
    }

    // After a refill nothing is selected, and nothing looks selected either: the line
    // Qt makes current looks like the others.
    void noLineLooksChosenAfterARefill() {
        Ui ui;
        fiveStrangs(ui.s);
        FrmStraenge* w = openOverview(ui);
        QVERIFY(w);
        QListWidget* l = list(w);
        // ListStraenge refills the list directly, as happens after insert, copy and delete.
        w->ListStraenge();
        // The list gets the keyboard after the refill, as on activation: Qt makes its first
        // line current then.
        focusTo(w->findChild<QPushButton*>(QStringLiteral("cmdInsert")));
        focusTo(l);
        QCOMPARE(l->currentRow(), 0);
        QVERIFY(l->selectedItems().isEmpty());
        const QImage img = l->viewport()->grab().toImage();
        // The right end of each line, frame included, where every line is blank.
        const auto end = [l](const QImage& image, int row) {
            const QRect r = l->visualItemRect(l->item(row));
            // The image's pixels follow the screen's scale.
            const qreal k = image.devicePixelRatio();
            // The 9 pixels wide strip ends at the rectangle's right edge and covers the line's
            // full height; where these pixels are blank, only the look of current or selected
            // lines can differ.
            return image.copy(
                QRect(int((r.right() - 8) * k), int(r.top() * k), int(9 * k), int(r.height() * k)));
        };
        QCOMPARE(end(img, 0), end(img, 1));
        QCOMPARE(end(img, 0), end(img, 2));
        // A line chosen by the user does look chosen.
        select(list(w), 2);
        QVERIFY(end(l->viewport()->grab().toImage(), 1) != end(img, 1));
    }
};

QTEST_MAIN(TestStraenge)
#include "test_straenge.moc"
