#include "frmobjekt.h"

#include "model/session.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

struct Row {
    int index;
    int y;
    const char* label;
    int labelX;
    int boxX;
    int boxWidth;
};

// Full boxes are 641 wide at x 136; telephone and e-mail boxes 273 wide.
const Row kRows[] = {
    {0, 24, "Objekt", 8, 136, 641},
    {1, 40, "Adresse", 8, 136, 641},
    {6, 72, "Bauherrschaft", 8, 136, 641},
    {7, 88, "Vertretung", 8, 136, 641},
    {8, 104, "Adresse", 8, 136, 641},
    {9, 120, "Tel", 104, 136, 273},
    {11, 120, "E-mail", 456, 504, 273},
    {12, 152, "Architekt", 8, 136, 641},
    {13, 168, "Sachbearbeitung", 8, 136, 641},
    {14, 184, "Adresse", 8, 136, 641},
    {15, 200, "Tel", 104, 136, 273},
    {17, 200, "E-mail", 456, 504, 273},
    {18, 232, "Verfasser", 8, 136, 641},
    {19, 248, "Sachbearbeitung", 8, 136, 641},
    {20, 264, "Adresse", 8, 136, 641},
    {21, 280, "Tel", 104, 136, 273},
    {23, 280, "E-mail", 456, 504, 273},
};

} // namespace

FrmObjekt::FrmObjekt(Windows& windows)
    : s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmObjekt, QStringLiteral("1_Info.hlp"))) {
    setFixedSize(784, 461);

    auto addBox = [this](int index, int x, int y, int w) {
        Box* b = frame_->box(arrayName("txtObj", index), x, y, w, 17);
        b->setFont(lucidaConsole(9));
        b->cyanOnFocus = true;
        txtObj_[index] = b;
    };
    for (const Row& r : kRows) {
        const int labelWidth = r.labelX == 8 ? 124 : (r.labelX == 104 ? 30 : 46);
        frame_->label(arrayName("lbObj", r.index), QString::fromUtf8(r.label), r.labelX, r.y,
                      labelWidth);
        addBox(r.index, r.boxX, r.y, r.boxWidth);
    }
    frame_->label(QStringLiteral("lbBemerkung"), QStringLiteral("Bemerkung"), 8, 312, 124);
    for (int i = 24; i <= 29; ++i) addBox(i, 136, 312 + 16 * (i - 24), 641);
    frame_->helpLine(QStringLiteral(" F1 = Hilfe"), 0, 440, 784);

    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));
    frame_->onActivate = [this] { setCaption(); };

    // Empty architect and author texts take the defaults of the settings; the snapshot
    // comes after, so the defaults are no change of the project.
    Project& p = s.project;
    opening_ = p.Obj;
    for (int i = 0; i <= 29; ++i) {
        if (i >= 12 && i <= 23 && p.Obj[i].isEmpty()) p.Obj[i] = s.settings.Arpv[i - 12];
        Box* b = txtObj_[i];
        if (!b) continue;
        const bool shortBox = i == 9 || i == 11 || i == 15 || i == 17 || i == 21 || i == 23;
        b->setMaxLength(shortBox ? 38 : 90);
        b->setText(p.Obj[i]);
        b->setCursorPosition(0);
        connect(b, &QLineEdit::textChanged, this,
                [this, i](const QString& t) { s.project.Obj[i] = t; });
        connect(b, &Box::left, this, &FrmObjekt::changeCheck);
    }
    watch_.snapshot();
    // The default addresses filled in are no change.
    s.history.absorb(ChangeScope::headOnly());
    frame_->restore(false);
    setCaption();
    connect(&s.history, &ChangeHistory::changed, this, &FrmObjekt::projectChanged);
}

QString FrmObjekt::headerTexts() const {
    QString all;
    for (int i = 0; i <= 29; ++i) all += s.project.Obj[i];
    return all;
}

void FrmObjekt::changeCheck() {
    if (watch_.changed()) s.Changed = true;
    s.history.record(QStringLiteral("Eingabe Objekt"), ChangeScope::headOnly(), this);
}

void FrmObjekt::projectChanged(const ChangeNotice& n) {
    if (n.source == this || !(n.head || n.kind == ChangeNotice::Kind::Reset)) return;
    for (int i = 0; i <= 29; ++i)
        if (Box* b = txtObj_[i]; b && b->text() != s.project.Obj[i]) {
            b->setText(s.project.Obj[i]);
            b->setCursorPosition(0);
        }
    watch_.snapshot();
}

void FrmObjekt::setCaption() {
    frame_->setCaption({QStringLiteral("Objekt"), s.Obco});
}

void FrmObjekt::closeEvent(QCloseEvent* event) {
    // A box the user has not left yet still counts.
    changeCheck();
    // Opened and left without a change, the project is as it was: the defaults shown in
    // empty boxes become the project's only with a change of the header.
    if (!watch_.changed()) s.project.Obj = opening_;
    frame_->remember(false);
    event->accept();
}
