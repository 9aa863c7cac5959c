#include "frmteilstr.h"

#include "calc/plausibility.h"
#include "calc/sectioncalc.h"
#include "files/numtext.h"
#include "model/records.h"
#include "model/session.h"
#include "ui/controls.h"
#include "ui/editinglevel.h"
#include "ui/fonts.h"
#include "ui/resist.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// Inside an outer size of 11520 x 8415 form units.
constexpr int kWidth = twips(11520) - kSideBorders;
const int kHeight = innerHeight(8415);

// Four columns of a caption and its box, and the totals at the right.
constexpr int kCapA = 12, kBoxA = 84;
constexpr int kCapB = 172, kBoxB = 236;
constexpr int kCapC = 324, kBoxC = 390;
constexpr int kCapD = 478, kBoxD = 544;
constexpr int kCapR = 632, kBoxR = 682;
constexpr int kBoxW = 76;
constexpr int kTotalW = 70;

// Rows from top to bottom.
constexpr int kRowName = 6, kRowButtons = 30, kRowPoints = 54, kRowFlow = 78, kRowPar = 102;
constexpr int kLine1 = 127, kRowRK = 131, kRowLength = 156, kRowSides = 180;
constexpr int kRowResults1 = 204, kRowResults2 = 226, kLine2 = 250;
constexpr int kRowZetaHead = 253, kRowZeta = 271, kZetaPitch = 23, kLine3 = 341;
constexpr int kRowSto = 345, kRowKv = 370, kRowValve = 394, kLine4 = 418;
constexpr int kRowTotal = 422, kRowRemark = 446;
const int kRowHelp = kHeight - 17, kRowMessages = kRowHelp - 38;

const QColor kRed(255, 0, 0);
const QColor kLightOrange(255, 192, 128);

const QString kF1 = QStringLiteral(" F1 = Hilfe");
constexpr int kRowLastZeta = kRowZeta + 2 * kZetaPitch;

// The section's results as the window shows them: the caption, the label, the field and its
// decimals. Totals are framed at the right.
struct ResultRow {
    const char* caption;
    const char* captionText;
    int capX, capW;
    const char* name;
    int x, y, w;
    bool total;
    float Section::*field;
    int decimals;
};
constexpr ResultRow kResultRows[] = {
    {"lbDh", "Dh [m]", kCapA, 70, "lblDh", kBoxA, kRowResults1 + 2, kBoxW, false, &Section::Dh, 4},
    {"lbAa", "A [m2]", kCapB, 62, "lblAa", kBoxB, kRowResults1 + 2, kBoxW, false, &Section::Aa, 6},
    {"lbVv", "v [m/s]", kCapC, 64, "lblVv", kBoxC, kRowResults1 + 2, kBoxW, false, &Section::Vv, 3},
    {"lbPd", "p dyn [Pa]", kCapD, 64, "lblPd", kBoxD, kRowResults1 + 2, kBoxW, false, &Section::Pd,
     2},
    {"lbRe", "Re", kCapA, 70, "lblRe", kBoxA, kRowResults2 + 2, kBoxW, false, &Section::Re, 0},
    {"lbLamda", "lamda", kCapC, 64, "lblLamda", kBoxC, kRowResults2 + 2, kBoxW, false,
     &Section::Lamda, 4},
    {"lbRr", "R [Pa/m]", kCapD, 64, "lblRr", kBoxD, kRowResults2 + 2, kBoxW, false, &Section::Rr,
     2},
    {"lbDpl", "dpl [Pa]", kCapR, 50, "lblDpl", kBoxR, kRowResults2, kTotalW, true, &Section::Dpl,
     0},
    {"lbZetot", "zeta tot", 518, 50, "lblZetot", 566, kRowLastZeta + 2, 56, false, &Section::Zetot,
     2},
    {"lbDpz", "dpz [Pa]", kCapR, 50, "lblDpz", kBoxR, kRowLastZeta, kTotalW, true, &Section::Dpz,
     0},
    {"lbZetav", "zeta v", kCapD, 64, "lblZetav", kBoxD, kRowKv + 2, kBoxW, false, &Section::Zetav,
     2},
    {"lbDpk", "dpk [Pa]", kCapR, 50, "lblDpk", kBoxR, kRowValve, kTotalW, true, &Section::Dpk, 0},
    {"lbDp", "dp  [Pa]", kCapR, 50, "lblDp", kBoxR, kRowTotal, kTotalW, true, &Section::Dp, 0},
};

// A strang or section number as the locked boxes show it: a leading blank when it is
// not negative.
QString withBlank(int n) {
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

QFont boxFont() {
    return msSansSerif(8.25, true);
}

// A label on the form's own background, or shaded.
void shade(QLabel* l, const QColor* colour) {
    l->setAutoFillBackground(colour != nullptr);
    if (colour) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, *colour);
        l->setPalette(p);
    }
}

void shadeIf(QLabel* l, bool high) {
    shade(l, high ? &kLightOrange : nullptr);
}

void horizontalLine(QWidget* parent, int y) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, y, kWidth - 16, 3);
}

} // namespace

FrmTeilstr::FrmTeilstr(Windows& windows)
    : s(windows.s), windows_(windows),
      frame_(new WindowFrame(this, windows, windowName::frmTeilstr,
                             QStringLiteral("3_Druckverlust.hlp"))),
      watch_([this] { return MeasureSection(); },
             [](const Measure& now, const Measure& before) {
                 return now.values != before.values || now.texts != before.texts;
             }) {
    setFixedSize(kWidth, kHeight);
    buildLayout();
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("x"));
    frame_->onKey = [this](QKeyEvent* e) { return onKey(e->key()); };
    frame_->onActivate = [this] { activation(); };
    frame_->restore(false);
    connect(&s.history, &ChangeHistory::changed, this, &FrmTeilstr::projectChanged);
    activation();
}

FrmTeilstr::~FrmTeilstr() {
    // Boxes still holding the focus report leaving while the window goes: nobody listens.
    for (QObject* child : children()) child->disconnect(this);
    s.sectionEditorActive = false;
}

QRect FrmTeilstr::sketchArea() {
    return QRect(QPoint(9400, 400), QPoint(10500, 1500) - QPoint(1, 1));
}

qint16 FrmTeilstr::Sb() const {
    return static_cast<qint16>(std::clamp<int>(s.Sb, 1, kStrangs));
}

qint16 FrmTeilstr::Nb() const {
    return static_cast<qint16>(std::clamp<int>(s.Nb, 1, kSections));
}

Section& FrmTeilstr::sec() const {
    return s.project.strang[Sb()].sec[Nb()];
}

// ---------------------------------------------------------------------------------------
// Building the window

QLabel* FrmTeilstr::caption(const char* name, const QString& text, int x, int y, int w) {
    return frame_->label(QString::fromLatin1(name), text, x, y + 2, w);
}

QLabel* FrmTeilstr::result(const char* name, int x, int y, int w, bool total) {
    QLabel* l = frame_->label(QString::fromLatin1(name), QString(), x, y, w, total ? 20 : 17);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(msSansSerif(8.25, total));
    if (total) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setMargin(2);
    } else {
        l->setIndent(3);
    }
    return l;
}

Box* FrmTeilstr::numberBox(const char* name, int x, int y, int w,
                           std::function<float&(Section&)> field, const QString& help,
                           bool negative) {
    Box* b = frame_->box(QString::fromLatin1(name), x, y, w);
    b->setFont(boxFont());
    b->selectOnEntry = true;
    b->setNumeric(false, negative);
    // The empty box is 0; a text on its way to a number ("-", "1e") stores nothing yet.
    connect(b, &QLineEdit::textChanged, this, [this, field](const QString& t) {
        if (filling_) return;
        if (const auto v = typedFloat(t)) field(sec()) = *v;
    });
    connect(b, &Box::entered, this, [this, help] { ShowHelpLine(help); });
    connect(b, &Box::refused, this, [this](const QString& t) { refusedText(t); });
    return b;
}

Box* FrmTeilstr::integerBox(const char* name, int x, int y, int w,
                            std::function<qint16&(Section&)> field, const QString& help) {
    Box* b = frame_->box(QString::fromLatin1(name), x, y, w);
    b->setFont(boxFont());
    b->selectOnEntry = true;
    b->setNumeric(true, false); // counts and numbers of things
    connect(b, &QLineEdit::textChanged, this, [this, field](const QString& t) {
        if (filling_) return;
        if (const auto v = typedInt(t)) field(sec()) = *v;
    });
    connect(b, &Box::entered, this, [this, help] { ShowHelpLine(help); });
    connect(b, &Box::refused, this, [this](const QString& t) { refusedText(t); });
    return b;
}

void FrmTeilstr::refusedText(const QString& typed) {
    // Shown in the error line until the next calculation of the section has been shown.
    refusal_ = QStringLiteral(" \"%1\" ist keine Zahl, der Wert davor gilt  ").arg(typed);
}

Box* FrmTeilstr::textBox(const char* name, int x, int y, int w, int maxLength,
                         std::function<void(const QString&)> store) {
    Box* b = frame_->box(QString::fromLatin1(name), x, y, w);
    b->setMaxLength(maxLength);
    connect(b, &QLineEdit::textChanged, this, [this, store](const QString& t) {
        if (!filling_) store(t);
    });
    return b;
}

QPushButton* FrmTeilstr::arrowButton(const char* name, const QString& text, int x, int y, int w) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, 20);
    b->setFont(msSansSerif(8.25, true));
    return b;
}

struct FrmTeilstr::NumberRow {
    QLabel* FrmTeilstr::*caption;
    const char* captionName;
    const char* captionText; // empty: set with the project's units
    int capX, capW;
    Box* FrmTeilstr::*box;
    const char* name;
    int x, y, w;
    float Section::*real;   // a number box, or
    qint16 Section::*count; // an integer box
    QString help;
    bool negative = false;
};

// The number boxes in the order of the rows: caption, box, the field it edits, its help
// line. Leaving any of them recalculates the section.
std::span<const FrmTeilstr::NumberRow> FrmTeilstr::numberRows() {
    static const QString rund = QStringLiteral(" F1 = Hilfe      F2 = Rohr-Dimensionen");
    static const QString valveHelp = QStringLiteral(" F1 = Hilfe      F2 = geöffnete Stellorgane");
    static const NumberRow rows[] = {
        {&FrmTeilstr::lbMpin_, "lbMpin", "", kCapA, 70, &FrmTeilstr::txtMpin_, "txtMpin", kBoxA,
         kRowFlow, kBoxW, &Section::Mpin, nullptr, kF1},
        {&FrmTeilstr::lbVpin_, "lbVpin", "", kCapB, 62, &FrmTeilstr::txtVpin_, "txtVpin", kBoxB,
         kRowFlow, kBoxW, &Section::Vpin, nullptr, kF1},
        {nullptr, "lbPar", "Parallel", kCapA, 70, &FrmTeilstr::txtPar_, "txtPar", kBoxA, kRowPar,
         40, nullptr, &Section::Par, kF1},
        {nullptr, "lbLang", "L [m]", kCapA, 70, &FrmTeilstr::txtLang_, "txtLang", kBoxA, kRowLength,
         kBoxW, &Section::Lang, nullptr, kF1},
        {nullptr, "lbKs", "k [mm]", kCapB, 62, &FrmTeilstr::txtKs_, "txtKs", kBoxB, kRowLength,
         kBoxW, &Section::Ks, nullptr, QStringLiteral(" F1 = Hilfe      F2 = Rauigkeit")},
        {&FrmTeilstr::lbDia_, "lbDia", "D [m]", kCapC, 64, &FrmTeilstr::txtDia_, "txtDia", kBoxC,
         kRowLength, kBoxW, &Section::Dia, nullptr, rund},
        {&FrmTeilstr::lbA1_, "lbA1", "a [m]", kCapA, 70, &FrmTeilstr::txtA1_, "txtA1", kBoxA,
         kRowSides, kBoxW, &Section::A1, nullptr, kF1},
        {&FrmTeilstr::lbA2_, "lbA2", "b [m]", kCapB, 62, &FrmTeilstr::txtA2_, "txtA2", kBoxB,
         kRowSides, kBoxW, &Section::A2, nullptr, kF1},
        {&FrmTeilstr::lbAka_, "lbAka", "A [m2]", kCapA, 70, &FrmTeilstr::txtAka_, "txtAka", kBoxA,
         kRowSides, kBoxW, &Section::Aka, nullptr, kF1},
        {&FrmTeilstr::lbUka_, "lbUka", "U [m]", kCapB, 62, &FrmTeilstr::txtUka_, "txtUka", kBoxB,
         kRowSides, kBoxW, &Section::Uka, nullptr, kF1},
        {&FrmTeilstr::lbKvin_, "lbKvin", "", kCapA, 70, &FrmTeilstr::txtKvin_, "txtKvin", kBoxA,
         kRowKv, kBoxW, &Section::Kvin, nullptr, valveHelp},
        // A fixed difference below 0 stands for a pump.
        {&FrmTeilstr::lbDpin_, "lbDpin", "dpk [Pa]", kCapB, 62, &FrmTeilstr::txtDpin_, "txtDpin",
         kBoxB, kRowKv, kBoxW, &Section::Dpin, nullptr, kF1, true},
        {&FrmTeilstr::lbVEnr_, "lbVEnr", "verwenden Stellorgan Nr.", kCapA, 140,
         &FrmTeilstr::txtVEnr_, "txtVEnr", 154, kRowValve, 30, nullptr, &Section::VEnr, valveHelp},
    };
    return rows;
}

void FrmTeilstr::buildLayout() {
    const QString zetaHelp = QStringLiteral(" F1 = Hilfe      F2 = Zeta-Werte");

    const std::span<const NumberRow> rows = numberRows();
    // Rows [from, to) of the table, where they come in the tab order.
    const auto numberBoxes = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const NumberRow& r = rows[i];
            QLabel* c =
                caption(r.captionName, QString::fromUtf8(r.captionText), r.capX, r.y, r.capW);
            if (r.caption) this->*r.caption = c;
            this->*r.box =
                r.real
                    ? numberBox(
                          r.name, r.x, r.y, r.w,
                          [f = r.real](Section& x) -> float& { return x.*f; }, r.help, r.negative)
                    : integerBox(
                          r.name, r.x, r.y, r.w,
                          [f = r.count](Section& x) -> qint16& { return x.*f; }, r.help);
        }
    };

    // Row 1: strang and section numbers, the section's name, the level.
    QLabel* lbS = caption("lbS", QStringLiteral("S"), kCapA, kRowName, 14);
    txtS_ = frame_->box(QStringLiteral("txtS"), 28, kRowName, 44, 22);
    QLabel* lbN = caption("lbR", QStringLiteral("N"), kCapB - 88, kRowName, 14);
    txtR_ = frame_->box(QStringLiteral("txtR"), 100, kRowName, 60, 22);
    for (Box* b : {txtS_, txtR_}) {
        b->setFont(msSansSerif(9.75, true));
        b->setLocked(true);
        b->setShade(kLockedGrey);
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QLabel* l : {lbS, lbN}) l->setFont(calibri(9.75));
    caption("lbTsbez", QStringLiteral("Teilstr-Bez"), kCapB, kRowName, 62);
    txtTsbez_ = textBox("txtTsbez", kBoxB, kRowName, 150, 18,
                        [this](const QString& t) { sec().Tsbez = t; });
    txtTsbez_->setFont(lucidaConsole(9));
    txtTsbez_->cyanOnFocus = true;
    levelDigit(this, QStringLiteral("3"), kWidth - 8);

    // Row 3: start and end point.
    caption("lbPta", QStringLiteral("Anfang"), kCapA, kRowPoints, 60);
    txtPta_ = textBox("txtPta", kBoxA, kRowPoints, 48, 4, [this](const QString& t) {
        if (Nb() == 1) s.project.strang[Sb()].sec[0].Pte = t;
    });
    caption("lbPte", QStringLiteral("Ende"), kCapB, kRowPoints, 60);
    txtPte_ =
        textBox("txtPte", kBoxB, kRowPoints, 48, 4, [this](const QString& t) { sec().Pte = t; });
    for (Box* b : {txtPta_, txtPte_}) {
        b->setFont(msSansSerif(9.75, true));
        b->selectOnEntry = true;
        connect(b, &Box::entered, this, [this] { ShowHelpLine(kF1); });
    }

    // Row 4 and 5: flows and parallel paths.
    numberBoxes(0, 3);
    lbMpVp_ = caption("lbMpVp", QString(), kCapC, kRowFlow, 64);
    lblMpVp_ = result("lblMpVp", kBoxC, kRowFlow, kBoxW, true);
    lblMpVp_->setFont(msSansSerif(8.25, false));
    horizontalLine(this, kLine1);

    // Rows 6 to 8: the cross-section.
    QLabel* rk = caption("lbRK", QStringLiteral("Rohr/Kanal"), kCapA, kRowRK, 70);
    QFont bold = calibri();
    bold.setBold(true);
    rk->setFont(bold);
    cboRK_ = frame_->choiceList(QStringLiteral("cboRK"), kBoxA, kRowRK, 152);
    cboRK_->addItems(
        {QStringLiteral("Rund"), QStringLiteral("Rechteckig"), QStringLiteral("Allgemeine Form")});
    numberBoxes(3, 10);

    // The results of rows 9 to 18, from their table.
    for (const ResultRow& r : kResultRows) {
        caption(r.caption, QString::fromUtf8(r.captionText), r.capX, r.y - (r.total ? 0 : 2),
                r.capW);
        results_.push_back({result(r.name, r.x, r.y, r.w, r.total), r.field, r.decimals});
    }
    lblRr_ = findChild<QLabel*>(QStringLiteral("lblRr"));
    lblDpz_ = findChild<QLabel*>(QStringLiteral("lblDpz"));
    lblDpk_ = findChild<QLabel*>(QStringLiteral("lblDpk"));

    // Rows 9 and 10: the results of the pipe, and how it flows.
    lblFlow_ = caption("lblFlow", QString(), kCapB, kRowResults2, 140);
    horizontalLine(this, kLine2);

    // Rows 11 to 14: single resistances.
    caption("lbEinzel", QStringLiteral("Einzelwiderstände"), kCapA, kRowZetaHead - 2, 160)
        ->setFont(bold);
    for (int k = 0; k < 3; ++k) buildZetaRow(k, zetaHelp);
    horizontalLine(this, kLine3);

    // Rows 15 to 17: the valve.
    caption("lbSto", QStringLiteral("Stellorgan"), kCapA, kRowSto, 70)->setFont(bold);
    cboSto_ = frame_->choiceList(QStringLiteral("cboSto"), kBoxA, kRowSto, 228);
    cboSto_->addItems({QStringLiteral("kein Stellorgan"), QStringLiteral("kv bekannt"),
                       QStringLiteral("dpk bekannt"), QStringLiteral("dp aus Referenzstrang 0")});
    numberBoxes(10, 13);
    lbKvb_ = caption("lbKvb", QString(), kCapC, kRowKv, 64);
    lblKvb_ = result("lblKvb", kBoxC, kRowKv + 2, kBoxW);
    lblVfab_ = caption("lblVfab", QString(), 192, kRowValve, 280);
    lbVE_ = caption("lbVE", QStringLiteral("Pre"), kCapD, kRowValve, 64);
    lblVE_ = caption("lblVE", QString(), kBoxD, kRowValve, kBoxW);
    lblVE_->setFont(msSansSerif(8.25, true));
    horizontalLine(this, kLine4);

    // Row 18 and 19: the total and the remark.
    caption("lbTotal", QStringLiteral("Total Teilstrecke"), kCapA, kRowTotal, 160)->setFont(bold);
    caption("lbTsbem", QStringLiteral("Bemerkung"), kCapA, kRowRemark, 70);
    txtTsbem_ = textBox("txtTsbem", kBoxA, kRowRemark, kBoxR + kTotalW - kBoxA, 90,
                        [this](const QString& t) { sec().Tsbem = t; });
    txtTsbem_->setFont(lucidaConsole(9));
    txtTsbem_->cyanOnFocus = true;
    connect(txtTsbem_, &Box::entered, this, [this] {
        ShowHelpLine(kF1);
        noSelection(txtTsbem_);
    });

    // Rows 20 and 21: the section calculation's two lines and the help line.
    lblMeld_ = messageLabel(this, QStringLiteral("lblMeld"), 8, kRowMessages, 368, 36);
    lblMelo_ = messageLabel(this, QStringLiteral("lblMelo"), 384, kRowMessages, 368, 36);
    lblHlz_ = frame_->helpLine(kF1, 0, kRowHelp, kWidth);
    // Plausibility hints: in row 2 beside the steps, where the eye passes on its way from the
    // name to the values; the sketch begins at the right.
    lblPlausi_ = frame_->label(QStringLiteral("lblPlausi"), QString(), kCapB, kRowButtons, 444, 20);
    lblPlausi_->setIndent(3);

    std::vector<Box*> recalculating{txtPta_, txtPte_};
    for (const NumberRow& r : rows) recalculating.push_back(this->*r.box);
    buildSteps();
    wire(recalculating);
}

// Row k of the single resistances: its zeta value, the text from the list and the count.
void FrmTeilstr::buildZetaRow(int k, const QString& zetaHelp) {
    const int y = kRowZeta + k * kZetaPitch;
    frame_->label(arrayName("lbZeta", k), QStringLiteral("zeta"), kCapA, y + 2, 40);
    Box* zeta = frame_->box(arrayName("txtZeta", k), kBoxA, y, 60);
    zeta->setFont(boxFont());
    zeta->selectOnEntry = true;
    zeta->setNumeric(false, true); // a negative zeta value has its meaning
    connect(zeta, &QLineEdit::textChanged, this, [this, k](const QString& t) {
        if (filling_) return;
        if (const auto v = typedFloat(t)) sec().zeta[k].Zeta = *v;
    });
    connect(zeta, &Box::refused, this, [this](const QString& t) { refusedText(t); });
    connect(zeta, &Box::entered, this, [this, k, zetaHelp] {
        ShowHelpLine(zetaHelp);
        ZetaAtEntry = sec().zeta[k].Zeta;
    });
    connect(zeta, &Box::left, this, [this, k] {
        if (listening()) zetaLeft(k);
    });
    txtZeta_[k] = zeta;
    lblZetxt_[k] = frame_->label(arrayName("lblZetxt", k), QString(), 150, y + 2, 272);
    lblZetxt_[k]->setFont(lucidaConsole(9));
    frame_->label(arrayName("lbAnz", k), QStringLiteral("Anzahl"), 428, y + 2, 44);
    Box* anz = frame_->box(arrayName("txtAnz", k), 474, y, 36);
    anz->setFont(boxFont());
    anz->selectOnEntry = true;
    anz->setNumeric(true, false);
    connect(anz, &QLineEdit::textChanged, this, [this, k](const QString& t) {
        if (filling_) return;
        if (const auto v = typedInt(t)) sec().zeta[k].Anz = *v;
    });
    connect(anz, &Box::refused, this, [this](const QString& t) { refusedText(t); });
    connect(anz, &Box::entered, this, [this, k, anz] {
        ShowHelpLine(kF1);
        const ZetaItem& z = sec().zeta[k];
        // A value without a count counts once: the box says so before it is typed over.
        if (z.Anz == 0 && z.Zeta != 0) {
            anz->setText(QStringLiteral("1"));
            anz->selectAll();
        }
    });
    connect(anz, &Box::left, this, [this] {
        if (listening()) recalculate();
    });
    txtAnz_[k] = anz;
}

// Row 2: the steps between strangs and sections, last in the tab order.
void FrmTeilstr::buildSteps() {
    cmdPrevs_ = arrowButton("cmdPrevs", QStringLiteral("<"), 28, kRowButtons, 21);
    cmdNexts_ = arrowButton("cmdNexts", QStringLiteral(">"), 51, kRowButtons, 21);
    cmdPrev_ = arrowButton("cmdPrev", QStringLiteral("<"), 100, kRowButtons, 19);
    cmdVerz_ = arrowButton("cmdVerz", QStringLiteral("^"), 120, kRowButtons, 20);
    cmdNext_ = arrowButton("cmdNext", QStringLiteral(">"), 141, kRowButtons, 19);
    for (QPushButton* b : {cmdPrevs_, cmdNexts_, cmdPrev_, cmdNext_}) cyanWhileFocused(b);
    // The help line follows the focus to every button, "^" included: a line left over
    // from a box would offer keys that do nothing there.
    for (QPushButton* b : {cmdPrevs_, cmdNexts_, cmdPrev_, cmdVerz_, cmdNext_})
        b->installEventFilter(this);
    connect(cmdPrev_, &QPushButton::clicked, this, [this] { stepSection(-1); });
    connect(cmdNext_, &QPushButton::clicked, this, [this] { stepSection(+1); });
    connect(cmdPrevs_, &QPushButton::clicked, this, [this] { stepStrang(-1); });
    connect(cmdNexts_, &QPushButton::clicked, this, [this] { stepStrang(+1); });
    connect(cmdVerz_, &QPushButton::clicked, this,
            [this] { windows_.open(windowName::frmStrang); });
}

// What the boxes and lists do when the user enters, leaves or chooses.
void FrmTeilstr::wire(const std::vector<Box*>& recalculating) {
    // A refusal stays in the error line until the user goes on to another box.
    for (Box* b : findChildren<Box*>())
        connect(b, &Box::entered, this, [this] { refusal_.clear(); });

    // Leaving a box recalculates; the name and the remark differ.
    connect(txtMpin_, &Box::left, this, [this] {
        if (listening()) switchFlowInput(true);
    });
    connect(txtVpin_, &Box::left, this, [this] {
        if (listening()) switchFlowInput(false);
    });
    for (Box* b : recalculating)
        connect(b, &Box::left, this, [this] {
            if (listening()) recalculate();
        });
    connect(txtTsbez_, &Box::entered, this, [this] { enterName(); });
    connect(txtTsbez_, &Box::left, this, [this] {
        if (listening()) leaveName();
    });

    // A box that does not recalculate (the remark) is a step of its own as well.
    for (Box* b : findChildren<Box*>())
        connect(b, &Box::left, this, [this] {
            if (listening() && !Showing) recordEdit();
        });

    connect(cboRK_, &QComboBox::activated, this, &FrmTeilstr::rkChosen);
    connect(cboRK_, &ChoiceList::left, this, [this] {
        if (listening()) rkChosen(cboRK_->currentIndex());
    });
    connect(cboSto_, &QComboBox::activated, this, &FrmTeilstr::stoChosen);
    connect(cboSto_, &ChoiceList::left, this, [this] {
        if (listening()) stoChosen(cboSto_->currentIndex());
    });
}

// ---------------------------------------------------------------------------------------
// Calculation, messages, change detection

bool FrmTeilstr::editorActive() const {
    const QWidget* active = QApplication::activeWindow();
    if (active == this) return true;
    // The choice list and the message boxes this window opened are part of its work.
    return active && active->parentWidget() && active->parentWidget()->window() == this;
}

void FrmTeilstr::Ncalc() {
    if (calculating_) return;
    calculating_ = true;
    s.sectionEditorActive = editorActive();
    calc::calcSection(s, Sb(), Nb());
    calculating_ = false;
    showMessages();
}

void FrmTeilstr::showMessages() {
    const SectionMessages& m = s.messages.section;
    MessageLine meld = m.meld;
    if (!refusal_.isEmpty()) {
        meld.caption = refusal_ + meld.caption;
        meld.shade = MessageLine::Shade::Red;
        meld.visible = true;
    }
    showMessageLine(lblMeld_, meld);
    showMessageLine(lblMelo_, m.melo);
    shadeIf(lblRr_, m.highR);
    shadeIf(lblDpz_, m.highDpz);
    shadeIf(lblDpk_, m.highDpk);
    showPlausibility();
}

void FrmTeilstr::showPlausibility() {
    const QList<calc::Plausibility> found =
        calc::sectionWarnings(s.project, s.plausibility, Sb(), Nb());
    QStringList reasons;
    for (const calc::Plausibility& w : found) reasons << w.reason;
    QString text;
    if (!reasons.isEmpty()) {
        text = QStringLiteral("Hinweis: ") + reasons.first();
        if (reasons.size() > 1) text += QStringLiteral("  (+%1)").arg(reasons.size() - 1);
    }
    const QFontMetrics metrics(lblPlausi_->font());
    lblPlausi_->setText(metrics.elidedText(text, Qt::ElideRight, lblPlausi_->width() - 8));
    lblPlausi_->setToolTip(reasons.join(u'\n'));
    shadeIf(lblPlausi_, !reasons.isEmpty());
}

bool FrmTeilstr::takeDefaults() {
    Strang& st = s.project.strang[Sb()];
    Section& x = sec();
    const Section before = x;
    // A new section starts with the flow of the one before it, and with its cross-section
    // form while no dimension is typed: a duct goes on as a duct. The dimensions are the
    // user's to type.
    if (x.Mpin == 0 && x.Vpin == 0) {
        const Section& previous = st.sec[Nb() - 1];
        x.Mpin = previous.Mpin;
        x.Vpin = previous.Vpin;
        const bool noDimension = x.Dia == 0 && x.A1 == 0 && x.A2 == 0 && x.Aka == 0 && x.Uka == 0;
        if (x.RK == 0 && noDimension && Nb() > 1 && previous.RK >= 0 && previous.RK <= 2)
            x.RK = previous.RK;
    }
    if (x.Par <= 0) x.Par = 1;
    if (x.Ks <= 0) x.Ks = s.project.KsVor;
    return x.Mpin != before.Mpin || x.Vpin != before.Vpin || x.Par != before.Par ||
           x.Ks != before.Ks || x.RK != before.RK;
}

void FrmTeilstr::switchFlowInput(bool massLeft) {
    // The entered flow emptied: the section keeps its flow, now entered in the other box.
    Section& x = sec();
    if (x.Mpin != 0 || x.Vpin != 0) return;
    const double perTime = s.project.Tim != 0 ? 3600.0 : 1.0;
    // Six digits: 250 kg/h stays 250 after its way through m3/s and back.
    const auto sixDigits = [](double v) {
        const double scale = std::pow(10.0, 5 - std::floor(std::log10(v)));
        return float(std::round(v * scale) / scale);
    };
    if (massLeft && x.Vp > 0) x.Vpin = sixDigits(x.Vp * perTime);
    if (!massLeft && x.Mp > 0) x.Mpin = sixDigits(x.Mp * perTime);
}

void FrmTeilstr::recalculate() {
    // The defaults the display gives are taken first: what is shown was calculated.
    takeDefaults();
    Ncalc();
    CheckChanged();
    ShowTeilstr();
}

FrmTeilstr::Measure FrmTeilstr::MeasureSection() const {
    // Every value on its own: a sum would miss two values swapped (the sides of a
    // rectangle, two zeta rows), and the edit would be lost without the question.
    const Strang& st = s.project.strang[Sb()];
    const Section& x = st.sec[Nb()];
    Measure m;
    const auto take = [&m](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>)
            m.texts << v;
        else
            m.values.push_back(float(v));
    };
    // What the user enters into the section, and of the strang its reference and count.
    records::eachField(records::kSection, [&](const auto& f) {
        if (f.about.role == records::Role::Input) take(f.of(x));
    });
    // The results the editor shows beside them, as the check has always counted them.
    for (float v : {float(st.RefVon), float(st.RefBis), x.Dp}) take(v);
    for (const QString* t : {&x.Flow, &x.Ve}) take(*t);
    take(st.Stref);
    take(st.Nts);
    if (Nb() == 1) take(st.sec[0].Pte);
    return m;
}

void FrmTeilstr::snapshot() {
    watch_.snapshot();
}

void FrmTeilstr::CheckChanged() {
    if (Showing) return;
    if (watch_.changed()) {
        s.Changed = true;
        s.project.slot(0, 0).Ok = false; // the results of the network no longer hold
        // Seen once: a later check of the same edit, after another window has calculated
        // the network with it, must not undo that calculation.
        snapshot();
    }
    recordEdit();
}

void FrmTeilstr::recordEdit() {
    s.history.record(QStringLiteral("Eingabe Teilstrecke %1.%2").arg(Sb()).arg(Nb()),
                     ChangeScope::sectionOf(Sb(), Nb()), this);
}

void FrmTeilstr::projectChanged(const ChangeNotice& n) {
    using Kind = ChangeNotice::Kind;
    if (n.source == this || n.kind == Kind::Saved || closing_ || calculating_) return;
    // Undone or redone in one section: that section is shown, wherever the editor was.
    const bool stepBack = n.kind == Kind::Undo || n.kind == Kind::Redo;
    if (stepBack && !n.structural() && n.firstStrang >= 1 && n.section > 0) {
        s.Sb = n.firstStrang;
        s.Nb = n.section;
    }
    if (!(n.kind == Kind::Reset || n.head || n.valves || n.touches(Sb()))) return;
    s.Nb = std::clamp<qint16>(s.Nb, 1, kSections);
    showSection();
}

// ---------------------------------------------------------------------------------------
// Display

void FrmTeilstr::noSelection(Box* box) {
    // Names and remarks are mostly amended: the cursor goes to the end, nothing is selected
    // for typing over. A window coming back keeps what the user had selected.
    if (box->entryReason() == Qt::ActiveWindowFocusReason) return;
    box->deselect();
    box->end(false);
}

void FrmTeilstr::put(Box* box, const QString& text) {
    if (box->text() == text) return;
    const bool was = filling_;
    filling_ = true;
    box->setText(text);
    box->setCursorPosition(0);
    filling_ = was;
}

void FrmTeilstr::ShowHelpLine(const QString& text) {
    lblHlz_->setText(text.isEmpty() ? kF1 : text);
}

void FrmTeilstr::showFlows() {
    const Project& p = s.project;
    const Section& x = sec();
    const bool hour = p.Tim != 0;
    const QString mass = QStringLiteral("m' [kg/") + p.TimTxt + QStringLiteral("]");
    const QString volume = QStringLiteral("V' [m3/") + p.TimTxt + QStringLiteral("]");
    lbMpin_->setText(mass);
    lbVpin_->setText(volume);
    put(txtMpin_, shortText(x.Mpin));
    put(txtVpin_, shortText(x.Vpin));
    txtVpin_->setEnabled(x.Mpin == 0);
    txtMpin_->setEnabled(!(x.Mpin == 0 && x.Vpin != 0));
    if (x.Mpin == 0) {
        lbMpVp_->setText(mass);
        lblMpVp_->setText(hour ? NumText(float(x.Mp * 3600.0), 8, 0) : NumText(x.Mp, 8, 3));
    } else {
        lbMpVp_->setText(volume);
        lblMpVp_->setText(hour ? NumText(float(x.Vp * 3600.0), 8, 3) : NumText(x.Vp, 8, 5));
    }
}

void FrmTeilstr::applyCrossSection(int index) {
    const Section& x = sec();
    const bool round = index == 0, rect = index == 1, general = index == 2;
    lbDia_->setVisible(round);
    txtDia_->setVisible(round);
    for (QWidget* w : {static_cast<QWidget*>(lbA1_), static_cast<QWidget*>(txtA1_),
                       static_cast<QWidget*>(lbA2_), static_cast<QWidget*>(txtA2_)})
        w->setVisible(rect);
    for (QWidget* w : {static_cast<QWidget*>(lbAka_), static_cast<QWidget*>(txtAka_),
                       static_cast<QWidget*>(lbUka_), static_cast<QWidget*>(txtUka_)})
        w->setVisible(general);
    if (round) put(txtDia_, shortText(x.Dia));
    if (rect) {
        put(txtA1_, shortText(x.A1));
        put(txtA2_, shortText(x.A2));
    }
    if (general) {
        put(txtAka_, shortText(x.Aka));
        put(txtUka_, shortText(x.Uka));
    }
}

void FrmTeilstr::rkChosen(int index) {
    if (index < 0) return;
    applyCrossSection(index);
    sec().RK = static_cast<qint16>(index);
    recalculate();
}

void FrmTeilstr::applyValveMode(int mode) {
    const Section& x = sec();
    const QString kv = QStringLiteral("kv [m3/") + s.project.TimTxt + QStringLiteral("]");
    const bool kvKnown = mode == 1, dpkKnown = mode == 2, fromReference = mode == 3;
    lbKvin_->setText(kv);
    lbKvin_->setVisible(kvKnown);
    txtKvin_->setVisible(kvKnown);
    if (kvKnown) put(txtKvin_, shortText(x.Kvin));
    lbKvb_->setVisible(dpkKnown || fromReference);
    lblKvb_->setVisible(dpkKnown || fromReference);
    const bool valve = kvKnown || dpkKnown || fromReference;
    lbVEnr_->setVisible(valve);
    txtVEnr_->setVisible(valve);
    lbVE_->setVisible(valve);
    if (valve) put(txtVEnr_, QString::number(x.VEnr));
    lbDpin_->setVisible(dpkKnown);
    txtDpin_->setVisible(dpkKnown);
    if (dpkKnown) put(txtDpin_, shortText(x.Dpin));
}

void FrmTeilstr::showValveValues() {
    const Project& p = s.project;
    const Section& x = sec();
    lbKvb_->setText(QStringLiteral("kv [m3/") + p.TimTxt + QStringLiteral("]"));
    lblKvb_->setText(p.Tim != 0 ? NumText(float(x.Kvb * 3600.0), 8, 3) : NumText(x.Kvb, 8, 6));
    lblVfab_->setText(x.VEnr >= 1 && x.VEnr <= kValveSlots ? p.valve[x.VEnr].Vfab : QString());
    lblVE_->setText(x.Ve);
    showResults();
}

void FrmTeilstr::showResults() {
    const Section& x = sec();
    for (const ResultLabel& r : results_) r.label->setText(NumText(x.*r.field, 8, r.decimals));
}

void FrmTeilstr::stoChosen(int index) {
    if (index < 0) return;
    applyValveMode(index);
    sec().Sto = static_cast<qint16>(index);
    Ncalc();
    CheckChanged();
    showValveValues();
}

void FrmTeilstr::ShowTeilstr() {
    Project& p = s.project;
    Strang& st = p.strang[Sb()];
    const qint16 nb = Nb();
    Section& x = st.sec[nb];

    put(txtS_, withBlank(Sb()));
    put(txtR_, withBlank(nb));
    put(txtTsbez_, x.Tsbez);
    put(txtTsbem_, x.Tsbem);

    // The start point is the end of the section before; only the first section edits it.
    const bool first = nb == 1;
    put(txtPta_, st.sec[nb - 1].Pte);
    txtPta_->setLocked(!first);
    txtPta_->setFocusPolicy(first ? Qt::StrongFocus : Qt::NoFocus);
    txtPta_->setShade(first ? kWhite : kLockedGrey);
    put(txtPte_, x.Pte);

    takeDefaults();
    showFlows();
    put(txtPar_, QString::number(x.Par));

    if (x.RK >= 0 && x.RK <= 2) {
        // Another form than the one shown: its handler runs as for the user's choice.
        if (cboRK_->currentIndex() != x.RK) {
            cboRK_->setCurrentIndex(x.RK);
            rkChosen(x.RK);
        }
    } else {
        cboRK_->setCurrentIndex(-1); // a code the list does not hold stays as it is
    }
    put(txtLang_, shortText(x.Lang));
    put(txtKs_, shortText(x.Ks));
    applyCrossSection(x.RK);

    lblFlow_->setText(x.Flow);
    showResults();

    for (int k = 0; k < 3; ++k) {
        const ZetaItem& z = x.zeta[k];
        put(txtZeta_[k], shortText(z.Zeta));
        lblZetxt_[k]->setText(z.Zetxt);
        put(txtAnz_[k], QString::number(z.Anz));
    }

    // The valve list names the reference strang; showing the mode runs its handler.
    cboSto_->setItemText(3, QStringLiteral("dp aus Referenzstrang ") + QString::number(st.Stref));
    if (x.Sto >= 0 && x.Sto <= 3) {
        cboSto_->setCurrentIndex(x.Sto);
        stoChosen(x.Sto); // shows the valve's values
    } else {
        cboSto_->setCurrentIndex(-1);
        applyValveMode(-1);
        showValveValues();
    }

    const QRectF area = QRectF(sketchArea()).adjusted(0, 0, 1, 1);
    update(QRectF(area.topLeft() / 15, area.bottomRight() / 15).toAlignedRect());
}

void FrmTeilstr::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.scale(1.0 / 15, 1.0 / 15);
    const QRect area = sketchArea();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    painter.setFont(formUnitFont(font().family(), font().pointSizeF()));
    Resist(painter, s.project, 9950, 650, 720, 300, 600, Sb(), Nb(), 1);
}

// ---------------------------------------------------------------------------------------
// Window events

void FrmTeilstr::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) s.sectionEditorActive = editorActive();
    QWidget::changeEvent(event);
}

void FrmTeilstr::closeEvent(QCloseEvent* event) {
    // A box the user has not left yet: its leaving still counts.
    leaveFocusedBox();
    closing_ = true;
    frame_->remember(false);
    s.sectionEditorActive = false;
    event->accept();
}

void FrmTeilstr::leaveFocusedBox() {
    QWidget* f = focusWidget();
    if (auto* b = qobject_cast<Box*>(f)) Q_EMIT b->left();
    if (auto* c = qobject_cast<ChoiceList*>(f)) Q_EMIT c->left();
}

bool FrmTeilstr::eventFilter(QObject* watched, QEvent* event) {
    // The arrow buttons write the help line when they receive the focus.
    if (event->type() == QEvent::FocusIn && qobject_cast<QPushButton*>(watched)) ShowHelpLine(kF1);
    return QWidget::eventFilter(watched, event);
}
