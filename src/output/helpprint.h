#pragma once
// The printout of a text help file, with the report's page settings.

#include <QDate>
#include <QString>
#include <array>

class PrintSurface;
struct Settings;

// Lines 1..380 of a help file; 0 and 381..384 stay empty, so that the printout can look
// four lines ahead of the last one.
using HelpLines = std::array<QString, 385>;
inline constexpr int kHelpLines = 380;

// Prints the lines at the left margin, breaking pages by the page height; a run of five
// empty lines ends the text with four empty lines and the footer.
void printHelpText(PrintSurface& out, const Settings& st, const HelpLines& lines,
                   const QString& Ptitel, const QDate& today);
