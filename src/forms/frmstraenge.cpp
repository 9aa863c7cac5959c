#include "frmstraenge.h"

#include "calc/networkcalc.h"
#include "calc/plausibility.h"
#include "calc/strangoverview.h"
#include "files/recordio.h"
#include "model/session.h"
#include "model/strangedit.h"
#include "networkpanel.h"
#include "plausibilitymarks.h"
#include "ui/dialogs.h"
#include "ui/editinglevel.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kOuterHeight = 8415; // form units
constexpr int kListColumns = 99;

const QString kTitleInsert = QStringLiteral("Strang einfügen");
const QString kTitleCopy = QStringLiteral("Strang kopieren");
const QString kTitleDelete = QStringLiteral("Strang löschen");

bool anyInUse(const Project& p, int from, int to) {
    for (int i = from; i <= to; ++i)
        if (p.strang[i].inUse()) return true;
    return false;
}

} // namespace

FrmStraenge::FrmStraenge(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmStraenge,
                             QStringLiteral("3_Druckverlust.hlp"))) {
    lstRaeume_ = fixedPitchList(this, QStringLiteral("lstRaeume"), 8, 48, kListColumns,
                                twips(kOuterHeight - 2850));
    const int width = std::max(twips(11520) - kSideBorders, lstRaeume_->width() + 16);

    levelDigit(this, QStringLiteral("1"), width - 8);
    lblTabko_ = frame_->label(QStringLiteral("lblTabko"), QString(), 0, 0, 0, 16);
    placeHeader(lblTabko_, lstRaeume_, 31);

    auto button = [this](const char* name, const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 0, 150, 25);
        return b;
    };
    cmdDelete_ = button("cmdDelete", QStringLiteral("&Löschen Strang"), 8);
    cmdCopy_ = button("cmdCopy", QStringLiteral("&Kopieren Strang"), 166);
    cmdInsert_ = button("cmdInsert", QStringLiteral("&Einfügen Strang"), 324);
    lblMeld_ = messageLabel(this, QStringLiteral("lblMeld"), 8, 0, width - 16, 32);
    lblHlz_ = frame_->helpLine(QStringLiteral(" F1 = Hilfe"), 0, 0, width);
    new NetworkPanel(this, cmdInsert_, s); // head and index circuit, read only
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));

    connect(cmdDelete_, &QPushButton::clicked, this, &FrmStraenge::deleteStrang);
    connect(cmdCopy_, &QPushButton::clicked, this, &FrmStraenge::CopyStrang);
    connect(cmdInsert_, &QPushButton::clicked, this, &FrmStraenge::insertStrang);
    connect(lstRaeume_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        item->setSelected(true);
        OpenStrang();
    });
    // The red line leads to the place it names.
    onDoubleClick(lblMeld_, [this](QPoint) {
        if (meldStrang_ > 0) windows_.openSection(meldStrang_, meldSection_);
    });
    frame_->onKey = [this](QKeyEvent* k) { return keyPressed(k); };
    frame_->onActivate = [this] { activated(); };
    connect(&s.history, &ChangeHistory::changed, this, &FrmStraenge::projectChanged);

    lstRaeume_->setFocus();
    resize(width, innerHeight(kOuterHeight));
    // A remembered height counts only above 4500 form units; the width is not kept.
    frame_->restore(true, QSize(INT_MAX, innerHeight(4500)));
}

void FrmStraenge::activated() {
    frame_->setCaption({QStringLiteral("Uebersicht"), s.Obco});
    lblTabko_->setText(calc::overviewHeading(s.project.Tim));
    Ncalc();
    ListStraenge();
    // What the network shows now is where the next step of the overview starts from.
    s.history.absorb(ChangeScope::allStrangs());
}

void FrmStraenge::Ncalc() {
    // The network's line only turns red for a strang in error; the first finding of each
    // strang is kept on the way, so that the line can name the cause.
    QMap<int, QString> found;
    QMap<int, int> foundSection;
    calc::calcNetworkObserved(s, [this, &found, &foundSection](qint16 strang, qint16 section) {
        const MessageLine& m = section > 0 ? s.messages.section.meld : s.messages.strang.meld;
        const QString text = m.caption.trimmed();
        if (m.shade != MessageLine::Shade::Red || text.isEmpty()) return;
        // The strang's own finding says more than a section's.
        if (found.contains(strang) && section > 0) return;
        if (section > 0) foundSection.insert(strang, section);
        found.insert(
            strang,
            section > 0
                ? QStringLiteral("Strang %1, Teilstrecke %2: %3").arg(strang).arg(section).arg(text)
                : QStringLiteral("Strang %1: %2").arg(strang).arg(text));
    });
    MessageLine meld = s.messages.network.meld;
    QString first;
    const Project& p = s.project;
    meldStrang_ = meldSection_ = 0;
    for (int i = 1; i <= kStrangs && first.isEmpty(); ++i) {
        if (!p.strang[i].inUse() || p.strang[i].sec[0].Ok) continue;
        first = found.value(i);
        if (meldStrang_ == 0) {
            meldStrang_ = i;
            meldSection_ = foundSection.value(i);
        }
    }
    if (meld.shade != MessageLine::Shade::Red) meldStrang_ = meldSection_ = 0;
    if (meld.shade == MessageLine::Shade::Red && meld.caption.trimmed().isEmpty())
        meld.caption = QStringLiteral(" ") + first;
    showMessageLine(lblMeld_, meld);
    if (meld.shade == MessageLine::Shade::Red && !first.isEmpty()) lblMeld_->setToolTip(first);
    if (auto* panel = findChild<NetworkPanel*>()) panel->refresh();
}

void FrmStraenge::ListStraenge() {
    refill(lstRaeume_, calc::ListStraenge(s.project, s.LastStrang));
    markPlausibility(lstRaeume_, [this](int strang) {
        QStringList reasons;
        for (const calc::Plausibility& w : calc::strangWarnings(s.project, s.plausibility, strang))
            reasons << QStringLiteral("Teilstrecke %1: %2").arg(w.section).arg(w.reason);
        return reasons;
    });
}

int FrmStraenge::sectionNamedBy(int strang) const {
    if (strang < 1 || strang > kStrangs || !s.project.strang[strang].inUse()) return 0;
    const Strang& st = s.project.strang[strang];
    if (!st.sec[0].Ok) {
        const int count = std::clamp<int>(st.Nts, 0, kSections);
        for (int j = 1; j <= count; ++j)
            if (!st.sec[j].Ok) return j;
    }
    const QList<calc::Plausibility> hints = calc::strangWarnings(s.project, s.plausibility, strang);
    return hints.isEmpty() ? 0 : hints.first().section;
}

void FrmStraenge::OpenStrang() {
    const int strang = selectedLineNumber(lstRaeume_);
    // A line marked in error or with a hint leads on to its section, the strang editor
    // below it as the user would open both.
    const int section = sectionNamedBy(strang);
    if (section > 0 && windows_.defined(windowName::frmTeilstr)) {
        windows_.openSection(strang, section);
        return;
    }
    windows_.openStrang(strang);
}

void FrmStraenge::message(const QString& title, const QString& text) {
    windows_.dialogs.message(this, title, text);
}

void FrmStraenge::insertStrang() {
    const int k = selectedLineNumber(lstRaeume_);
    if (k <= 0) {
        message(kTitleInsert, QStringLiteral("Markieren Sie den Strang, vor welchem der neue "
                                             "Strang eingefügt werden soll"));
        return;
    }
    Project& p = s.project;
    // Every strang from k on moves up one number: strang 120 would fall off the table.
    if (p.strang[kStrangs].inUse()) {
        message(kTitleInsert,
                QStringLiteral("Einfügen nicht möglich, Strang %1 ist belegt").arg(kStrangs));
        return;
    }
    const bool moves = anyInUse(p, k, kStrangs - 1);
    ::insertStrang(p, k);
    // Renumbered strangs are a change the user must not lose unasked.
    if (moves) s.Changed = true;
    afterStructuralChange(QStringLiteral("Einfügen Strang %1").arg(k));
}

void FrmStraenge::CopyStrang() {
    const int k = selectedLineNumber(lstRaeume_);
    if (k <= 0) {
        message(kTitleCopy, QStringLiteral("Markieren Sie den zu kopierenden Strang!"));
        return;
    }
    const std::optional<QString> answer = windows_.dialogs.input(
        this, kTitleCopy, QStringLiteral("Strang %1 kopieren auf Strang-Nr.:").arg(k), {});
    if (!answer || answer->isEmpty()) return;
    // The leading number, halves to even; anything far outside the table is just as
    // impossible as 0 or 121.
    const double v = leadingNumber(*answer);
    const int n = std::fabs(v) < 1000 ? int(std::nearbyint(v)) : 0;
    if (n < 1 || n == k || n > kStrangs) {
        message(kTitleCopy, QStringLiteral("Unmögliche Wahl der neuen Strang-Nr."));
        return;
    }
    Project& p = s.project;
    if (p.strang[n].inUse()) {
        message(kTitleCopy, QStringLiteral("Dieser Strang besteht bereits."));
        return;
    }
    // A free strang may still hold sections beyond the copied ones; they would count as
    // sections of the copy at the next calculation.
    ClearStrang(p, n);
    ::CopyStrang(p, k, n);
    s.Changed = true;
    afterStructuralChange(QStringLiteral("Kopieren Strang %1 nach %2").arg(k).arg(n));
}

void FrmStraenge::deleteStrang() {
    const int k = selectedLineNumber(lstRaeume_);
    if (k <= 0) {
        message(kTitleDelete, QStringLiteral("Markieren Sie den zu löschenden Strang!"));
        return;
    }
    Project& p = s.project;
    if (p.strang[k].inUse() &&
        !windows_.dialogs.ask(this, kTitleDelete,
                              QStringLiteral("Wollen Sie Strang %1 wirklich löschen?").arg(k),
                              Dialogs::Icon::None, false))
        return;
    const bool moves = anyInUse(p, k, kStrangs);
    ::deleteStrang(p, k);
    if (moves) s.Changed = true;
    afterStructuralChange(QStringLiteral("Löschen Strang %1").arg(k));
}

void FrmStraenge::afterStructuralChange(const QString& label) {
    // A side strang numbered below its reference takes the reference's totals of the run
    // before: the second run brings it up to date.
    Ncalc();
    Ncalc();
    ListStraenge();
    if (!label.isEmpty()) s.history.record(label, ChangeScope::allStrangs(), this);
}

void FrmStraenge::projectChanged(const ChangeNotice& n) {
    if (n.source == this || n.kind == ChangeNotice::Kind::Saved) return;
    // The overview shows the network as it is now. Its run is no calculation of the section
    // editor's, whose lines stay hidden as after any run started elsewhere.
    const bool editorActive = s.sectionEditorActive;
    s.sectionEditorActive = false;
    lblTabko_->setText(calc::overviewHeading(s.project.Tim));
    if (n.structural() || n.kind == ChangeNotice::Kind::Reset) Ncalc();
    Ncalc();
    ListStraenge();
    s.sectionEditorActive = editorActive;
}

bool FrmStraenge::keyPressed(QKeyEvent* key) {
    if (!lstRaeume_->hasFocus()) return false;
    switch (key->key()) {
    case Qt::Key_Insert:
        insertStrang();
        return true;
    case Qt::Key_Delete:
        deleteStrang();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keyboard's double click.
        if (selectedLineNumber(lstRaeume_) > 0) OpenStrang();
        return true;
    default:
        return false;
    }
}

void FrmStraenge::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int H = outerHeightTwips(this);
    if (H < 3200) return;
    lstRaeume_->resize(lstRaeume_->width(), twips(H - 2850));
    for (QPushButton* b : {cmdDelete_, cmdCopy_, cmdInsert_}) b->move(b->x(), twips(H - 2040));
    lblMeld_->move(lblMeld_->x(), twips(H - 1560));
    lblHlz_->move(lblHlz_->x(), twips(H - 1080));
}

void FrmStraenge::closeEvent(QCloseEvent* event) {
    frame_->remember(true);
    event->accept();
}
