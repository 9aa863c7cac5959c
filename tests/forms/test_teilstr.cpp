// The section editor: typing and leaving the boxes, the display and its defaults, the
// visibility tables, the change detection, the choice lists, the zeta texts, insertion,
// the steps between sections and strangs and the hand-over from the strang editor.

#include "files/numtext.h"
#include "forms/frmmulti.h"
#include "forms/frmteilstr.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/windownames.h"
#include "uitest.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Point names of four characters at most, unique in the project.
QString point(int s, int j) {
    // Counts s*51 + j in base 36. Since j runs from 0 to 50, each pair (s, j) gives its own
    // number, and 120*51 + 50 = 6170 stays below 36^3 = 46656. Examples: point(1, 1) = 52 = "1G",
    // and point(3, 3) = 156 = "4C".
    return QString::number(s * 51 + j, 36).toUpper();
}

// Fills a strang with count identical pipe sections: flow 500, one path, diameter 0.028, length 10
// and roughness 0.05. Slot 0 gets only the start point, and Nts is set last to the count.
void addStrang(Project& p, int s, int count) {
    Strang& st = p.strang[s];
    st.Rbez = QStringLiteral("Strang %1").arg(s);
    st.sec[0].Pte = point(s, 0);
    for (int j = 1; j <= count; ++j) {
        Section& x = st.sec[j];
        x.Tsbez = QStringLiteral("T%1").arg(j);
        x.Pte = point(s, j);
        x.Mpin = 500;
        x.Par = 1;
        x.Dia = 0.028f;
        x.Lang = 10;
        x.Ks = 0.05f;
    }
    st.Nts = qint16(count);
}

// Water with flows per hour; strangs of 5, 12 and 3 sections and strang 120 of 2.
void fillProject(Session& s, qint16 tim = 1) {
    s.Ptitel = kProgramTitle;
    // handOverFromTheStrangEditor finds this text at the end of the editor's title.
    s.Obco = QStringLiteral("Anlage");
    Project& p = s.project;
    // An Rhof of 1000 makes a mass flow of 500 a volume flow of 0.5, as flowBoxesEnableEachOther
    // and emptyingTheFlowSwitchesToTheOtherInput expect.
    p.Rhof = 1000;
    p.Etaf = 0.001f;
    p.Kvnr = 1;
    p.Rho0 = 1000;
    p.Dp0 = 100000;
    // KsVor is the roughness that a new section, or one with roughness 0, takes: 0.045, where
    // addStrang's sections have 0.05.
    p.KsVor = 0.045f;
    p.Tim = tim;
    p.TimTxt = tim ? QStringLiteral("h") : QStringLiteral("s");
    // Strangs 4 to 119 stay empty; strang 120 is the last one the strang steps reach.
    addStrang(p, 1, 5);
    addStrang(p, 2, 12);
    addStrang(p, 3, 3);
    addStrang(p, 120, 2);
    // Valve slot 2, with kvs 2.52, is what row 2 of the valve list picks; its name shows in
    // lblVfab.
    p.valve[2].Vfab = QStringLiteral("Strangregulierventil DN 15");
    p.valve[2].Vkvs = 2.52f;
    p.valve[2].Vrho0 = 1000;
    p.valve[2].Vdp0 = 100000;
    p.valve[2].preset[0] = {0.1f, QStringLiteral("0,5")};
    p.valve[2].preset[1] = {2.52f, QStringLiteral("4")};

    // Table lines are a name padded to 40 characters and a value. Row 0 of the pipe list picks
    // this line, whose 28.5 arrives as a diameter of 0.0285. Row 0 of the zeta list picks the 2.00
    // line below.
    s.tables.RohrHlp[4] =
        QStringLiteral("Kupferrohr 35x1,5").leftJustified(40) + QStringLiteral("    28.5");
    s.tables.ZetaHlp[4] = QStringLiteral("Winkel 90° Gewinde DN 10-20").leftJustified(40) +
                          QStringLiteral("    2.00");
    s.tables.ZetaHlp[5] =
        QStringLiteral("Bogen 90° gebogen DN 15-20").leftJustified(40) + QStringLiteral("    1.50");
    // Row 1 of the roughness list picks this copper line, 0.0015.
    s.tables.rough[1] = {QStringLiteral("Stahlrohr"), 0.045f};
    s.tables.rough[2] = {QStringLiteral("Kupfer, gezogen"), 0.0015f};
    // Marked as calculated, so the tests can see an edit clear it.
    p.slot(0, 0).Ok = true;
}

// The editor reads Sb and NbPick from the session as it opens. NbPick is the section handed over,
// and opening sets it back to 0.
FrmTeilstr* openEditor(Ui& ui, qint16 sb, qint16 nbPick) {
    ui.s.Sb = sb;
    ui.s.NbPick = nbPick;
    auto* w = ui.windows.openAs<FrmTeilstr>(windowName::frmTeilstr);
    // A window that cannot be activated gives null for the tests' QVERIFY.
    if (w && !activate(w)) return nullptr;
    return w;
}

// Leaves the box for the section's remark, which does not recalculate.
void leave(QWidget* w) {
    focusTo(box(w, QStringLiteral("txtTsbem")));
}

// F2 in the box; the choice list then chooses line `row`, or is cancelled for -1.
void pressF2(Box* b, int row, QString* keyword = nullptr) {
    focusTo(b);
    // The list runs modally, so its handling is queued before the key that opens it. The list's
    // caption is kept as its keyword.
    whenModal([row, keyword](QWidget* m) {
        if (keyword) *keyword = m->windowTitle();
        auto* l = m->findChild<QListWidget*>(QStringLiteral("lstKlima"));
        if (row < 0) {
            QTest::keyClick(l, Qt::Key_Escape);
            return;
        }
        l->setCurrentRow(row);
        m->findChild<QPushButton*>(QStringLiteral("cmdWahl"))->click();
    });
    // F2 opens the choice list of the focused box, and the queued handler answers it.
    QTest::keyClick(b, Qt::Key_F2);
    // The editor has the keyboard again, in the same box.
    QVERIFY(QTest::qWaitForWindowActive(b->window()));
    QVERIFY(b->hasFocus());
}

// Reads the member that a data row names. An unknown name gives -999, which no stored value
// equals.
float field(const Section& x, const QString& name) {
    if (name == u"Lang") return x.Lang;
    if (name == u"Mpin") return x.Mpin;
    if (name == u"Ks") return x.Ks;
    if (name == u"Dia") return x.Dia;
    if (name == u"Zeta0") return x.zeta[0].Zeta;
    if (name == u"Kvin") return x.Kvin;
    if (name == u"Par") return x.Par;
    if (name == u"Anz1") return x.zeta[1].Anz;
    if (name == u"VEnr") return x.VEnr;
    return -999;
}

// Swallows the news that the focus is about to go, as a window system may bring it late.
class LateFocusNews : public QObject {
  protected:
    // Returning true drops every FocusAboutToChange event before the box sees it; all other events
    // pass on.
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::FocusAboutToChange;
    }
};

bool visible(QWidget* w, const QString& name) {
    // isVisible needs the control and all its parents to be shown, so a control on a hidden panel
    // counts as hidden.
    QWidget* c = w->findChild<QWidget*>(name);
    return c && c->isVisible();
}

} // namespace

// Qt Test runs each private slot as a test case. A slot ending in _data supplies the rows that its
// namesake reads with QFETCH, and the namesake runs once per row.
class TestTeilstr : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        // The German locale gives the decimal comma in the expected box texts, such as "0,028".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void typingStoresAtOnce_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("decimal comma") << "txtLang"
                                       << "Lang"
                                       << "1,5" << 1.5;
        QTest::newRow("decimal point") << "txtLang"
                                       << "Lang"
                                       << "8.5" << 8.5;
        // Keystrokes that cannot become a number are refused.
        QTest::newRow("letter after a number") << "txtLang"
                                               << "Lang"
                                               << "1,5x" << 1.5;
        QTest::newRow("unit typed along") << "txtLang"
                                          << "Lang"
                                          << "8m" << 8.0;
        // typeInto empties the box first, and an empty box stores 0.
        QTest::newRow("empty") << "txtLang"
                               << "Lang"
                               << "" << 0.0;
        // The minus key is refused for lengths, flows, diameters and counts, so "-8" stores 8;
        // zeta values take a minus.
        QTest::newRow("no minus for a length") << "txtLang"
                                               << "Lang"
                                               << "-8" << 8.0;
        QTest::newRow("no minus for a flow") << "txtMpin"
                                             << "Mpin"
                                             << "-300" << 300.0;
        QTest::newRow("no minus for a diameter") << "txtDia"
                                                 << "Dia"
                                                 << "-0,02" << 0.02;
        QTest::newRow("no minus for a count") << "txtAnz1"
                                              << "Anz1"
                                              << "-2" << 2.0;
        QTest::newRow("negative zeta") << "txtZeta0"
                                       << "Zeta0"
                                       << "-0,5" << -0.5;
        // A text on its way to a number stores nothing: the last number typed stands.
        QTest::newRow("lone decimal sign") << "txtMpin"
                                           << "Mpin"
                                           << "," << 0.0;
        QTest::newRow("open exponent") << "txtLang"
                                       << "Lang"
                                       << "2e" << 2.0;
        // Keystroke by keystroke: "1e3" stores 1000, then "1e39" exceeds the largest float, about
        // 3.4e38, so 1000 stands.
        QTest::newRow("beyond the float range") << "txtLang"
                                                << "Lang"
                                                << "1e39" << 1000.0;
        // An exponent with a sign and a capital E is read: "1E-05" stores 0.00001.
        QTest::newRow("exponent") << "txtKs"
                                  << "Ks"
                                  << "1E-05" << 1e-05;
        // Integer fields round: 2.7 gives 3, and a half goes to the even neighbour, so 2.5 gives
        // 2.
        QTest::newRow("integer rounded up") << "txtPar"
                                            << "Par"
                                            << "2.7" << 3.0;
        // In the limit row below, Par stores 5, 50, 500 and 5000 keystroke by keystroke; 50000
        // exceeds 32767, the qint16 limit, so 5000 stands.
        QTest::newRow("integer half to even") << "txtPar"
                                              << "Par"
                                              << "2.5" << 2.0;
        // Each keystroke stores: the last one past the limit leaves the value before it.
        QTest::newRow("integer past the limit") << "txtPar"
                                                << "Par"
                                                << "50000" << 5000.0;
        // Counts round too: "3,7" stores 4.
        QTest::newRow("integer with a comma") << "txtAnz1"
                                              << "Anz1"
                                              << "3,7" << 4.0;
        // Letters are refused from the first key, so the emptied box's 0 stands.
        QTest::newRow("integer from letters") << "txtVEnr"
                                              << "VEnr"
                                              << "abc" << 0.0;
    }
    void typingStoresAtOnce() {
        QFETCH(QString, boxName);
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Ui ui;
        fillProject(ui.s);
        ui.s.project.strang[1].sec[2].Sto = 1; // the valve number box is shown
        ui.s.project.strang[1].sec[2].VEnr = 5;
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        // A copy taken before typing, to show that only the named field moved.
        const Section before = ui.s.project.strang[1].sec[2];
        typeInto(box(w, boxName), typed);
        const Section& x = ui.s.project.strang[1].sec[2];
        QCOMPARE(field(x, fieldName), float(stored));
        // Nothing else moved: the other inputs are as they were.
        for (const char* other : {"Lang", "Mpin", "Ks", "Dia", "Zeta0", "Par", "Anz1"})
            if (fieldName != QLatin1String(other))
                QCOMPARE(field(x, QLatin1String(other)), field(before, QLatin1String(other)));
        // Leaving afterwards must leave the section's name in place.
        leave(w);
        QVERIFY(!ui.s.project.strang[1].sec[2].Tsbez.isEmpty());
    }

    void leavingRecalculatesShowsAndMarksTheChange() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        QVERIFY(!ui.s.Changed); // opening is no change
        const Section& x = ui.s.project.strang[1].sec[2];
        const float dpl = x.Dpl;
        // lblDpl shows Dpl rounded into eight places with no decimals.
        QCOMPARE(labelText(w, "lblDpl"), NumText(dpl, 8, 0));
        typeInto(box(w, QStringLiteral("txtLang")), QStringLiteral("20"));
        QCOMPARE(x.Lang, 20.f);
        QCOMPARE(x.Dpl, dpl); // typing does not calculate
        QVERIFY(!ui.s.Changed);
        // Leaving for another box recalculates: the friction loss becomes the gradient Rr times
        // the new length 20.
        focusTo(box(w, QStringLiteral("txtKs")));
        QCOMPARE(x.Dpl, x.Rr * 20.f);
        QCOMPARE(labelText(w, "lblDpl"), NumText(x.Dpl, 8, 0));
        QCOMPARE(labelText(w, "lblDp"), NumText(x.Dp, 8, 0));
        // The change is found on leaving, and it clears slot (0,0)'s Ok.
        QVERIFY(ui.s.Changed);
        QVERIFY(!ui.s.project.slot(0, 0).Ok);
        // The box keeps the text as typed.
        QCOMPARE(box(w, QStringLiteral("txtLang"))->text(), QStringLiteral("20"));
    }

    void anEditTakenBackIsNoChange() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        // 20 and then 10, the value on entry, are typed before leaving. Leaving finds the section
        // as it was, so no change is found.
        typeInto(box(w, QStringLiteral("txtLang")), QStringLiteral("20"));
        typeInto(box(w, QStringLiteral("txtLang")), QStringLiteral("10"));
        leave(w);
        QVERIFY(!ui.s.Changed);
        QVERIFY(ui.s.project.slot(0, 0).Ok);
    }

    void swappedSidesAreAChange() {
        // The same sum of values, but another section.
        Ui ui;
        fillProject(ui.s);
        Section& x = ui.s.project.strang[1].sec[2];
        // A rectangular section of 0.4 by 0.2; the typing swaps the two sides.
        x.RK = 1;
        x.A1 = 0.4f;
        x.A2 = 0.2f;
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        typeInto(box(w, QStringLiteral("txtA1")), QStringLiteral("0,2"));
        typeInto(box(w, QStringLiteral("txtA2")), QStringLiteral("0,4"));
        leave(w);
        QVERIFY(ui.s.Changed);
    }

    void messagesAndHighlights() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 1);
        QVERIFY(w);
        // The message line is shown even when empty, on the window's own background.
        auto* meld = w->findChild<QLabel*>(QStringLiteral("lblMeld"));
        QVERIFY(meld->isVisible());
        QCOMPARE(meld->text(), QString());
        QCOMPARE(meld->palette().color(QPalette::Window), w->palette().color(QPalette::Window));
        typeInto(box(w, QStringLiteral("txtDia")), QStringLiteral("0,005"));
        leave(w);
        auto* rr = w->findChild<QLabel*>(QStringLiteral("lblRr"));
        QVERIFY(rr->autoFillBackground()); // a gradient far above 120 Pa/m
        QCOMPARE(rr->palette().color(QPalette::Window), QColor(255, 192, 128));
        // No flow on the first section, whose strang slot has none to give either.
        ui.s.project.strang[1].sec[1].Mpin = 0;
        // Retyping the length is a change. Leaving then recalculates section 1 and finds its flow
        // of 0 not allowed.
        typeInto(box(w, QStringLiteral("txtLang")), QStringLiteral("10"));
        leave(w);
        QVERIFY(meld->isVisible());
        QCOMPARE(meld->text(), QStringLiteral(" unzulässiger Durchfluss  "));
        QCOMPARE(meld->palette().color(QPalette::Window), QColor(255, 0, 0));
        // The failed section is no longer Ok.
        QVERIFY(!ui.s.project.strang[1].sec[1].Ok);
        // A valid flow clears the line and its red shade.
        typeInto(box(w, QStringLiteral("txtMpin")), QStringLiteral("400"));
        leave(w);
        QCOMPARE(meld->text(), QString());
        QCOMPARE(meld->palette().color(QPalette::Window), w->palette().color(QPalette::Window));
    }

    void flowBoxesEnableEachOther() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 1);
        QVERIFY(w);
        Box* mp = box(w, QStringLiteral("txtMpin"));
        Box* vp = box(w, QStringLiteral("txtVpin"));
        QVERIFY(mp->isEnabled());
        QVERIFY(!vp->isEnabled()); // a mass flow is entered
        // With m' entered, the label pair shows the other flow: 500 kg/h at 1000 kg/m3 is 0,500
        // m3/h.
        QCOMPARE(labelText(w, "lbMpVp"), QStringLiteral("V' [m3/h]"));
        QCOMPARE(labelText(w, "lblMpVp"), NumText(0.5f, 8, 3));
        // Emptying m' and leaving switches the input to V', with the flow kept as 0,5.
        typeInto(mp, QString());
        leave(w); // the flow stays, entered as V' now
        QVERIFY(!mp->isEnabled());
        QVERIFY(vp->isEnabled());
        QCOMPARE(vp->text(), QStringLiteral("0,5"));
        // A V' of 0,25 m3/h shows as an m' of 250 kg/h.
        typeInto(vp, QStringLiteral("0,25"));
        leave(w);
        QVERIFY(!mp->isEnabled());
        QVERIFY(vp->isEnabled());
        QCOMPARE(labelText(w, "lbMpVp"), QStringLiteral("m' [kg/h]"));
        QCOMPARE(labelText(w, "lblMpVp"), NumText(250, 8, 0));
        // A V' of 0 switches back to m', which takes the last flow, 250.
        typeInto(vp, QStringLiteral("0"));
        leave(w); // and back to m', with the flow of 0,25 m3/h
        QVERIFY(mp->isEnabled());
        QVERIFY(!vp->isEnabled());
        QCOMPARE(mp->text(), QStringLiteral("250"));
    }

    void newSectionTakesItsDefaults() {
        Ui ui;
        fillProject(ui.s);
        Project& p = ui.s.project;
        // Section 3's flow of 0.5 becomes the default for a new section after it. Section 2's zero
        // Par and Ks are there to be filled with defaults when it is opened.
        p.strang[3].sec[3].Mpin = 0.5f;
        p.strang[3].sec[2].Par = 0;
        p.strang[3].sec[2].Ks = 0;
        FrmTeilstr* w = openEditor(ui, 3, 4); // past the last section
        QVERIFY(w);
        const Section& x = p.strang[3].sec[4];
        QCOMPARE(box(w, QStringLiteral("txtMpin"))->text(), QStringLiteral("0,5"));
        QCOMPARE(x.Mpin, 0.5f);
        QCOMPARE(x.Par, qint16(1));
        QCOMPARE(box(w, QStringLiteral("txtPar"))->text(), QStringLiteral("1"));
        // The roughness default is KsVor, 0.045, not section 3's 0.05.
        QCOMPARE(x.Ks, 0.045f);
        QCOMPARE(box(w, QStringLiteral("txtKs"))->text(), QStringLiteral("0,045"));
        // The start point is section 3's end point, point(3, 3), and cannot be edited here.
        QCOMPARE(box(w, QStringLiteral("txtPta"))->text(), point(3, 3));
        QVERIFY(box(w, QStringLiteral("txtPta"))->locked());
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 4"));
        // Filling in defaults is no change.
        QVERIFY(!ui.s.Changed);
        ui.s.NbPick = 2;
        w->close();
        w = openEditor(ui, 3, 2);
        // Opening section 2 replaces its Par of 0 with 1 and its Ks of 0 with KsVor.
        QCOMPARE(p.strang[3].sec[2].Par, qint16(1));
        QCOMPARE(p.strang[3].sec[2].Ks, 0.045f);
    }

    // A duct goes on as a duct: the new section takes the form of the one before, its
    // dimensions are left to the user.
    void newSectionTakesTheFormBefore() {
        Ui ui;
        fillProject(ui.s);
        Project& p = ui.s.project;
        Section& before = p.strang[3].sec[3];
        // The section before the new one is rectangular, 0.4 by 0.2.
        before.RK = 1;
        before.A1 = 0.4f;
        before.A2 = 0.2f;
        FrmTeilstr* w = openEditor(ui, 3, 4);
        QVERIFY(w);
        const Section& x = p.strang[3].sec[4];
        QCOMPARE(x.RK, qint16(1));
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cboRK"))->currentText(),
                 QStringLiteral("Rechteckig"));
        QVERIFY(box(w, QStringLiteral("txtA1"))->isVisible());
        // The form is taken over but the sides are not: A1 is 0.
        QCOMPARE(x.A1, 0.f);
        QCOMPARE(x.Mpin, before.Mpin);
        QVERIFY(!ui.s.Changed);
        // A section that has a dimension keeps its own form.
        Section& own = p.strang[2].sec[13];
        own.Dia = 0.02f;
        QVERIFY(openEditor(ui, 2, 13));
        QCOMPARE(own.RK, qint16(0));
    }

    // A diameter typed in millimetres: the hint line says so, the calculation's lines are
    // its own. Typed right, the hint goes.
    void millimetreSlipShowsItsHint() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        auto* hint = w->findChild<QLabel*>(QStringLiteral("lblPlausi"));
        QVERIFY(hint);
        QCOMPARE(hint->text(), QString());
        typeInto(box(w, QStringLiteral("txtDia")), QStringLiteral("28"));
        leave(w);
        // 28 is stored as typed, without conversion.
        QCOMPARE(ui.s.project.strang[1].sec[2].Dia, 28.f);
        QVERIFY2(hint->text().startsWith(
                     QStringLiteral("Hinweis: D 28,00 m größer als 1,50 m: in Millimetern")),
                 qPrintable(hint->text()));
        // v = 500 / 3600 / 1000 / (0.785398 * 28²) = 2.26e-7 m/s and laminar as well.
        QVERIFY(hint->toolTip().contains(QStringLiteral("v 0,000000 m/s unterhalb")));
        QVERIFY(hint->toolTip().contains(QStringLiteral("laminar")));
        // The hint stays on its own line; the message line does not mention millimetres.
        QVERIFY(!labelText(w, QStringLiteral("lblMeld")).contains(QStringLiteral("Millimeter")));
        typeInto(box(w, QStringLiteral("txtDia")), QStringLiteral("0,028"));
        leave(w);
        QCOMPARE(hint->text(), QString());
    }

    void firstSectionEditsTheStrangStart() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 2, 1);
        QVERIFY(w);
        Box* pta = box(w, QStringLiteral("txtPta"));
        // On section 1 the start point box edits the strang's start, slot 0's Pte, with four
        // characters at most.
        QVERIFY(!pta->locked());
        QCOMPARE(pta->maxLength(), 4);
        typeInto(pta, QStringLiteral("K1"));
        leave(w);
        QCOMPARE(ui.s.project.strang[2].sec[0].Pte, QStringLiteral("K1"));
        QVERIFY(ui.s.Changed);
    }

    void timeUnitCaptions_data() {
        QTest::addColumn<int>("tim");
        QTest::addColumn<QString>("mass");
        QTest::addColumn<QString>("volume");
        QTest::newRow("hour") << 1 << "m' [kg/h]"
                              << "V' [m3/h]";
        QTest::newRow("second") << 0 << "m' [kg/s]"
                                << "V' [m3/s]";
    }
    void timeUnitCaptions() {
        QFETCH(int, tim);
        QFETCH(QString, mass);
        QFETCH(QString, volume);
        Ui ui;
        fillProject(ui.s, qint16(tim));
        ui.s.project.strang[1].sec[2].Sto = 1;
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        QCOMPARE(labelText(w, "lbMpin"), mass);
        QCOMPARE(labelText(w, "lbVpin"), volume);
        QCOMPARE(labelText(w, "lbKvin"), QStringLiteral("kv [m3/") + (tim ? "h" : "s") + "]");
    }

    void crossSectionVisibility_data() {
        QTest::addColumn<int>("rk");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // RK 0 shows the diameter, 1 the two sides, and 2 the Aka and Uka boxes.
        QTest::newRow("round") << 0 << QStringList{"txtDia", "lbDia"}
                               << QStringList{"txtA1",  "txtA2", "txtAka",
                                              "txtUka", "lbA1",  "lbUka"};
        QTest::newRow("rectangular") << 1 << QStringList{"txtA1", "txtA2", "lbA1", "lbA2"}
                                     << QStringList{"txtDia", "txtAka", "txtUka", "lbDia"};
        QTest::newRow("general") << 2 << QStringList{"txtAka", "txtUka", "lbAka", "lbUka"}
                                 << QStringList{"txtDia", "txtA1", "txtA2", "lbA2"};
    }
    void crossSectionVisibility() {
        QFETCH(int, rk);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        Ui ui;
        fillProject(ui.s);
        Section& x = ui.s.project.strang[1].sec[2];
        // All dimensions are set, so only the form decides what shows.
        x.A1 = 0.4f;
        x.A2 = 0.2f;
        x.Aka = 0.1f;
        x.Uka = 1.2f;
        x.RK = qint16(rk);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        for (const QString& name : shown) QVERIFY2(visible(w, name), qPrintable(name));
        for (const QString& name : hidden) QVERIFY2(!visible(w, name), qPrintable(name));
        // The form combo's index equals RK.
        QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cboRK"))->currentIndex(), rk);
        // Opening with any form is no change.
        QVERIFY(!ui.s.Changed);
    }

    void switchingTheFormKeepsTheDiameter() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        auto* rk = w->findChild<QComboBox*>(QStringLiteral("cboRK"));
        focusTo(rk);
        // Down moves the form from round to rectangular. The diameter stays in the section, so Up
        // brings it back unchanged.
        QTest::keyClick(rk, Qt::Key_Down); // as the user chooses with the keyboard
        const Section& x = ui.s.project.strang[1].sec[2];
        QCOMPARE(x.RK, qint16(1));
        QVERIFY(visible(w, QStringLiteral("txtA1")));
        QVERIFY(!visible(w, QStringLiteral("txtDia")));
        QCOMPARE(x.Dia, 0.028f);
        // A change of form counts at once, without leaving.
        QVERIFY(ui.s.Changed);
        QTest::keyClick(rk, Qt::Key_Up);
        QCOMPARE(x.RK, qint16(0));
        QCOMPARE(box(w, QStringLiteral("txtDia"))->text(), QStringLiteral("0,028"));
    }

    void valveModeVisibility_data() {
        QTest::addColumn<int>("sto");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // These labels show in every valve mode.
        const QStringList always{"lblZetav", "lblDpk", "lblVfab", "lblVE", "lblDp"};
        // Sto 0 is no valve, 1 a known kv, 2 a known dpk and 3 the value from the reference
        // strang.
        QTest::newRow("no valve") << 0 << always
                                  << QStringList{"txtKvin", "lbKvin", "lblKvb",  "lbKvb", "txtVEnr",
                                                 "lbVEnr",  "lbVE",   "txtDpin", "lbDpin"};
        QTest::newRow("kv known") << 1
                                  << always + QStringList{"txtKvin", "lbKvin", "txtVEnr", "lbVE"}
                                  << QStringList{"lblKvb", "lbKvb", "txtDpin"};
        QTest::newRow("dpk known")
            << 2 << always + QStringList{"lblKvb", "lbKvb", "txtVEnr", "txtDpin", "lbDpin"}
            << QStringList{"txtKvin", "lbKvin"};
        QTest::newRow("from the reference")
            << 3 << always + QStringList{"lblKvb", "lbKvb", "txtVEnr", "lbVEnr"}
            << QStringList{"txtKvin", "txtDpin", "lbDpin"};
    }
    void valveModeVisibility() {
        QFETCH(int, sto);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        Ui ui;
        fillProject(ui.s);
        // Stref 7 appears in the text of the combo's fourth entry.
        ui.s.project.strang[2].Stref = 7;
        Section& x = ui.s.project.strang[2].sec[3];
        x.Sto = qint16(sto);
        x.Kvin = 1.5f;
        x.Dpin = 2000;
        x.VEnr = 2;
        FrmTeilstr* w = openEditor(ui, 2, 3);
        QVERIFY(w);
        for (const QString& name : shown) QVERIFY2(visible(w, name), qPrintable(name));
        for (const QString& name : hidden) QVERIFY2(!visible(w, name), qPrintable(name));
        auto* cbo = w->findChild<QComboBox*>(QStringLiteral("cboSto"));
        QCOMPARE(cbo->count(), 4);
        QCOMPARE(cbo->itemText(3), QStringLiteral("dp aus Referenzstrang 7"));
        // The valve combo's index equals Sto.
        QCOMPARE(cbo->currentIndex(), sto);
        // The boxes show the stored values in the modes that show them.
        if (sto > 0) QCOMPARE(box(w, QStringLiteral("txtVEnr"))->text(), QStringLiteral("2"));
        if (sto == 1) QCOMPARE(box(w, QStringLiteral("txtKvin"))->text(), QStringLiteral("1,5"));
        if (sto == 2) QCOMPARE(box(w, QStringLiteral("txtDpin"))->text(), QStringLiteral("2000"));
    }

    void choosingAValveModeCalculatesTheValve() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        auto* cbo = w->findChild<QComboBox*>(QStringLiteral("cboSto"));
        focusTo(cbo);
        // Down picks mode 1, which shows the kv box.
        QTest::keyClick(cbo, Qt::Key_Down);
        const Section& x = ui.s.project.strang[1].sec[2];
        QCOMPARE(x.Sto, qint16(1));
        QVERIFY(visible(w, QStringLiteral("txtKvin")));
        typeInto(box(w, QStringLiteral("txtKvin")), QStringLiteral("2"));
        leave(w);
        // Leaving after a kv of 2 calculates a Dpk above 0 and shows it.
        QVERIFY(x.Dpk > 0);
        QCOMPARE(labelText(w, "lblDpk"), NumText(x.Dpk, 8, 0));
        QVERIFY(ui.s.Changed);
    }

    void pipeRoughnessAndCancel() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        const Section& x = ui.s.project.strang[1].sec[2];
        QString caption;
        // Row 0 of the pipe list: the table's 28.5 arrives as 0.0285.
        pressF2(box(w, QStringLiteral("txtDia")), 0, &caption);
        QCOMPARE(caption, QStringLiteral("Rohr-Dimensionen"));
        QCOMPARE(x.Dia, 0.0285f);
        QCOMPARE(box(w, QStringLiteral("txtDia"))->text(), QStringLiteral("0,0285"));
        // The session's Pick is empty again after the choice.
        QVERIFY(ui.s.Pick.isEmpty());

        pressF2(box(w, QStringLiteral("txtKs")), 1, &caption);
        QCOMPARE(caption, QStringLiteral("Rauigkeit"));
        QCOMPARE(x.Ks, 0.0015f);
        QCOMPARE(box(w, QStringLiteral("txtKs"))->text(), QStringLiteral("0,0015"));

        // Cancelled lists change nothing.
        const Section before = x;
        pressF2(box(w, QStringLiteral("txtDia")), -1);
        pressF2(box(w, QStringLiteral("txtZeta0")), -1);
        pressF2(box(w, QStringLiteral("txtKs")), -1);
        QCOMPARE(x.Dia, before.Dia);
        QCOMPARE(x.Ks, before.Ks);
        QCOMPARE(x.zeta[0].Zeta, before.zeta[0].Zeta);
        QCOMPARE(x.zeta[0].Zetxt, before.zeta[0].Zetxt);
        QVERIFY(ui.s.Pick.isEmpty());

        // F2 elsewhere opens no list.
        focusTo(box(w, QStringLiteral("txtLang")));
        QTest::keyClick(box(w, QStringLiteral("txtLang")), Qt::Key_F2);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void zetaTextRules_data() {
        QTest::addColumn<QString>("typed"); // empty: leave without typing
        QTest::addColumn<float>("zeta");
        QTest::addColumn<bool>("textKept");
        QTest::newRow("taken and kept") << QString() << 2.0f << true;
        // Retyping the same value 2 keeps the text; any other value, 0 included, drops it.
        QTest::newRow("same value typed") << "2" << 2.0f << true;
        QTest::newRow("typed over") << "1,2" << 1.2f << false;
        QTest::newRow("typed 0") << "0" << 0.0f << false;
    }
    void zetaTextRules() {
        QFETCH(QString, typed);
        QFETCH(float, zeta);
        QFETCH(bool, textKept);
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        const ZetaItem& z = ui.s.project.strang[1].sec[2].zeta[1];
        Box* b = box(w, QStringLiteral("txtZeta1"));
        // Row 0 of the zeta list gives the value 2, and the table line's first 37 characters as
        // text.
        pressF2(b, 0);
        const QString listText = QStringLiteral("Winkel 90° Gewinde DN 10-20").leftJustified(37);
        QCOMPARE(z.Zeta, 2.0f);
        QCOMPARE(z.Zetxt, listText);
        QCOMPARE(labelText(w, "lblZetxt1"), listText);
        focusTo(b); // the focus comes back to the box
        if (!typed.isEmpty()) typeInto(b, typed);
        focusTo(box(w, QStringLiteral("txtAnz1")));
        // After leaving for the count box, the value is the one typed or taken, and the text
        // remains only where the value stayed the listed one.
        QCOMPARE(z.Zeta, zeta);
        QCOMPARE(z.Zetxt, textKept ? listText : QString());
        QCOMPARE(labelText(w, "lblZetxt1"), z.Zetxt);
        // Entering the count of a value without a count shows 1.
        QCOMPARE(z.Anz, qint16(zeta != 0 ? 1 : 0));
    }

    void aTextTypedOverOnAnotherVisitGoes() {
        Ui ui;
        fillProject(ui.s);
        ZetaItem& z = ui.s.project.strang[1].sec[2].zeta[0];
        // A zeta entry with the text Bogen and a count of 2.
        z = {QStringLiteral("Bogen"), 1.5f, 2};
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        Box* b = box(w, QStringLiteral("txtZeta0"));
        focusTo(b);
        // A visit without typing keeps the text.
        leave(w);
        QCOMPARE(z.Zetxt, QStringLiteral("Bogen"));
        // On a later visit, typing 3 drops the text but keeps the count of 2.
        typeInto(b, QStringLiteral("3"));
        leave(w);
        QCOMPARE(z.Zetxt, QString());
        QCOMPARE(z.Anz, qint16(2));
    }

    void valveList_data() {
        QTest::addColumn<int>("tim");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("fromKv");
        QTest::addColumn<qint16>("slot");
        QTest::addColumn<float>("kvin");
        QTest::addColumn<QString>("product");
        QTest::newRow("kvs per hour")
            << 1 << 2 << true << qint16(2) << 2.52f << "Strangregulierventil DN 15";
        // Valve files give kvs per hour: with seconds the box takes it per second.
        QTest::newRow("kvs per second")
            << 0 << 2 << true << qint16(2) << float(2.52 / 3600) << "Strangregulierventil DN 15";
        // Row 0 is no valve: slot 0, kv 0 and no product.
        QTest::newRow("no valve") << 1 << 0 << true << qint16(0) << 0.f << "";
        // Row 4 is an empty slot: its number is taken and its kv is 0.
        QTest::newRow("free slot") << 1 << 4 << true << qint16(4) << 0.f << "";
        // After a cancel, slot 5 and kv 3 from the setup stay.
        QTest::newRow("cancelled") << 1 << -1 << true << qint16(5) << 3.f << "";
        // From the number box the slot is chosen, but the typed kv of 3 stays.
        QTest::newRow("number box only")
            << 1 << 2 << false << qint16(2) << 3.f << "Strangregulierventil DN 15";
    }
    void valveList() {
        QFETCH(int, tim);
        QFETCH(int, row);
        QFETCH(bool, fromKv);
        QFETCH(qint16, slot);
        QFETCH(float, kvin);
        QFETCH(QString, product);
        Ui ui;
        fillProject(ui.s, qint16(tim));
        Section& x = ui.s.project.strang[1].sec[2];
        // Mode 1 shows the kv and number boxes; slot 5 and kv 3 are the values a choice must
        // replace.
        x.Sto = 1;
        x.Kvin = 3;
        x.VEnr = 5;
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        // F2 in the kv box or in the number box opens the same valve list.
        pressF2(box(w, fromKv ? QStringLiteral("txtKvin") : QStringLiteral("txtVEnr")), row);
        QCOMPARE(x.VEnr, slot);
        QCOMPARE(x.Kvin, kvin);
        QCOMPARE(box(w, QStringLiteral("txtVEnr"))->text(), QString::number(slot));
        QCOMPARE(labelText(w, "lblVfab"), product);
        leave(w);
        // The valve's kv per second is the same for both time units.
        if (row == 2 && fromKv) QCOMPARE(x.Kvb, float(2.52 / 3600));
    }

    void insertBeforeTheSectionShown() {
        Ui ui;
        fillProject(ui.s);
        Project& p = ui.s.project;
        p.strang[1].sec[2].Mix = 0;
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        const Section old2 = p.strang[1].sec[2];
        const Section old5 = p.strang[1].sec[5];
        focusTo(box(w, QStringLiteral("txtTsbez")));
        // F6 inserts an empty section before the one shown, and then shows the new one.
        QTest::keyClick(box(w, QStringLiteral("txtTsbez")), Qt::Key_F6);
        QCOMPARE(p.strang[1].Nts, qint16(6));
        QCOMPARE(p.strang[1].sec[2].Tsbez, QStringLiteral(">"));
        // The old section 2 moved to slot 3 with its values.
        QCOMPARE(p.strang[1].sec[3].Tsbez, old2.Tsbez);
        QCOMPARE(p.strang[1].sec[3].Lang, old2.Lang);
        // Every later section moved up by one, so the old section 5 is now section 6.
        QCOMPARE(p.strang[1].sec[6].Pte, old5.Pte);
        QCOMPARE(box(w, QStringLiteral("txtTsbez"))->text(), QStringLiteral(">"));
        // The new section shows the defaults: the flow before it, one path, the preset.
        QCOMPARE(p.strang[1].sec[2].Mpin, 500.f);
        QCOMPARE(p.strang[1].sec[2].Par, qint16(1));
        QCOMPARE(p.strang[1].sec[2].Ks, 0.045f);
        // The start point is section 1's end, point(1, 1) = "1G"; the end point is empty.
        QCOMPARE(box(w, QStringLiteral("txtPta"))->text(), point(1, 1));
        QCOMPARE(box(w, QStringLiteral("txtPte"))->text(), QString());
        // The insert clears slot (0,0)'s Ok at once; the change flag follows on leaving.
        QVERIFY(!p.slot(0, 0).Ok);
        leave(w);
        QVERIFY(ui.s.Changed);
    }

    void insertIntoAFullStrangIsRefused() {
        Ui ui;
        fillProject(ui.s);
        // Strang 4 with 50 sections is full.
        addStrang(ui.s.project, 4, 50);
        FrmTeilstr* w = openEditor(ui, 4, 7);
        QVERIFY(w);
        focusTo(box(w, QStringLiteral("txtTsbez")));
        QTest::keyClick(box(w, QStringLiteral("txtTsbez")), Qt::Key_F6);
        QCOMPARE(ui.dialogs.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Einfügen nicht möglich, zu viele Teilstrecken")});
        // Refused: section 7 is not replaced, and the count stays 50.
        QCOMPARE(ui.s.project.strang[4].sec[7].Tsbez, QStringLiteral("T7"));
        QCOMPARE(ui.s.project.strang[4].Nts, qint16(50));
    }

    void sectionSteps() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 1);
        QVERIFY(w);
        // On section 1, Prev stays there and puts the focus in the name box.
        button(w, "cmdPrev")->click();
        QCOMPARE(ui.s.Nb, qint16(1)); // nothing before the first section
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 1"));
        QVERIFY(box(w, QStringLiteral("txtTsbez"))->hasFocus());
        button(w, "cmdNext")->click();
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 2"));
        QCOMPARE(box(w, QStringLiteral("txtTsbez"))->text(), QStringLiteral("T2"));
        // Sections past the last are reached up to 50.
        ui.s.Nb = 50;
        button(w, "cmdNext")->click();
        QCOMPARE(ui.s.Nb, qint16(50));
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 50"));
        // Stepping is no change.
        QVERIFY(!ui.s.Changed);
    }

    void strangSteps_data() {
        QTest::addColumn<int>("sb");
        QTest::addColumn<int>("nb");
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("newSb");
        QTest::addColumn<int>("newNb");
        // At the ends, 1 and 120, the buttons stay put. From section 10 of strang 2 the section is
        // cut to the new strang's count: 3 in strang 3, 5 in strang 1. The empty strang 4 gives
        // section 1.
        QTest::newRow("last strang") << 120 << 2 << "cmdNexts" << 120 << 2;
        QTest::newRow("first strang") << 1 << 3 << "cmdPrevs" << 1 << 3;
        QTest::newRow("to a shorter strang") << 2 << 10 << "cmdNexts" << 3 << 3;
        QTest::newRow("to a longer strang") << 2 << 10 << "cmdPrevs" << 1 << 5;
        QTest::newRow("to an empty strang") << 3 << 2 << "cmdNexts" << 4 << 1;
    }
    void strangSteps() {
        QFETCH(int, sb);
        QFETCH(int, nb);
        QFETCH(QString, which);
        QFETCH(int, newSb);
        QFETCH(int, newNb);
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, qint16(sb), qint16(nb));
        QVERIFY(w);
        auto* b = w->findChild<QPushButton*>(which);
        // A focused strang button is cyan, and the help line shows only F1.
        focusTo(b);
        QCOMPARE(b->palette().color(QPalette::Button), kCyan);
        QCOMPARE(labelText(w, "lblHlz"), QStringLiteral(" F1 = Hilfe"));
        b->click();
        QCOMPARE(ui.s.Sb, qint16(newSb));
        QCOMPARE(ui.s.Nb, qint16(newNb));
        QCOMPARE(box(w, QStringLiteral("txtS"))->text(), QStringLiteral(" %1").arg(newSb));
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" %1").arg(newNb));
        // After the step the focus goes to cmdPrev, which takes the cyan.
        QVERIFY(button(w, "cmdPrev")->hasFocus());
        QVERIFY(b->palette().color(QPalette::Button) != kCyan);
        QCOMPARE(button(w, "cmdPrev")->palette().color(QPalette::Button), kCyan);
        // Another strang's section is no edit.
        QVERIFY(!ui.s.Changed);
    }

    void leavingABoxForAButtonCountsFirst() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        // The edit is still in the box when the mouse clicks Next.
        typeInto(box(w, QStringLiteral("txtLang")), QStringLiteral("30"));
        QTest::mouseClick(button(w, "cmdNext"), Qt::LeftButton);
        // Leaving the box for the button counts the change and recalculates with 30 before
        // stepping.
        QVERIFY(ui.s.Changed);
        QCOMPARE(ui.s.project.strang[1].sec[2].Dpl, ui.s.project.strang[1].sec[2].Rr * 30);
        // Next then steps from section 2 to section 3.
        QCOMPARE(ui.s.Nb, qint16(3));
    }

    void handOverFromTheStrangEditor() {
        Ui ui;
        fillProject(ui.s);
        // The strang editor's double click: the current strang and the picked section.
        FrmTeilstr* w = openEditor(ui, 2, 4);
        QVERIFY(w);
        // Opening the editor used up the pick.
        QCOMPARE(ui.s.NbPick, qint16(0));
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 4"));
        QCOMPARE(box(w, QStringLiteral("txtTsbez"))->text(), QStringLiteral("T4"));
        // The title ends with the session's Obco text.
        QCOMPARE(w->windowTitle(), QStringLiteral("Kalvex-53      Teilstrecke      Anlage"));

        // To another window and back: the section stays, shown anew.
        QWidget other;
        // While away, the section's name is changed in the project; activating the editor again
        // shows the new name.
        QVERIFY(activate(&other));
        ui.s.project.strang[2].sec[4].Tsbez = QStringLiteral("anders");
        QVERIFY(activate(w));
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 4"));
        QCOMPARE(box(w, QStringLiteral("txtTsbez"))->text(), QStringLiteral("anders"));

        // Another double click while the editor is open.
        QVERIFY(activate(&other));
        ui.s.Sb = 3;
        ui.s.NbPick = 2;
        // With the editor open, opening it again returns the same window, which takes the new
        // strang and pick.
        QCOMPARE(ui.windows.openAs<FrmTeilstr>(windowName::frmTeilstr), w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // QTRY_COMPARE retries for a while, so the switch may land after the activation.
        QTRY_COMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 2"));
        QCOMPARE(box(w, QStringLiteral("txtS"))->text(), QStringLiteral(" 3"));
        // The second pick is used up too.
        QCOMPARE(ui.s.NbPick, qint16(0));

        // Closed and opened again without a pick: the section of the last time.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // NbPick 0 means no pick, so the editor returns to the section it last showed, 2.
        w = openEditor(ui, 3, 0);
        QVERIFY(w);
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 2"));
        QVERIFY(!ui.s.Changed);
    }

    void theStrangEditorOpensTheSectionAndShowsItsEdit() {
        Ui ui;
        fillProject(ui.s);
        ui.s.Sb = 2;
        QWidget* strang = ui.windows.open(windowName::frmStrang);
        QVERIFY(strang && activate(strang));
        auto* lines = strang->findChild<QListWidget*>(QStringLiteral("lstTeilstr"));
        QVERIFY(lines);
        // A click selects the line before the double click, as a user's would; n counts lines from
        // 1.
        const auto doubleClick = [lines](int n) {
            const QPoint at = lines->visualItemRect(lines->item(n - 1)).center();
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, at);
        };
        doubleClick(4);
        auto* w = ui.windows.findAs<FrmTeilstr>(windowName::frmTeilstr);
        QVERIFY(w && QTest::qWaitForWindowActive(w));
        QCOMPARE(box(w, QStringLiteral("txtS"))->text(), QStringLiteral(" 2"));
        QCOMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 4"));
        QCOMPARE(ui.s.NbPick, qint16(0));

        // The length is typed and the box is never left; activating the strang editor still counts
        // it.
        typeInto(box(w, QStringLiteral("txtLang")), QStringLiteral("25"));
        QVERIFY(activate(strang)); // straight to the strang editor, the box never left
        const Section& x = ui.s.project.strang[2].sec[4];
        QCOMPARE(x.Lang, 25.f);
        QVERIFY2(lines->item(3)->text().contains(NumText(x.Dp, 7, 0).trimmed()),
                 qPrintable(lines->item(3)->text() + " / " + NumText(x.Dp, 7, 0)));
        QVERIFY(ui.s.Changed);

        // Another line while the section editor stays open.
        doubleClick(2);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(ui.windows.findAs<FrmTeilstr>(windowName::frmTeilstr), w);
        // The same editor switches to section 2.
        QTRY_COMPARE(box(w, QStringLiteral("txtR"))->text(), QStringLiteral(" 2"));
        QCOMPARE(box(w, QStringLiteral("txtTsbez"))->text(), QStringLiteral("T2"));
    }

    void escClosesKeepsThePlaceAndTheEdit() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        // A position to find again after closing.
        w->move(130, 70);
        Box* lang = box(w, QStringLiteral("txtLang"));
        typeInto(lang, QStringLiteral("12"));
        // Esc hides the editor; the pending length of 12 is counted and recalculated.
        QTest::keyClick(lang, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY(ui.s.Changed); // the box never left, the window did
        QCOMPARE(ui.s.project.strang[1].sec[2].Dpl, ui.s.project.strang[1].sec[2].Rr * 12);
        // The window's place is kept in the session under its name, and the reopened editor takes
        // it.
        QCOMPARE(ui.s.positions.value(windowName::frmTeilstr).topLeft(), QPoint(130, 70));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = openEditor(ui, 1, 0);
        QCOMPARE(w->pos(), QPoint(130, 70));
    }

    void aFailingCalculationReportsOnlyWhenCalculated() {
        Ui ui;
        fillProject(ui.s);
        const Section& x = ui.s.project.strang[1].sec[2];
        // The failure's message box takes the keyboard; afterwards the window gets it back,
        // as a window manager gives it.
        int reports = 0;
        QWidget* editor = nullptr;
        // Receives each error report: counts it, shows a modal box that is closed as soon as it
        // appears, then activates the editor again.
        ui.s.notify = [&reports, &editor](const QString&, const QString&) {
            ++reports;
            QWidget* parent = editor;
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Kalvex-53"),
                            QStringLiteral("Fehler"), QMessageBox::Ok, parent);
            whenModal([](QWidget* m) { m->close(); });
            box.exec();
            if (parent) parent->activateWindow(); // arrives once the calculation is over
        };
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        editor = w;
        QCOMPARE(reports, 0);
        // A friction loss beyond the float range: the leaving's calculation and the one of
        // the display (through the valve mode) each report it.
        typeInto(box(w, QStringLiteral("txtLang")), QStringLiteral("3E+38"));
        leave(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Two reports, and the last log line names the failing calculation.
        QCOMPARE(reports, 2);
        QVERIFY(ui.t.logLines().last().contains(QStringLiteral("Teilstr/Ncalc-")));
        focusTo(box(w, QStringLiteral("txtTsbez"))); // entering the name calculates again
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(reports, 4);
        // The message boxes' comings and goings start nothing more.
        QTest::qWait(50);
        QCOMPARE(reports, 4);
        QVERIFY(box(w, QStringLiteral("txtTsbez"))->hasFocus());
        // The failed section is not Ok.
        QVERIFY(!x.Ok);
    }

    void sketchShowsTheSection() {
        Ui ui;
        fillProject(ui.s);
        Section& x = ui.s.project.strang[1].sec[2];
        x.zeta[0] = {QString(), 2, 1};
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        QVERIFY(x.Dpl > 0 && x.Dpz > 0);
        // The window's own rendering, as an image.
        const QImage img = w->grab().toImage();
        // A point in form units on the grabbed image, whose pixels follow the screen's scale.
        const auto at = [&img](int x, int y) {
            // There are 15 form units to a logical pixel, scaled by the image's device pixel
            // ratio: at ratio 1, 9420 units is pixel 628.
            const qreal r = img.devicePixelRatio();
            return img.pixelColor(int(x / 15 * r), int(y / 15 * r));
        };
        // The white box from (9400, 400) to (10500, 1500) form units; the friction box
        // lies left of the pipe axis at 9950, from 800 down. The pipe is sampled midway
        // between the balance mark's ring (to 720) and the box, clear of both at any scale.
        QCOMPARE(at(9420, 420), QColor(Qt::white));
        // A point inside the friction box, left of the axis, is pale blue: 204, 204, 255.
        QCOMPARE(at(9880, 1050), QColor(204, 204, 255));
        // The pipe: one screen pixel wide, so within a pixel of its axis at any scale.
        const auto pipeAt = [&img](int x, int y) {
            const qreal r = img.devicePixelRatio();
            // At ratio 2, 9950 units give pixel 1326: 9950 / 15 = 663.3, and twice that, 1326.7,
            // is cut to 1326.
            const int px = int(x / 15.0 * r), py = int(y / 15.0 * r);
            for (int dx = -1; dx <= 1; ++dx)
                if (img.pixelColor(px + dx, py) == QColor(0, 0, 255)) return true;
            return false;
        };
        // Pure blue lies on the axis at 9950, and none of it 150 units to the left.
        QVERIFY(pipeAt(9950, 760));
        QVERIFY(!pipeAt(9800, 760));
    }

    // An edit still in its box counts before another window calculates, whichever order
    // the window system reports the change of window in.
    void aPendingEditCountsBeforeTheOverviewCalculates_data() {
        QTest::addColumn<bool>("boxHearsLate");
        QTest::newRow("the box hears first") << false;
        QTest::newRow("the overview is activated first") << true;
    }
    void aPendingEditCountsBeforeTheOverviewCalculates() {
        QFETCH(bool, boxHearsLate);
        Ui ui;
        fillProject(ui.s);
        QWidget* overview = ui.windows.open(windowName::frmStraenge);
        // The overview opens first, on a network that is calculated.
        QVERIFY(overview && activate(overview));
        const Project& p = ui.s.project;
        QVERIFY(p.slot(0, 0).Ok); // a clean network
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        Box* lang = box(w, QStringLiteral("txtLang"));
        // The edit stays in the box; activating the overview must count it before the overview
        // calculates.
        typeInto(lang, QStringLiteral("30"));
        // Some window systems activate the other window before the box hears that its
        // focus goes.
        LateFocusNews late;
        // In the late case the box never sees FocusAboutToChange, so the count cannot rest on that
        // event.
        if (boxHearsLate) lang->installEventFilter(&late);
        QVERIFY(activate(overview));
        QCoreApplication::processEvents();
        QVERIFY(ui.s.Changed);
        QCOMPARE(p.strang[1].sec[0].Lang, 70.f); // 10 + 30 + 10 + 10 + 10
        QVERIFY(p.slot(0, 0).Ok);                // the overview's calculation stands
        // The print form takes the network as calculated.
        QWidget* print = ui.windows.open(windowName::frmPrint);
        QVERIFY(print && activate(print));
        // The print form's cmdA is enabled once the network is calculated.
        QVERIFY(print->findChild<QPushButton*>(QStringLiteral("cmdA"))->isEnabled());
    }

    void leavingWithNoNumberPutsTheValueBack_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Each text is on its way to a number and stores nothing. On leaving, the box shows the
        // value from before typing again: 10, 0 and 0,028.
        QTest::newRow("open exponent") << "txtLang"
                                       << "Lang"
                                       << "1e"
                                       << "10";
        QTest::newRow("lone minus") << "txtZeta0"
                                    << "Zeta0"
                                    << "-"
                                    << "0";
        QTest::newRow("lone comma") << "txtDia"
                                    << "Dia"
                                    << ","
                                    << "0,028";
    }
    void leavingWithNoNumberPutsTheValueBack() {
        QFETCH(QString, boxName);
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        const Section& x = ui.s.project.strang[1].sec[2];
        // The value before typing. typeInto empties the box first, but leaving puts this value
        // back.
        const float before = field(x, fieldName);
        Box* b = box(w, boxName);
        typeInto(b, typed);
        // Until leaving, the box keeps the text as typed.
        QCOMPARE(b->text(), typed);
        QTest::keyClick(b, Qt::Key_Tab);
        QCOMPARE(field(x, fieldName), before);
        QCOMPARE(b->text(), shown);
        // The message line quotes the refused text.
        QVERIFY2(labelText(w, QStringLiteral("lblMeld")).contains(u'"' + typed + u'"'),
                 qPrintable(labelText(w, QStringLiteral("lblMeld"))));
        // Putting the value back is no change.
        QVERIFY(!ui.s.Changed);
    }

    // Emptying the flow entered switches the section to the other flow box, with its flow
    // kept, and what the window shows belongs to that one calculation.
    void emptyingTheFlowSwitchesToTheOtherInput() {
        Ui ui;
        fillProject(ui.s);
        ui.s.project.strang[1].sec[1].Mpin = 800; // the section before has another flow
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        const Section& x = ui.s.project.strang[1].sec[2];
        Box* mpin = box(w, QStringLiteral("txtMpin"));
        Box* vpin = box(w, QStringLiteral("txtVpin"));
        typeInto(mpin, QString());
        QTest::keyClick(mpin, Qt::Key_Tab);
        // Mpin 0 means V' is now the input. Vpin took 0.5 from this section's 500 kg/h at 1000
        // kg/m3, not from section 1's 800.
        QCOMPARE(x.Mpin, 0.f);
        QVERIFY(qAbs(x.Vpin - 0.5f) < 1e-6f);
        QVERIFY(x.Ok);
        // Mp is per second: 500 / 3600 = 0.1389 kg/s, and times 3600 gives the 500 back.
        QVERIFY(qAbs(x.Mp * 3600 - 500) < 1e-3);
        QVERIFY(vpin->isEnabled());
        QVERIFY(!mpin->isEnabled());
        QCOMPARE(vpin->text(), QStringLiteral("0,5"));
        // Every label comes from the one calculation; the m' label shows Mp per hour.
        QCOMPARE(labelText(w, QStringLiteral("lblMpVp")), NumText(float(x.Mp * 3600.0), 8, 0));
        QCOMPARE(labelText(w, QStringLiteral("lblVv")), NumText(x.Vv, 8, 3));
        QCOMPARE(labelText(w, QStringLiteral("lblDpl")), NumText(x.Dpl, 8, 0));
        QCOMPARE(labelText(w, QStringLiteral("lblDp")), NumText(x.Dp, 8, 0));
        const float dpl500 = x.Dpl;

        // A V' of 0,8 m3/h is more than the 0,5 before, so the friction loss rises.
        typeInto(vpin, QStringLiteral("0,8"));
        leave(w);
        QCOMPARE(x.Vpin, 0.8f);
        QCOMPARE(x.Mpin, 0.f);
        QVERIFY(x.Ok && x.Dpl > dpl500);
        QCOMPARE(labelText(w, QStringLiteral("lblDpl")), NumText(x.Dpl, 8, 0));
        // The disabled m' box shows its stored 0.
        QCOMPARE(mpin->text(), QStringLiteral("0"));
    }

    void theHelpLineFollowsTheFocusToUp() {
        Ui ui;
        fillProject(ui.s);
        FrmTeilstr* w = openEditor(ui, 1, 2);
        QVERIFY(w);
        // In a zeta box the help line adds the F2 hint.
        focusTo(box(w, QStringLiteral("txtZeta0")));
        QCOMPARE(labelText(w, QStringLiteral("lblHlz")),
                 QStringLiteral(" F1 = Hilfe      F2 = Zeta-Werte"));
        QPushButton* up = button(w, "cmdVerz");
        up->setFocus(Qt::MouseFocusReason); // as the click's press gives it
        QTest::mouseClick(up, Qt::LeftButton);
        QWidget* strang = ui.windows.find(windowName::frmStrang);
        QVERIFY(strang && QTest::qWaitForWindowActive(strang));
        QVERIFY(activate(w));
        // On return, the focus is still on the up button, and the help line has no F2 hint.
        QCOMPARE(w->focusWidget(), up);
        QCOMPARE(labelText(w, QStringLiteral("lblHlz")), QStringLiteral(" F1 = Hilfe"));
    }
};

// Creates the application object and runs every test slot of TestTeilstr.
QTEST_MAIN(TestTeilstr)
#include "test_teilstr.moc"
