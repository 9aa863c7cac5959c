#include "frmmulti.h"

#include "files/errorlog.h"
#include "files/numtext.h"
#include "model/session.h"
#include "ui/editinglevel.h"
#include "ui/fonts.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <climits>
#include <exception>

namespace {

// The layout gives outer sizes in form units.
int clientWidth(int outerFormUnits) {
    return twips(outerFormUnits) - kSideBorders;
}

const int kWideWidth = clientWidth(8445);
const int kNarrowWidth = clientWidth(5880);
const int kInitialHeight = innerHeight(8145);
const int kMinimumRemembered = innerHeight(9000); // a remembered height above this is used
const int kResizeFrom = innerHeight(2400);        // below this height nothing moves

constexpr int kListTop = 36;
constexpr int kWahlWidth = 96;
constexpr int kWahlHeight = 24;

// Texts cut or filled with blanks to a column width.
QString column(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}

} // namespace

FrmMulti::FrmMulti(Windows& windows)
    : s(windows.s), frame_(new WindowFrame(this, windows, windowName::frmMulti)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // The keyword is taken at once: closing without a choice answers "nothing".
    const QString keyword = s.Pick;
    s.Pick.clear();

    lblTit1_ = frame_->label(QStringLiteral("lblTit1"), QString(), 6, 4, kWideWidth - 8, 16);
    lblTit2_ = frame_->label(QStringLiteral("lblTit2"), QString(), 6, 20, kWideWidth - 8, 16);
    lblTit1_->setFont(lucidaConsole(9));
    lblTit2_->setFont(lucidaConsole(9));
    lstKlima_ = new QListWidget(this);
    lstKlima_->setObjectName(QStringLiteral("lstKlima"));
    lstKlima_->setFont(lucidaConsole(9));
    lstKlima_->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdWahl_ = new QPushButton(QStringLiteral("&Wahl"), this);
    cmdWahl_->setObjectName(QStringLiteral("cmdWahl"));
    cmdWahl_->setFont(calibri());
    cmdWahl_->setDefault(true);
    cmdWahl_->setAutoDefault(true);
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));

    setWindowTitle(QStringLiteral("Multi"));
    resize(kWideWidth, kInitialHeight);
    cmdWahl_->move(240, 0);
    fill(keyword);

    connect(cmdWahl_, &QPushButton::clicked, this, &FrmMulti::choose);
    connect(lstKlima_, &QListWidget::itemDoubleClicked, this, &FrmMulti::choose);

    frame_->restore(true, QSize(INT_MAX, kMinimumRemembered));
    resizeEvent(nullptr);
}

void FrmMulti::fill(const QString& keyword) {
    // The lines added before a failure stay in the list, which can still be used.
    try {
        if (keyword == u"Rau") {
            setWindowTitle(QStringLiteral("Rauigkeit"));
            lblTit1_->setText(QStringLiteral(" Oberfläche                              k [mm]"));
            narrow();
            for (int n = 1; n < kRoughRows; ++n) {
                const RoughRow& row = s.tables.rough[n];
                if (!row.RauName.isEmpty())
                    addLine(column(row.RauName, 40) + NumText(row.RauK, 7, 4));
            }
        } else if (keyword == u"Rohr") {
            setWindowTitle(QStringLiteral("Rohr-Dimensionen"));
            narrow();
            // The first four lines of the list file are its own heading.
            for (int n = 4; n < kRohrLines; ++n)
                if (!s.tables.RohrHlp[n].isEmpty()) addLine(s.tables.RohrHlp[n]);
        } else if (keyword == u"Zeta") {
            setWindowTitle(QStringLiteral("Zeta-Werte"));
            for (int n = 4; n < kZetaLines; ++n)
                if (!s.tables.ZetaHlp[n].isEmpty()) addLine(s.tables.ZetaHlp[n]);
        } else if (keyword == u"Ventil") {
            setWindowTitle(QStringLiteral("Geöffnete Stellorgane"));
            lblTit1_->setText(
                QStringLiteral(" Nr  Stellorgan                             kvs[m3/h]"));
            narrow();
            addLine(NumText(0, 2, 0) + QStringLiteral("  keines / keines der geöffneten"));
            for (int n = 1; n <= kValveSlots; ++n) {
                const ValveSlot& v = s.project.valve[n];
                addLine(NumText(n, 2, 0) + QStringLiteral("  ") + column(v.Vfab, 40) +
                        NumText(v.Vkvs, 7, 2));
            }
        }
    } catch (const std::exception& e) {
        LogError(s, QStringLiteral("Multi-"),
                 QStringLiteral("Fehler ") + QString::fromLocal8Bit(e.what()));
    }
}

void FrmMulti::addLine(const QString& line) {
    lstKlima_->addItem(line);
}

void FrmMulti::narrow() {
    // The narrow window is wide enough for the heading and the lines in the fixed-pitch
    // face this system really has, whose advance may exceed the one the layout assumed.
    const QFontMetrics m(lstKlima_->font());
    const int heading = m.horizontalAdvance(QStringLiteral(
        " Nr  Stellorgan                             kvs[m3/h]")); // the longest of them
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int needed = heading + scroll + 2 * lstKlima_->frameWidth() + 16;
    resize(std::max(kNarrowWidth, needed), height());
    cmdWahl_->move(144, cmdWahl_->y());
}

void FrmMulti::resizeEvent(QResizeEvent*) {
    const int h = height();
    const int w = width();
    if (h < kResizeFrom) return;
    lblTit1_->resize(w - 8, lblTit1_->height());
    lblTit2_->resize(w - 8, lblTit2_->height());
    // List height = H - 1770 and button top = H - 990 form units, H the outer height.
    const int outer = h + kCaptionAndBorders;
    lstKlima_->setGeometry(4, kListTop, w - 8, outer - twips(1770));
    cmdWahl_->setGeometry(cmdWahl_->x(), outer - twips(990), kWahlWidth, kWahlHeight);
}

void FrmMulti::choose() {
    const QList<QListWidgetItem*> selected = lstKlima_->selectedItems();
    s.Pick = selected.isEmpty() ? QString() : selected.first()->text();
    accept();
}

void FrmMulti::done(int result) {
    frame_->remember(true);
    QDialog::done(result);
}
