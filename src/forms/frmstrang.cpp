/*
 * Edits one strang, the one numbered by the session's Sb: its number, name and reference strang in
 * boxes above, one line per section below with its flows and four pressure losses, a total line,
 * and two message lines from the strang calculation. Typed text goes straight into the project's
 * strang, and CheckStrangChanged compares it with the snapshot in watch_ to mark the project
 * changed and record a history step. Each activation, strang step or change notice that concerns
 * this strang runs the same order: calculate, show, take a new snapshot, absorb into the history.
 * Sections are inserted before the selected line or deleted, with the session's copy mark passed
 * along, and a line is opened in the section editor through NbPick.
 */
#include "frmstrang.h"

#include "calc/plausibility.h"
#include "calc/strangcalc.h"
#include "files/numtext.h"
#include "model/session.h"
#include "model/strangedit.h"
#include "plausibilitymarks.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/editinglevel.h"
#include "ui/fonts.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <climits>

namespace {

constexpr int kOuterHeight = 8415; // form units
// The widest line: a section line is 98 characters up to its losses, and the "  -" of a section in
// error brings it to 101.
constexpr int kListColumns = 101;
const QString kHelpLine = QStringLiteral(" F1 = Hilfe");

// Cut or filled with blanks to exactly w characters.
QString fit(const QString& text, int w) {
    // For example, fit("Total", 24) gives "Total" and 19 blanks, and fit("ABCDE", 4) gives "ABCD".
    return text.left(w).leftJustified(w, u' ');
}

int countOf(const Strang& st) {
    // A count read outside 0..kSections cannot index past the section table; a negative count
    // lists no sections.
    return std::clamp<int>(st.Nts, 0, kSections);
}

// Per second, or per hour when the project's time unit is the hour.
float perTimeUnit(float perSecond, qint16 Tim) {
    // Any nonzero Tim means the hour: 0.5 kg/s becomes 1800 kg/h. The product is formed in double
    // before it is narrowed.
    return Tim == 0 ? perSecond : float(double(perSecond) * 3600);
}

QString tabkoText(qint16 Tim) {
    // Both headers differ only in the time unit; their columns follow sectionLine.
    return Tim == 0 ? QStringLiteral("N  Teilstrecke          Punkte    m'[kg/s] V'[m3/s]  Par   "
                                     "Dh[m]  dpl[Pa] dpz[Pa] dpk[Pa]  dp[Pa]")
                    : QStringLiteral("N  Teilstrecke          Punkte    m'[kg/h] V'[m3/h]  Par   "
                                     "Dh[m]  dpl[Pa] dpz[Pa] dpk[Pa]  dp[Pa]");
}

// The four losses, eight characters each, that end a section line and the total line.
QString losses(const Section& x) {
    // 4 × 8 = 32 characters, without decimals.
    return NumText(x.Dpl, 8, 0) + NumText(x.Dpz, 8, 0) + NumText(x.Dpk, 8, 0) + NumText(x.Dp, 8, 0);
}

// The from point is the previous section's point, so section 1 starts at sec[0]'s point; n must
// therefore be at least 1. Per hour the flows are 3600 times larger, so mass loses its 3 decimals
// and volume keeps 3 of 5, which keeps the columns' widths alike.
QString sectionLine(const Project& p, int s, int n) {
    const Section& x = p.strang[s].sec[n];
    const bool hour = p.Tim != 0;
    // The name keeps a blank before the points: a name of 20 characters would run into them.
    QString line = NumText(float(n), 2, 0) + QStringLiteral("  ") + fit(x.Tsbez.left(19), 20) +
                   fit(p.strang[s].sec[n - 1].Pte, 4) + u'-' + fit(x.Pte, 4) + QStringLiteral("  ");
    line += NumText(perTimeUnit(x.Mp, p.Tim), 8, hour ? 0 : 3) + u' ';
    line += NumText(perTimeUnit(x.Vp, p.Tim), 8, hour ? 3 : 5);
    line += NumText(float(x.Par), 5, 0) + NumText(x.Dh, 8, 3) + u' ' + losses(x);
    if (!x.Ok) line += QStringLiteral("  -");
    return line;
}

// sec[0] holds the strang's totals and its start point; the end point is that of the last counted
// section. The 24+4+1+4 characters match the section line's first 33, and the 33 blanks stand for
// its flow, Par and Dh columns, so the losses line up.
QString totalLine(const Strang& st) {
    const Section& total = st.sec[0];
    return fit(QStringLiteral("Total"), 24) + fit(total.Pte, 4) + u'-' +
           fit(st.sec[countOf(st)].Pte, 4) + QString(33, u' ') + losses(total);
}

} // namespace

FrmStrang::FrmStrang(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmStrang,
                             QStringLiteral("3_Druckverlust.hlp"))) {
    // The list starts below the boxes and buttons; at the full height it is 8415 − 4110 = 4305
    // form units tall, the same formula resizeEvent uses.
    lstTeilstr_ = fixedPitchList(this, QStringLiteral("lstTeilstr"), 8, 110, kListColumns,
                                 twips(kOuterHeight - 4110));
    const int width = std::max(twips(11520) - kSideBorders, lstTeilstr_->width() + 16);
    // The level digit's position later bounds the name box, so it is placed first.
    const QLabel* digit = levelDigit(this, QStringLiteral("2"), width - 8);

    QLabel* lbS = frame_->label(QStringLiteral("lbS"), QStringLiteral("S"), 8, 9, 14);
    QFont bold = lbS->font();
    bold.setBold(true);
    lbS->setFont(bold);
    // The strang number is shown only; it changes through the arrow buttons, never by typing.
    txtR_ = frame_->box(QStringLiteral("txtR"), 24, 6, 49, 22);
    txtR_->setLocked(true);
    txtR_->setShade(kLockedGrey);
    txtR_->setFocusPolicy(Qt::NoFocus);

    auto button = [this](const char* name, const QString& text, int x, int y, int w) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, w, 25);
        return b;
    };
    cmdPrev_ = button("cmdPrev", QStringLiteral("<"), 8, 36, 25);
    cmdVerz_ = button("cmdVerz", QStringLiteral("^"), 36, 36, 25);
    cmdNext_ = button("cmdNext", QStringLiteral(">"), 64, 36, 25);
    cyanWhileFocused(cmdPrev_);
    cyanWhileFocused(cmdNext_);

    frame_->label(QStringLiteral("lbRbez"), QStringLiteral("Strang-Bez"), 112, 9, 76);
    txtRbez_ = frame_->box(QStringLiteral("txtRbez"), 192, 6, 0, 22);
    txtRbez_->setFont(lucidaConsole(9));
    txtRbez_->setMaxLength(75);
    txtRbez_->cyanOnFocus = true;
    // 75 of the wide letter W fill the box's 75 characters, but the box stops 8 pixels before the
    // level digit.
    const int nameWidth = int(QFontMetricsF(txtRbez_->font()).horizontalAdvance(QString(75, u'W')));
    txtRbez_->resize(std::min(nameWidth + 8, digit->x() - 8 - txtRbez_->x()), 22);
    frame_->label(QStringLiteral("lbStref"), QStringLiteral("S ref"), 112, 41, 76);
    txtStref_ = frame_->box(QStringLiteral("txtStref"), 192, 38, 57, 22);

    lblTabko_ = frame_->label(QStringLiteral("lblTabko"), QString(), 0, 0, 0, 16);
    placeHeader(lblTabko_, lstTeilstr_, 93);
    lblTotal_ = frame_->label(QStringLiteral("lblTotal"), QString(), 0, 0, 0, 20);
    lblTotal_->setFrameShape(QFrame::Box);
    placeUnderList(lblTotal_, lstTeilstr_, twips(kOuterHeight - 2400));

    cmdDelete_ = button("cmdDelete", QStringLiteral("&Löschen Teilstr"), 8, 0, 150);
    cmdCopy_ = button("cmdCopy", QStringLiteral("&Kopieren Teilstr"), 166, 0, 150);
    cmdInsert_ = button("cmdInsert", QStringLiteral("&Einfügen Teilstr"), 324, 0, 150);
    // Two message lines side by side with 8-pixel margins: 8 + half + 8 + half + 8 equals the
    // width.
    const int half = (width - 24) / 2;
    lblMeld_ = messageLabel(this, QStringLiteral("lblMeld"), 8, 0, half, 32);
    lblMelo_ = messageLabel(this, QStringLiteral("lblMelo"), 16 + half, 0, half, 32);
    lblHlz_ = frame_->helpLine(kHelpLine, 0, 0, width);
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("x"));

    connect(txtRbez_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // While ShowStrang fills the boxes, showing_ keeps its own text from being taken as input.
        if (!showing_) current().Rbez = t;
    });
    connect(txtRbez_, &Box::entered, this, &FrmStrang::nameEntered);
    connect(txtRbez_, &Box::left, this, [this] { CheckStrangChanged(); });
    txtStref_->setNumeric(true, false); // a strang number
    connect(txtStref_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (showing_) return;
        // Text that typedInt gives no value for leaves the last reference strang in place; a blank
        // Stref box (as shown for 0) writes nothing.
        if (const auto v = typedInt(t)) current().Stref = *v;
    });
    connect(txtStref_, &Box::entered, this, &FrmStrang::strefEntered);
    connect(txtStref_, &Box::left, this, [this] { CheckStrangChanged(); });
    // Leaving for another control of this window recalculates at once.
    connect(txtStref_, &Box::leftForControl, this, &FrmStrang::strefLeftForControl);

    connect(cmdPrev_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(cmdNext_, &QPushButton::clicked, this, [this] { step(+1); });
    connect(cmdVerz_, &QPushButton::clicked, this,
            [this] { windows_.open(windowName::frmStraenge); });
    connect(cmdDelete_, &QPushButton::clicked, this, &FrmStrang::deleteTeilstr);
    // "Kopieren" only marks the section; a later insertion passes the mark along.
    connect(cmdCopy_, &QPushButton::clicked, this, &FrmStrang::markTeilstr);
    connect(cmdInsert_, &QPushButton::clicked, this, &FrmStrang::insertTeilstr);
    connect(lstTeilstr_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        item->setSelected(true);
        OpenTeilstr();
    });
    // The error line leads to the first section in error: that is where its cause lies.
    onDoubleClick(lblMeld_, [this](QPoint) {
        const Strang& st = current();
        if (st.sec[0].Ok) return;
        for (int j = 1; j <= countOf(st); ++j)
            if (!st.sec[j].Ok) return windows_.openSection(sb(), j);
    });
    frame_->onKey = [this](QKeyEvent* k) { return keyPressed(k); };
    frame_->onActivate = [this] { activated(); };
    connect(&s.history, &ChangeHistory::changed, this, &FrmStrang::projectChanged);

    // The lines first: the keyboard moves through them and opens a section with Enter.
    lstTeilstr_->setFocus();
    // The tab order follows the window from top left: arrows, boxes, list, then the section
    // buttons.
    QWidget* order[] = {cmdPrev_,    cmdVerz_,   cmdNext_, txtRbez_,  txtStref_,
                        lstTeilstr_, cmdDelete_, cmdCopy_, cmdInsert_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    resize(width, innerHeight(kOuterHeight));
    // A remembered height counts only above 6000 form units; the width is not kept.
    frame_->restore(true, QSize(INT_MAX, innerHeight(6000)));
}

// Any Sb outside 1..kStrangs still names a strang in the table; s.Sb itself is only corrected by
// activated and step.
int FrmStrang::sb() const {
    return std::clamp<int>(s.Sb, 1, kStrangs);
}

Strang& FrmStrang::current() const {
    return s.project.strang[sb()];
}

// The strang number, section count, reference strang and name.
FrmStrang::Snapshot FrmStrang::snapshotNow() const {
    const Strang& st = current();
    return {sb(), st.Nts, st.Stref, st.Rbez};
}

void FrmStrang::activated() {
    frame_->setCaption({QStringLiteral("Strang"), s.Obco});
    lblTabko_->setText(tabkoText(s.project.Tim));
    // Clamped before anything is shown, so the calculation and the lines use one strang.
    s.Sb = std::clamp<qint16>(s.Sb, 1, kStrangs);
    showNumber();
    Ncalc();
    ShowStrang();
    // The snapshot follows the showing, so what is shown now is the baseline for the next change
    // check.
    watch_.snapshot();
    s.history.absorb(ChangeScope::strang(sb()));
}

void FrmStrang::showNumber() {
    txtR_->setText(u' ' + QString::number(sb()));
}

void FrmStrang::Ncalc() {
    // The calculation may report a failure in a message box, whose focus changes must not
    // start it again.
    if (calculating_) return;
    // The flag also makes projectChanged ignore notices the calculation raises.
    calculating_ = true;
    calc::calcStrang(s, sb());
    calculating_ = false;
    showMessageLine(lblMeld_, s.messages.strang.meld);
    showMessageLine(lblMelo_, s.messages.strang.melo);
}

void FrmStrang::ShowStrang() {
    const Strang& st = current();
    showing_ = true;
    // setText moves the cursor to the end; an unchanged name is left as the user is typing it.
    if (txtRbez_->text() != st.Rbez) txtRbez_->setText(st.Rbez);
    // Reference strang 0 shows as a blank.
    txtStref_->setText(st.Stref == 0 ? QStringLiteral(" ") : QString::number(st.Stref));
    showing_ = false;
    lblTotal_->setText(totalLine(st));
    ListTeilstr();
    showMark();
}

void FrmStrang::ListTeilstr() {
    const int count = countOf(current());
    QStringList lines;
    for (int n = 1; n <= count; ++n) lines << sectionLine(s.project, sb(), n);
    // The free line, through which a section is begun or appended.
    if (count < kSections) lines << NumText(float(count + 1), 2, 0);
    // Another strang is shown from its first section.
    refill(lstTeilstr_, lines, listed_ == sb());
    // Remembered after the refill, so the next listing of the same strang keeps its place.
    listed_ = sb();
    markPlausibility(lstTeilstr_, [this, count](int n) {
        QStringList reasons;
        if (n > count) return reasons; // the free line
        for (const calc::Plausibility& w :
             calc::sectionWarnings(s.project, s.plausibility, sb(), n))
            reasons << w.reason;
        return reasons;
    });
}

void FrmStrang::showMark() {
    const SectionMark& m = s.copyMark;
    lblHlz_->setText(m.strang == 0 ? kHelpLine
                                   : kHelpLine + QStringLiteral("      Zum Kopieren markiert: "
                                                                "Strang %1, Teilstrecke %2")
                                                     .arg(m.strang)
                                                     .arg(m.section));
}

void FrmStrang::OpenTeilstr() {
    // Until the section editor exists, a double click only selects the line.
    if (!windows_.defined(windowName::frmTeilstr)) return;
    const Strang& st = current();
    // With no sections the free line, section 1, is opened; otherwise the selected line, which may
    // be the free line.
    s.NbPick = st.Nts <= 0 ? 1 : static_cast<qint16>(selectedLineNumber(lstTeilstr_));
    windows_.open(windowName::frmTeilstr);
}

void FrmStrang::CheckStrangChanged(const QString& label) {
    // Nothing is marked changed when the snapshot still matches; the history is asked to record in
    // either case.
    if (watch_.changed()) {
        s.Changed = true;
        // Cleared whenever a strang's data has changed, as after an insertion or deletion.
        s.project.slot(0, 0).Ok = false;
        // Seen once: a later check must not undo a network calculation made since.
        watch_.snapshot();
    }
    s.history.record(label.isEmpty() ? QStringLiteral("Eingabe Strang %1").arg(sb()) : label,
                     ChangeScope::strang(sb()), this);
}

void FrmStrang::projectChanged(const ChangeNotice& n) {
    using Kind = ChangeNotice::Kind;
    // Notices raised during this window's own calculation are ignored, as are saves.
    if (n.source == this || n.kind == Kind::Saved || calculating_) return;
    // Undone or redone in one strang: that strang is shown.
    if ((n.kind == Kind::Undo || n.kind == Kind::Redo) && !n.structural() && n.firstStrang >= 1)
        s.Sb = n.firstStrang;
    // Only notices that may alter what this window shows lead to a new calculation: a reset, head
    // or valve changes, structural changes, or any touching the current strang.
    if (!(n.kind == Kind::Reset || n.head || n.valves || n.structural() || n.touches(sb()))) return;
    lblTabko_->setText(tabkoText(s.project.Tim));
    showNumber();
    Ncalc();
    ShowStrang();
    watch_.snapshot();
    s.history.absorb(ChangeScope::strang(sb()));
}

void FrmStrang::nameEntered() {
    // Coming back from a message box of this window is no entry.
    if (windows_.returningFromModal(this)) return;
    Ncalc();
    ShowStrang();
    watch_.snapshot();
    s.history.absorb(ChangeScope::strang(sb()));
}

void FrmStrang::strefEntered() {
    // The first up to 9 characters are selected, so typing replaces the number.
    txtStref_->setSelection(0, std::min<int>(9, txtStref_->text().size()));
}

void FrmStrang::strefLeftForControl() {
    // The change check has run on leaving; going to another window recalculates when the
    // user comes back.
    Ncalc();
    ShowStrang();
}

void FrmStrang::step(int delta) {
    // Checked before Sb moves, so edits are recorded under the strang they were made in. At strang
    // 1, step(-1) keeps strang 1 and shows it again.
    CheckStrangChanged();
    s.Sb = static_cast<qint16>(std::clamp(sb() + delta, 1, kStrangs));
    showNumber();
    // The name box's entry shows the strang and takes the snapshot; when it has the focus
    // already, or the window is not active, no entry would come.
    const bool had = txtRbez_->hasFocus();
    txtRbez_->setFocus(Qt::OtherFocusReason);
    if (had || !txtRbez_->hasFocus()) nameEntered();
}

void FrmStrang::message(const QString& title, const QString& text) {
    windows_.dialogs.message(this, title, text);
}

void FrmStrang::markTeilstr() {
    const int k = selectedLineNumber(lstTeilstr_);
    if (k <= 0) {
        message(QStringLiteral("Teilstrecke kopieren"),
                QStringLiteral("Markieren Sie die zu kopierende Teilstrecke!"));
        return;
    }
    // The mark stays in the session, so it survives moving to another strang.
    s.copyMark = {static_cast<qint16>(sb()), static_cast<qint16>(k)};
    showMark();
}

void FrmStrang::insertTeilstr() {
    const QString title = QStringLiteral("Teilstrecke einfügen");
    const int k = selectedLineNumber(lstTeilstr_);
    // A full strang is refused before the selection is even looked at.
    if (countOf(current()) >= kSections) {
        message(title, QStringLiteral("Einfügen nicht möglich, zu viele Teilstrecken"));
        return;
    }
    if (k <= 0) {
        message(title, QStringLiteral("Markieren Sie die Teilstrecke, vor welcher die neue "
                                      "eingefügt werden soll"));
        return;
    }
    // On false the project is taken as unchanged and nothing is recalculated or recorded.
    if (!insertSectionAt(s.project, sb(), k, s.copyMark)) return;
    s.project.slot(0, 0).Ok = false;
    Ncalc();
    // The calculation runs before the step is recorded and before the lines are shown again.
    CheckStrangChanged(QStringLiteral("Einfügen Teilstrecke %1.%2").arg(sb()).arg(k));
    ShowStrang();
}

void FrmStrang::deleteTeilstr() {
    const int k = selectedLineNumber(lstTeilstr_);
    // The free line below the sections is no section and cannot be deleted.
    if (k <= 0 || k > countOf(current())) {
        message(QStringLiteral("Teilstrecke löschen"),
                QStringLiteral("Markieren Sie die zu löschende Teilstrecke!"));
        return;
    }
    if (!deleteSection(s.project, sb(), k, s.copyMark)) return;
    s.project.slot(0, 0).Ok = false;
    Ncalc();
    CheckStrangChanged(QStringLiteral("Löschen Teilstrecke %1.%2").arg(sb()).arg(k));
    ShowStrang();
}

bool FrmStrang::keyPressed(QKeyEvent* key) {
    // Only while the list has the focus: in a box, Delete and Insert keep their editing meaning.
    if (!lstTeilstr_->hasFocus()) return false;
    switch (key->key()) {
    case Qt::Key_Insert:
        insertTeilstr();
        return true;
    case Qt::Key_Delete:
        deleteTeilstr();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keyboard's double click.
        if (selectedLineNumber(lstTeilstr_) > 0) OpenTeilstr();
        return true;
    default:
        return false;
    }
}

void FrmStrang::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int H = outerHeightTwips(this);
    if (H < 4400) return;
    lstTeilstr_->resize(lstTeilstr_->width(), twips(H - 4110));
    lblTotal_->move(lblTotal_->x(), twips(H - 2400));
    for (QPushButton* b : {cmdDelete_, cmdCopy_, cmdInsert_}) b->move(b->x(), twips(H - 2040));
    lblMeld_->move(lblMeld_->x(), twips(H - 1560));
    lblMelo_->move(lblMelo_->x(), twips(H - 1560));
    lblHlz_->move(lblHlz_->x(), twips(H - 1080));
}

void FrmStrang::closeEvent(QCloseEvent* event) {
    // A box the user has not left yet still counts.
    CheckStrangChanged();
    // The size is remembered as restore in the constructor expects it, height only above 6000.
    frame_->remember(true);
    event->accept();
}
