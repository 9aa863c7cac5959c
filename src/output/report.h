#pragma once
// The printed report of a calculated project: page headers, title, project header texts,
// legend, general data with the list of control valves, and one table per strang at one
// of three levels of detail. It only reads the project and the settings.

#include <QString>

class PrintSurface;
class Session;

enum class ReportDetail {
    OneLine,    // "1 Zeile pro Teilstrecke"
    ThreeLines, // "3 Zeilen pro Teilstrecke"
    Full,       // "vollständig"
};

struct ReportOptions {
    ReportDetail detail = ReportDetail::Full;
    // The strangs from `first` to `last` that exist are printed.
    int first = 1;
    int last = 120;
    QString time; // the print time of every page header, "dd.mm.yyyy hh:mm"
};

// Prints the report and ends the document. A printer failure in a page header is logged
// ("Print/Kopf-") and the report goes on without the rest of that header; any other
// printer failure is logged ("Print/Drucken-"), abandons the document and returns false.
bool printReport(PrintSurface& out, Session& s, const ReportOptions& options);

// The report as the printer's own PDF output on A4 paper, the whole sheet being the
// printable area: the same drawing a printer gets. False on failure (logged as above).
bool printReportPdf(Session& s, const ReportOptions& options, const QString& path);

// The page height the report works with: below 1 inch the setting means nothing, and
// the usual page's 10.9 inches stand in.
float usablePageLength(float Pglen);
