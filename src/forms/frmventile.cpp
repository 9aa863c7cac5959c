#include "frmventile.h"

#include "calc/networksummary.h"
#include "calc/recalc.h"
#include "calc/resultcsv.h"
#include "model/session.h"
#include "textprint.h"
#include "ui/dialogs.h"
#include "ui/editinglevel.h"
#include "ui/followchanges.h"
#include "ui/fonts.h"
#include "ui/printsurface.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kButtonRow = 32;

// The strang and section a valve's row begins with; none for the lines above the rows.
// Strang and section of a valve's first line ("*  1   3 ..."): the first eight columns
// hold them, after the index circuit's mark.
std::pair<int, int> placeOfLine(const QString& line) {
    QString head = line.left(8);
    head.remove(u'*');
    const QStringList items = head.simplified().split(u' ');
    if (items.size() != 2) return {0, 0};
    bool okStrang = false, okSection = false;
    const int strang = items[0].toInt(&okStrang);
    const int section = items[1].toInt(&okSection);
    return okStrang && okSection ? std::pair(strang, section) : std::pair(0, 0);
}

// The valve a line of the list belongs to: its own first line or the nearest one above (a
// valve's name, product and hints follow on lines of their own).
std::pair<int, int> placeOfRow(const QStringList& lines, int row) {
    int header = -1;
    for (int k = 0; k < lines.size() && header < 0; ++k)
        if (lines[k].trimmed().startsWith(QStringLiteral("S  TS "))) header = k;
    if (header < 0 || row <= header || row >= lines.size()) return {0, 0};
    for (int k = row; k > header; --k) {
        if (lines[k].trimmed().isEmpty()) return {0, 0};
        if (const auto place = placeOfLine(lines[k]); place.first > 0) return place;
    }
    return {0, 0};
}
} // namespace

FrmVentile::FrmVentile(Windows& windows)
    : windows_(windows), s(windows.s), frame_(new WindowFrame(this, windows, windowName::frmVentile,
                                                              QStringLiteral("3_Kennwerte.hlp"))) {
    txtListe_ = new QPlainTextEdit(this);
    txtListe_->setObjectName(QStringLiteral("txtListe"));
    txtListe_->setReadOnly(true);
    txtListe_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtListe_->setFont(lucidaConsole(9));
    cmdPrint_ = new QPushButton(QStringLiteral("&Drucken..."), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    connect(cmdPrint_, &QPushButton::clicked, this, &FrmVentile::print);
    // A valve's row leads to its section.
    onDoubleClick(txtListe_->viewport(), [this](QPoint at) {
        const auto [strang, section] =
            placeOfRow(lines_, txtListe_->cursorForPosition(at).blockNumber());
        if (strang > 0) windows_.openSection(strang, section);
    });
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));
    frame_->onActivate = [this] { activated(); };
    resize(900, 480);
    frame_->restore(true, QSize(300, 200));
    activated();
    followChanges(s, this, [this] { activated(); });
}

void FrmVentile::activated() {
    frame_->setCaption({QStringLiteral("Einstellliste Stellorgane"), s.Obco});
    calc::recalcNetwork(s);
    lines_ = calc::valveListText(s.project, calc::summarizeNetwork(s.project, s.plausibility));
    txtListe_->setPlainText(lines_.join(u'\n'));
}

void FrmVentile::print() {
    if (!windows_.dialogs.printer(this)) return;
    const auto out = windows_.dialogs.startPrint(QStringLiteral("Einstellliste Stellorgane"));
    if (!out || !out->ok()) return;
    const QString footer = QStringLiteral("Software %1      %2")
                               .arg(s.Ptitel, s.clock().toString(QStringLiteral("dd.MM.yyyy")));
    printTextLines(*out, lines_, s.settings, footer);
}

void FrmVentile::resizeEvent(QResizeEvent*) {
    if (height() < 80) return;
    txtListe_->setGeometry(0, 0, width(), height() - kButtonRow);
    cmdPrint_->setGeometry(4, height() - kButtonRow + 4, 100, 25);
}

void FrmVentile::closeEvent(QCloseEvent* event) {
    frame_->remember(true);
    event->accept();
}
