#include "paintersurface.h"

#include "files/errorlog.h"
#include "files/recordio.h"
#include "files/wholefile.h"
#include "ui/fonts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <cerrno>

namespace {

// Why a printer would not start, in the user's words.
QString startFailure(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return QStringLiteral("kein Drucker eingerichtet und keine PDF-Datei gewählt");
        return QStringLiteral("die Datei ") +
               QFileInfo(printer.outputFileName()).absoluteFilePath() +
               QStringLiteral(" kann nicht geschrieben werden");
    }
    return QStringLiteral("der Drucker ") + printer.printerName() +
           QStringLiteral(" nimmt keinen Auftrag an");
}

} // namespace

PainterSurface::PainterSurface(QPrinter& printer) : printer_(printer), device_(&printer) {
    const bool pdfFile =
        printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty();
    if (pdfFile) {
        started_ = startPdfFile();
    } else {
        started_ = painter_.begin(&printer_);
        if (!started_) fail(startFailure(printer_));
    }
    dpiX_ = device_->logicalDpiX();
    dpiY_ = device_->logicalDpiY();
    fontChanged();
}

bool PainterSurface::startPdfFile() {
    const QString path = QFileInfo(printer_.outputFileName()).absoluteFilePath();
    // Opened first, so that a file that cannot be written stops the printout at once.
    pdfFile_ = std::make_unique<QSaveFile>(path);
    errno = 0;
    if (!pdfFile_->open(QIODevice::WriteOnly)) {
        fail(startFailure(printer_) + QStringLiteral(": ") + fileErrorText(*pdfFile_, errno));
        return false;
    }
    pdfBytes_ = std::make_unique<QBuffer>();
    pdfBytes_->open(QIODevice::WriteOnly);
    // The same sheet, resolution and names as the printer's own PDF output.
    pdf_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
    pdf_->setResolution(printer_.resolution());
    pdf_->setPageLayout(printer_.pageLayout());
    pdf_->setTitle(printer_.docName());
    pdf_->setCreator(printer_.creator());
    pdf_->setPdfVersion(QPagedPaintDevice::PdfVersion(printer_.pdfVersion()));
    device_ = pdf_.get();
    if (painter_.begin(pdf_.get())) return true;
    fail(startFailure(printer_));
    return false;
}

bool PainterSurface::savePdfFile() {
    const QByteArray& bytes = pdfBytes_->data();
    // flush() first: commit() does not notice a buffer that cannot be written out.
    errno = 0;
    if (pdfFile_->write(bytes) == bytes.size() && pdfFile_->flush() && pdfFile_->commit())
        return true;
    fail(startFailure(printer_) + QStringLiteral(": ") + fileErrorText(*pdfFile_, errno));
    pdfFile_->cancelWriting();
    return false;
}

PainterSurface::~PainterSurface() {
    flush();
    if (started_ && !finished_) painter_.end();
    // Never finished: the old file stays.
    if (pdfFile_) pdfFile_->cancelWriting();
}

// The texts of one line in one fixed-pitch font are drawn as one run, the gaps between
// them filled with blanks: a report page is a few hundred runs instead of thousands of
// pieces, each of which the printer (or PDF) driver would set on its own.
void PainterSurface::flush() {
    if (run_.isEmpty()) return;
    if (started_) painter_.drawText(runAt_, run_);
    run_.clear();
}

void PainterSurface::fontChanged() {
    flush();
    font_ = QFont(family());
    // The report's normal font is a fixed-pitch one; keep it so when the name resolves
    // to a substitute, and when the named face is missing altogether.
    if (family() == lucidaConsole().family()) font_ = lucidaConsole();
    font_.setStyleHint(QFont::TypeWriter);
    font_.setPointSizeF(size());
    font_.setBold(bold());
    metrics_.emplace(font_, device_);
    // A fixed-pitch face's column is its one advance, whatever the face's table of
    // average widths says; other faces count in average character widths.
    const double i = metrics_->horizontalAdvance(QLatin1Char('i'));
    const double fixed = qAbs(i - metrics_->horizontalAdvance(QLatin1Char('W'))) < 0.01 ? i : 0;
    columnWidth_ = std::max(1.0, fixed > 0 ? fixed : metrics_->averageCharWidth());
    fixedPitch_ = fixed > 0;
    if (started_) painter_.setFont(font_);
}

double PainterSurface::column() const {
    return x_ / columnWidth_ + 1;
}

void PainterSurface::moveToColumn(int column) {
    x_ = (column - 1) * columnWidth_;
}

void PainterSurface::put(const QString& shown) {
    // Names from the file: what is drawn must not depend on the fonts of the machine.
    const QString text = withoutControls(shown);
    if (!started_ || text.isEmpty()) return;
    const QPointF at(x_, y() * dpiY_ + metrics_->ascent());
    if (!fixedPitch_) {
        painter_.drawText(at, text);
        x_ += metrics_->horizontalAdvance(text);
        return;
    }
    const double gap = run_.isEmpty() ? -1 : (x_ - runEnd_) / columnWidth_;
    const qsizetype blanks = qRound(gap);
    if (run_.isEmpty() || at.y() != runAt_.y() || blanks < 0 || qAbs(gap - blanks) > 0.01) {
        flush();
        runAt_ = at;
    } else {
        run_ += QString(blanks, u' ');
    }
    run_ += text;
    x_ += text.size() * columnWidth_;
    runEnd_ = x_;
}

void PainterSurface::lineFeed() {
    flush();
    x_ = 0;
}

void PainterSurface::pageFeed() {
    flush();
    x_ = 0;
    if (started_ && !device_->newPage()) fail(QStringLiteral("keine neue Seite möglich"));
}

double PainterSurface::putImage(const QImage& picture) {
    flush();
    double w = picture.width() / 96.0;
    double h = picture.height() / 96.0;
    // A window wider than the paper is scaled down to the printable width.
    const double room = device_->pageLayout().paintRect(QPageLayout::Inch).width() - x_ / dpiX_;
    if (w > room && room > 0) {
        h *= room / w;
        w = room;
    }
    if (started_) painter_.drawImage(QRectF(x_, y() * dpiY_, w * dpiX_, h * dpiY_), picture);
    return h;
}

bool PainterSurface::finish() {
    flush();
    if (!started_ || finished_) return false;
    finished_ = true;
    if (!painter_.end()) {
        fail(QStringLiteral("der Druckauftrag lässt sich nicht abschließen"));
        return false;
    }
    return !pdfFile_ || savePdfFile();
}

void PainterSurface::cancel() {
    run_.clear();
    if (!started_ || finished_) return;
    finished_ = true;
    if (pdfFile_)
        pdfFile_->cancelWriting();
    else
        printer_.abort();
    painter_.end();
}
