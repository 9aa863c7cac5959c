/*
 * Prints lines of text through a PrintSurface in a 7.5 pt fixed-pitch font, taking page height and
 * margins from the report settings. textPrintMargins converts the report's margins, given in lines
 * and columns of the report font, into lines and columns of this font. printTextLines emits the
 * top margin as blank lines, tabs each line past the left margin, and starts a new page once the
 * position nears the page height. printTextLinesPdf sets up an A4 PDF printer without margins and
 * limits the page height to the sheet before handing over.
 */
#include "textprint.h"

#include "model/project.h"
#include "ui/paintersurface.h"
#include "ui/printsurface.h"

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {
// The list is some 112 characters wide: 7.5 pt keeps it and its margins within a portrait
// page.
constexpr float kFontSize = 7.5f;
constexpr double kDefaultPageHeight = 10.9; // inches, as the report
constexpr double kMinMargin = 10 / 25.4;    // inches
// Advance of a fixed-pitch character in ems (the faces the program asks for all have 0.6).
constexpr double kAdvance = 0.6;
} // namespace

TextMargins textPrintMargins(const Settings& st) {
    // A line is taken as size/60 inches and a column as size·0.6/72. With Rand = (6, 10) and size
    // 10: top = 1.0 in, which gives 8 lines of 0.125. Left = 0.083 in is raised to the 0.394
    // minimum, and 0.394/0.0625 rounds up to 7 columns. Negative margins count as 0.
    const double reportSize = st.Fosi[0] > 1 ? st.Fosi[0] : 10;
    const double top = std::max(kMinMargin, std::max(0, int(st.Rand[0])) * reportSize / 60);
    const double left =
        std::max(kMinMargin, std::max(0, int(st.Rand[1])) * reportSize * kAdvance / 72);
    // The 1e-9 keeps an exact quotient such as 8.0 from rounding up to 9.
    return {int(std::ceil(top / (kFontSize / 60.0) - 1e-9)),
            int(std::ceil(left / (kFontSize * kAdvance / 72) - 1e-9))};
}

bool printTextLines(PrintSurface& out, const QStringList& lines, const Settings& st,
                    const QString& footer) {
    if (!out.ok()) return false;
    const double pageHeight = st.Pglen < 1 ? kDefaultPageHeight : st.Pglen;
    const TextMargins margins = textPrintMargins(st);
    out.setFont(QStringLiteral("Lucida Console"), false, kFontSize);
    const double h = kFontSize / 60.0;
    auto top = [&] {
        for (int k = 0; k < margins.lines; ++k) out.lineEnd();
    };
    auto put = [&](const QString& line) {
        out.tab(margins.columns + 1);
        out.text(line);
        out.lineEnd();
    };
    top();
    for (const QString& line : lines) {
        // A new page starts once fewer than two lines of height remain, and the top margin is
        // repeated on it.
        if (out.y() > pageHeight - 2 * h) {
            out.newPage();
            top();
        }
        put(line);
        // A failure reported by the surface abandons the whole print, without the footer.
        if (!out.takeFailure().isEmpty()) {
            out.abort();
            return false;
        }
    }
    // The footer follows one blank line, with no page check before it.
    out.lineEnd();
    put(footer);
    return out.end();
}

bool printTextLinesPdf(const QString& path, const QStringList& lines, const Settings& st,
                       const QString& footer, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setDocName(title);
    printer.setCreator(title);
    PainterSurface out(printer);
    // The page ends at least 10 mm above the sheet's lower edge.
    Settings onSheet = st;
    // A4 is 11.69 in high, so the page height is capped near 11.10 in; the default 10.9 stays as
    // it is.
    onSheet.Pglen = float(
        std::min(st.Pglen < 1 ? kDefaultPageHeight : double(st.Pglen), 11.69 - kMinMargin - 0.2));
    return printTextLines(out, lines, onSheet, footer);
}
