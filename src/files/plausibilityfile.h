#pragma once
// The ranges of the plausibility check, kept in a file of their own in the program folder,
// "Plausibilitaet.txt" (Windows-1252, CR LF). Lines beginning with ' are remarks; every
// other non-empty line is one row in Write-form:
//   name (text), density from [kg/m3], v min [m/s], v max [m/s], largest diameter or side
//   [m], hydraulic diameter from which laminar flow is unlikely [m], source (text)
// Rows by falling density: the first row whose density the project's fluid reaches holds.
// The file is optional: without it the ranges of plausibilityranges.h hold.

#include "model/plausibilityranges.h"

#include <QString>

class Session;

inline const QString kPlausibilityFile = QStringLiteral("Plausibilitaet.txt");

// The ranges of the text of such a file. Throws FileFailure naming the line at fault.
PlausibilityRanges parsePlausibilityRanges(const QString& content);

// Reads the file from the program folder into the session; a missing file leaves the
// defaults. A file that cannot be read or holds a row out of order is reported through the
// error log (tag "Plausi/Load-") and the defaults hold.
void loadPlausibilityRanges(Session& s);
