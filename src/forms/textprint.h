#pragma once
// Column-aligned text lines on paper, through the same print surface as the report: a
// fixed-pitch font, a new page when the page height is reached, the program's footer on
// the last page. The valve list prints through it, on a printer or into a PDF.

#include <QString>
#include <QStringList>

class PrintSurface;

// pageHeight in inches (the report's Pglen; below 1 the report's default 10.9 holds).
bool printTextLines(PrintSurface& out, const QStringList& lines, double pageHeight,
                    const QString& footer);

// The lines as a PDF file on A4 with margins of 15 mm.
bool printTextLinesPdf(const QString& path, const QStringList& lines, const QString& footer,
                       const QString& title);
