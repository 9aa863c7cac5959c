#include "textprint.h"

#include "ui/paintersurface.h"
#include "ui/printsurface.h"

#include <QPageLayout>
#include <QPrinter>

namespace {
// The list is some 117 characters wide: 7.5 pt keeps it within a portrait page.
constexpr float kFontSize = 7.5f;
constexpr double kDefaultPageHeight = 10.9; // inches, as the report
} // namespace

bool printTextLines(PrintSurface& out, const QStringList& lines, double pageHeight,
                    const QString& footer) {
    if (!out.ok()) return false;
    if (pageHeight < 1) pageHeight = kDefaultPageHeight;
    out.setFont(QStringLiteral("Lucida Console"), false, kFontSize);
    const double h = kFontSize / 60.0;
    for (const QString& line : lines) {
        if (out.y() > pageHeight - 2 * h) out.newPage();
        out.text(line);
        out.lineEnd();
        if (!out.takeFailure().isEmpty()) {
            out.abort();
            return false;
        }
    }
    out.lineEnd();
    out.text(footer);
    out.lineEnd();
    return out.end();
}

bool printTextLinesPdf(const QString& path, const QStringList& lines, const QString& footer,
                       const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(12, 15, 8, 15), QPageLayout::Millimeter));
    printer.setDocName(title);
    printer.setCreator(title);
    PainterSurface out(printer);
    return printTextLines(out, lines, 11.69 - 30 / 25.4 - 0.2, footer);
}
