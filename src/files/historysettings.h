#pragma once
// How many steps of undo the program keeps: "Rueckgaengig.txt" in the program folder, one
// line with one whole number (10 to 30000). Without the file the history keeps 1000 steps;
// a file the settings rule refuses is reported and the 1000 hold.

#include <QString>

class Session;

inline const QString kHistorySettingsFile = QStringLiteral("Rueckgaengig.txt");
inline constexpr int kDefaultHistorySteps = 1000;

// The number of steps the settings give; reports a refused file through the error log.
int loadHistorySteps(Session& s);
