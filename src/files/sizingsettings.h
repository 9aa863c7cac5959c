#pragma once
// The limits and the pipe series of the pipe sizing, kept between runs in a file of their
// own in the program folder, "Dimensionierung.txt" (Write-form, Windows-1252, CR LF):
//   line 1: R max [Pa/m] (float), v max [m/s] (float)
//   line 2: the pipe series (text: the beginning of its name)
// The file is optional: without it the defaults for water heating hold.

#include <QString>

class Session;

struct SizingSettings {
    double Rmax = 100; // Pa/m
    double vmax = 1.0; // m/s
    QString series;    // empty: the first series of the pipe list
};

inline const QString kSizingSettingsFile = QStringLiteral("Dimensionierung.txt");

// Reads the file; a missing file gives the defaults. A file that cannot be read, or holds a
// limit that is not positive, is reported through the error log (tag "Dimension/Load-") and
// the defaults hold.
SizingSettings loadSizingSettings(Session& s);

// Writes the file whole or not at all; on failure logs "Dimension/Save-" and returns false.
bool saveSizingSettings(Session& s, const SizingSettings& settings);
