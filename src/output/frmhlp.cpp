/*
 * Reads up to kHelpLines lines of s.HlpFile into lines_, starting at index 1, and shows them in a
 * read-only box without wrapping. Printing uses lines_, not the displayed text, so runs of empty
 * lines that the screen shortens still print in full. zoom switches the font between 9 and 10
 * points. The size is stored in s.hlpFontSize on close and taken up again at the next opening, but
 * only when the file loads.
 */
#include "frmhlp.h"

#include "files/errorlog.h"
#include "files/recordio.h"
#include "model/session.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/printsurface.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Help windows restore a remembered size only above these (pixels at 96 dpi).
constexpr int kMinHeight = 300;
constexpr int kMinWidth = 500;
constexpr int kZoomWidth = 767; // the width that 10-point lines need
// Pixels below the text reserved for the buttons.
constexpr int kButtonRow = 32;

} // namespace

FrmHlp::FrmHlp(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmHlp)) { // no F1 in the help itself
    frame_->setCaption({QStringLiteral("Hilfe"), s.HlpFile});
    resize(720, 560);

    txtHlp_ = new QPlainTextEdit(this);
    txtHlp_->setObjectName(QStringLiteral("txtHlp"));
    txtHlp_->setReadOnly(true);
    txtHlp_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtHlp_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHlp_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdZoom_ = new QPushButton(QStringLiteral("+"), this);
    cmdZoom_->setObjectName(QStringLiteral("cmdZoom"));
    cmdPrint_ = new QPushButton(QStringLiteral("&Drucken"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    connect(cmdZoom_, &QPushButton::clicked, this, &FrmHlp::zoom);
    connect(cmdPrint_, &QPushButton::clicked, this, &FrmHlp::print);

    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("Exit"));

    // When the file fails to load, the window keeps 720×560 and 9 points, and neither the
    // remembered size nor the stored font size is applied.
    fontSize_ = 9;
    if (load()) {
        frame_->restore(true, QSize(kMinWidth, kMinHeight));
        // A stored size of 1 or less counts as not set.
        if (s.hlpFontSize > 1) fontSize_ = s.hlpFontSize;
        // 9.5 separates the two sizes, so a stored 10 shows "-" for zooming back.
        if (fontSize_ > 9.5f) cmdZoom_->setText(QStringLiteral("-"));
    }
    applyFont();
}

bool FrmHlp::load() {
    QString display;
    int emptyRun = 0;
    bool ok = true;
    try {
        RecordReader in = RecordReader::fromFile(s.HlpFile);
        for (int j = 1; j <= kHelpLines; ++j) {
            // Past the end of the file the remaining lines become empty strings, so earlier
            // contents of lines_ are overwritten.
            const QString line = in.atEnd() ? QString() : in.line();
            lines_[j] = line;
            // Example: six empty lines in a row show the first four and drop the fifth and sixth;
            // any non-empty line resets the count.
            emptyRun = line.isEmpty() ? emptyRun + 1 : 0;
            // Long runs of empty lines show as four.
            if (emptyRun <= 4) display += line + u'\n';
        }
    } catch (const FileFailure& e) {
        LogError(s, QStringLiteral("Hlp-"),
                 QStringLiteral("Fehler beim Oeffnen von ") + s.HlpFile + QStringLiteral(": ") +
                     e.description);
        ok = false;
    }
    // On a failure the box shows the lines read before it.
    txtHlp_->setPlainText(display);
    return ok;
}

void FrmHlp::applyFont() {
    txtHlp_->setFont(lucidaConsole(fontSize_));
}

void FrmHlp::zoom() {
    if (fontSize_ > 9.5f) {
        fontSize_ = 9;
        cmdZoom_->setText(QStringLiteral("+"));
    } else {
        fontSize_ = 10;
        // Widens the window to 767 pixels so that 10-point lines fit. Going back to 9 points does
        // not shrink it again.
        if (width() < kZoomWidth) resize(kZoomWidth, height());
        cmdZoom_->setText(QStringLiteral("-"));
    }
    applyFont();
}

void FrmHlp::resizeEvent(QResizeEvent*) {
    // Below 80 pixels of height the layout is skipped.
    if (height() < 80) return;
    txtHlp_->setGeometry(0, 0, width(), height() - kButtonRow);
    const int y = height() - kButtonRow + 4;
    cmdZoom_->setGeometry(4, y, 33, 25);
    cmdPrint_->setGeometry(41, y, 81, 25);
}

void FrmHlp::print() {
    // A cancelled printer dialog prints nothing.
    if (!windows_.dialogs.printer(this)) return;
    // A printer that does not start prints nothing, without a message.
    const auto out = windows_.dialogs.startPrint(QStringLiteral("Hilfe"));
    if (!out || !out->ok()) return;
    printHelpText(*out, s.settings, lines_, s.Ptitel, s.clock().date());
}

void FrmHlp::closeEvent(QCloseEvent* event) {
    frame_->remember(true);
    s.hlpFontSize = fontSize_;
    event->accept();
}
