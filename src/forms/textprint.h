#pragma once
// Column-aligned text lines on paper, through the same print surface as the report: a
// fixed-pitch font, the report's margins (at least 10 mm from the printable area's edge), a
// new page when the page height is reached, the program's footer on the last page. The valve
// list prints through it, on a printer or into a PDF.

#include <QString>
#include <QStringList>

class PrintSurface;
struct Settings;

// Page height (the report's Pglen; below 1 the report's default 10.9 holds) and margins
// (Rand, in lines and columns of the report's normal font) from the settings.
bool printTextLines(PrintSurface& out, const QStringList& lines, const Settings& st,
                    const QString& footer);

// The lines as a PDF file on A4, the whole sheet the printable area as for the report.
bool printTextLinesPdf(const QString& path, const QStringList& lines, const Settings& st,
                       const QString& footer, const QString& title);

// The margins of such a printout: blank lines above and blank columns before the text, in
// the list's own font.
struct TextMargins {
    int lines = 0;
    int columns = 0;
};
TextMargins textPrintMargins(const Settings& st);
