/*
 * Builds the settings form from boxes and labels placed through the WindowFrame and fills them
 * from the session's Settings. Each editable box is connected so that every text change it accepts
 * is written straight into s.settings, and the form keeps no copy of its own. The font and folder
 * boxes change only through F2: keyPressed, installed as the frame's onKey, looks at the focused
 * box and runs chooseFont or chooseFolder. showFont redraws one font row from the settings and
 * must follow any change to Fona, Fobo or Fosi. save hands the session to SaveSettings and shows
 * the confirmation it returns.
 */
#include "frmbenutz.h"

#include "files/startup.h"
#include "model/session.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The default help line. hint puts it back whenever a box with an F2 text loses the focus to
// another control.
const QString kHelpLine = QStringLiteral(" F1 = Hilfe");

} // namespace

FrmBenutz::FrmBenutz(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmBenutz,
                             QStringLiteral("2_Administration.hlp"))) {
    setFixedSize(784, 445);
    frame_->setCaption({QStringLiteral("Konfigurieren Programmbenutzung")});
    Settings& st = s.settings;

    // The default height is 20; the architect and author lines pass 17.
    auto box = [this](const QString& name, int x, int y, int w, int h = 20) {
        return frame_->box(name, x, y, w, h);
    };
    auto label = [this](const QString& name, const QString& text, int x, int y, int w) {
        frame_->label(name, text, x, y, w);
    };
    // Row k serves Fona[k], Fobo[k] and Fosi[k]: row 0 holds the normal font at y 16 and row 1 the
    // title font at y 42, 26 pixels lower.
    const char* fontLabels[] = {"Normalschrift", "Titelschrift"};
    for (int k = 0; k < 2; ++k) {
        const int y = 16 + 26 * k;
        label(arrayName("lbFona", k), QString::fromLatin1(fontLabels[k]), 8, y + 1, 124);
        txtFona_[k] = box(arrayName("txtFona", k), 136, y, 265);
        txtFona_[k]->setReadOnly(true); // changed only through the font dialog (F2)
        txtFona_[k]->selectOnEntry = true;
        txtFobo_[k] = box(arrayName("txtFobo", k), 409, y, 73);
        txtFosi_[k] = box(arrayName("txtFosi", k), 490, y, 41);
        // The bold and size boxes are read-only and shaded with the window colour, because only
        // the font dialog sets them.
        for (Box* b : {txtFobo_[k], txtFosi_[k]}) {
            b->setReadOnly(true);
            b->setShade(palette().color(QPalette::Window));
        }
        // This has to come after all three boxes of row k exist, since showFont writes into each
        // of them.
        showFont(k);
    }
    label(QStringLiteral("lbRando"), QStringLiteral("Rand oben"), 8, 77, 124);
    txtRando_ = box(QStringLiteral("txtRando"), 136, 76, 57);
    label(QStringLiteral("lbRandL"), QStringLiteral("Rand links"), 8, 103, 124);
    txtRandL_ = box(QStringLiteral("txtRandL"), 136, 102, 57);
    label(QStringLiteral("lbPglen"), QStringLiteral("Seitenhöhe "), 8, 129, 124);
    txtPglen_ = box(QStringLiteral("txtPglen"), 136, 128, 57);
    for (Box* b : {txtRando_, txtRandL_, txtPglen_}) b->selectOnEntry = true;
    // The texts are set before the textChanged connections below, so filling the boxes writes
    // nothing back into the settings.
    txtRando_->setText(QString::number(st.Rand[0]));
    txtRandL_->setText(QString::number(st.Rand[1]));
    txtPglen_->setText(shortText(st.Pglen));
    // The first flag is true for the two margins, which are read with typedInt, and false for the
    // page height, which is read with typedFloat.
    txtRando_->setNumeric(true, false);
    txtRandL_->setNumeric(true, false);
    txtPglen_->setNumeric(false, false);
    // When typedInt yields no value, for example on an empty or half-typed text, the margin keeps
    // its last accepted value.
    connect(txtRando_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (const auto v = typedInt(t)) s.settings.Rand[0] = *v;
    });
    connect(txtRandL_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (const auto v = typedInt(t)) s.settings.Rand[1] = *v;
    });
    connect(txtPglen_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (const auto v = typedFloat(t)) s.settings.Pglen = *v;
    });

    label(QStringLiteral("lblPathKalvex"), QStringLiteral("Pfad Kalvex-Daten "), 8, 165, 124);
    txtPathKalvex_ = box(QStringLiteral("txtPathKalvex"), 136, 164, 641);
    txtPathKalvex_->setText(st.PathKalvex);
    label(QStringLiteral("lbPathFbh"), QStringLiteral("Pfad Fbh-Daten"), 8, 191, 124);
    txtPathFbh_ = box(QStringLiteral("txtPathFbh"), 136, 190, 641);
    txtPathFbh_->setText(st.PathFbh);
    // The paths are stored exactly as typed, with no check that the folder exists.
    connect(txtPathKalvex_, &QLineEdit::textChanged, this,
            [this](const QString& t) { s.settings.PathKalvex = t; });
    connect(txtPathFbh_, &QLineEdit::textChanged, this,
            [this](const QString& t) { s.settings.PathFbh = t; });

    // Architect lines 0..5 and author lines 6..11; 4 and 10 have no box and keep their text.
    struct Line {
        // Index into Arpv; it is also the suffix of the label and box names.
        int k;
        // Screen row: y is 232 + 16 * row.
        int row;
        const char* label;
        // The line shares its row with another one: the box is 273 wide and takes at most 38
        // characters, against 641 and 90 otherwise.
        bool half;
        // The right half of a shared row: the label sits at x 456 and the box at x 504.
        bool right;
    };
    // Example: {5, 3, "E-mail", true, true} gives y = 232 + 48 = 280, a 46-wide label at x 456 and
    // a 273-wide box at x 504 of at most 38 characters, beside Tel on the same row. Row 4 stays
    // empty between the two blocks.
    const Line lines[] = {
        {0, 0, "Architekt", false, false},
        {1, 1, "Sachbearbeitung", false, false},
        {2, 2, "Adresse", false, false},
        {3, 3, "Tel", true, false},
        {5, 3, "E-mail", true, true},
        {6, 5, "Verfasser", false, false},
        {7, 6, "Sachbearbeitung", false, false},
        {8, 7, "Adresse", false, false},
        {9, 8, "Tel", true, false},
        {11, 8, "E-mail", true, true},
    };
    for (const Line& l : lines) {
        const int y = 232 + 16 * l.row;
        const int labelX = l.right ? 456 : (l.half ? 104 : 8);
        label(arrayName("lbArpv", l.k), QString::fromLatin1(l.label), labelX, y,
              l.right ? 46 : (l.half ? 30 : 124));
        Box* b = box(arrayName("txtArpv", l.k), l.right ? 504 : 136, y, l.half ? 273 : 641, 17);
        b->setFont(lucidaConsole(9));
        b->setMaxLength(l.half ? 38 : 90);
        b->setText(st.Arpv[l.k]);
        // Moves the view back to the start of a long text instead of leaving it at the end.
        b->setCursorPosition(0);
        // The index is copied because the lambda outlives l, which refers into the local array
        // lines.
        const int k = l.k;
        connect(b, &QLineEdit::textChanged, this,
                [this, k](const QString& t) { s.settings.Arpv[k] = t; });
    }

    auto* cmdSave = new QPushButton(QStringLiteral("&Speichern"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(136, 386, 97, 25);
    connect(cmdSave, &QPushButton::clicked, this, &FrmBenutz::save);
    // lblMeld_ shows the confirmation from save.
    lblMeld_ = frame_->label(QStringLiteral("lblMeld"), QString(), 248, 390, 529);
    // The returned label is the one that hint rewrites.
    lblHlz_ = frame_->helpLine(kHelpLine, 0, 424, 784);

    // The help line names F2 while a box that offers it has the focus; a dialog of the
    // form (F2 itself) takes no focus from it.
    auto hint = [this](Box* b, const QString& text) {
        connect(b, &Box::entered, this, [this, text] { lblHlz_->setText(text); });
        connect(b, &Box::leftForControl, this, [this] { lblHlz_->setText(kHelpLine); });
    };
    // Only the two font boxes and the two path boxes change the help line; every other box leaves
    // kHelpLine in place.
    for (Box* b : txtFona_) hint(b, QStringLiteral(" F1 = Hilfe      F2 = Schrift wählen"));
    for (Box* b : {txtPathKalvex_, txtPathFbh_})
        hint(b, QStringLiteral(" F1 = Hilfe      F2 = Pfade"));

    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));
    // keyPressed decides whether the frame treats the key as handled.
    frame_->onKey = [this](QKeyEvent* k) { return keyPressed(k); };
    frame_->restore(false);
}

// Fobo is a flag shown as "Fett" or "Standard"; the size is formatted with shortText.
void FrmBenutz::showFont(int k) {
    const Settings& st = s.settings;
    txtFona_[k]->setText(st.Fona[k]);
    txtFobo_[k]->setText(st.Fobo[k] ? QStringLiteral("Fett") : QStringLiteral("Standard"));
    txtFosi_[k]->setText(shortText(st.Fosi[k]));
}

// Every F2 is consumed, including when the focus is on a box without an F2 action; in that case
// nothing happens.
bool FrmBenutz::keyPressed(QKeyEvent* key) {
    if (key->key() != Qt::Key_F2) return false;
    QWidget* at = focusWidget();
    for (int k = 0; k < 2; ++k)
        if (at == txtFona_[k]) chooseFont(k);
    // The cast holds because at equals one of the two Box pointers.
    if (at == txtPathKalvex_ || at == txtPathFbh_) chooseFolder(static_cast<Box*>(at));
    return true;
}

// Opens the font dialog at the current font of row k. Nothing changes when the dialog is cancelled
// or when fontSizeProblem rejects the chosen size.
void FrmBenutz::chooseFont(int k) {
    Settings& st = s.settings;
    FontRequest r;
    r.family = st.Fona[k];
    r.bold = st.Fobo[k];
    r.size = st.Fosi[k];
    // The normal font must be fixed pitch: the report's columns depend on it.
    r.fixedPitchOnly = k == 0;
    // Row 0 allows sizes 7 to 12, row 1 allows 8 to 14.
    r.minSize = k == 0 ? 7 : 8;
    r.maxSize = k == 0 ? 12 : 14;
    const auto chosen = windows_.dialogs.font(this, r);
    if (!chosen) return;
    // The report could not use it: its lines would lie on top of each other.
    if (const QString why = fontSizeProblem(k, chosen->size); !why.isEmpty()) {
        windows_.dialogs.message(this, QString(), QStringLiteral("Schrift nicht übernommen: ") + why);
        return;
    }
    // All three settings are written together after the checks, so a rejected font leaves the
    // previous one complete.
    st.Fona[k] = chosen->family;
    st.Fobo[k] = chosen->bold;
    st.Fosi[k] = chosen->size;
    showFont(k);
}

// A file-open dialog with a sample name and filter stands in for choosing a folder; only the
// folder part of the result is kept.
void FrmBenutz::chooseFolder(Box* box) {
    const bool kalvex = box == txtPathKalvex_;
    const auto chosen = windows_.dialogs.openFile(
        this,
        kalvex
            ? FileRequest::make(QStringLiteral("Suchen Pfad Kalvex-Daten"), QStringLiteral("x.kx"),
                                QStringLiteral("Kalvex-Dateien  *.kx|*.kx"))
            : FileRequest::make(QStringLiteral("Suchen Pfad FBH-Daten"), QStringLiteral("x.df"),
                                QStringLiteral("FBH-Dateien  *.df|*.df")));
    if (!chosen) return;
    // The folder of the chosen file, with its separator at the end.
    QString folder = *chosen;
    // Characters are dropped from the end up to the last '\', '/' or ':'. "C:\Daten\Netz.kx"
    // becomes "C:\Daten\", "D:x.kx" becomes "D:", and a name with none of these becomes empty.
    while (!folder.isEmpty() && !folder.endsWith(u'\\') && !folder.endsWith(u'/') &&
           !folder.endsWith(u':'))
        folder.chop(1);
    // setText fires the box's textChanged connection, and that connection writes the path into the
    // settings.
    box->setText(folder);
}

// The confirmation is shown only when SaveSettings reports success; otherwise the label stays as
// it was.
void FrmBenutz::save() {
    QString confirmation;
    if (SaveSettings(s, &confirmation)) lblMeld_->setText(confirmation);
}

// The false matches the restore(false) in the constructor.
void FrmBenutz::closeEvent(QCloseEvent* event) {
    frame_->remember(false);
    event->accept();
}
