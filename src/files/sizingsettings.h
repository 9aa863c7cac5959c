#pragma once
// The limits and the pipe series of the pipe sizing, kept between runs in a file of their
// own in the program folder, "Dimensionierung.txt" (Write-form, Windows-1252, CR LF), every
// line with a fixed count of items:
//   line 1: liquids: R max [Pa/m] (float), v max [m/s] (float)
//   line 2: liquids: the pipe series (text: the beginning of its name)
//   line 3: gases: R max and v max of main strangs, R max and v max of side strangs (floats)
//   line 4: gases: the series of round ducts (text)
//   line 5: rectangular ducts: longest side to shortest at most (float, e.g. 4 for 1 : 4),
//           fixed height [mm] (float, 0: any)
//   line 6: side strangs against their reference: minimum left for the valve [Pa], liquids
//           and gases (floats), the option on (#TRUE#/#FALSE#)
//   line 7 and on: a series and the roughness k [mm] the user gave it (text, float)
// The file is optional: without it the defaults for water heating hold, and for gases those of
// the duct reference ("Kanalmasse.txt"). A file of the earlier two lines is read as well.

#include <QList>
#include <QPair>
#include <QString>

class Session;

struct SizingSettings {
    double Rmax = 100; // Pa/m, liquids
    double vmax = 1.0; // m/s
    QString series;    // empty: the first series of the pipe list

    double gasRmax = 1, gasVmax = 6;                // main strangs
    double gasRmaxBranch = 1, gasVmaxBranch = 4;    // side strangs
    QString gasSeries;                              // empty: the spiral ducts
    double aspectMax = 4;                           // longest side : shortest
    double fixedHeight = 0;                         // mm, 0: any
    double valveMinLiquid = 3000, valveMinGas = 20; // Pa
    bool useAvailable = false;
    QList<QPair<QString, double>> roughness; // series name, k [mm]

    // The k the user gave a series; negative when none.
    double roughnessOf(const QString& name) const {
        for (const auto& r : roughness)
            if (r.first == name) return r.second;
        return -1;
    }
    void setRoughness(const QString& name, double k) {
        for (auto& r : roughness)
            if (r.first == name) {
                r.second = k;
                return;
            }
        roughness.append({name, k});
    }
};

inline const QString kSizingSettingsFile = QStringLiteral("Dimensionierung.txt");

// Reads the file; a missing file gives `defaults`, and so do the lines a shorter file lacks.
// A file that cannot be read, or holds a limit that is not positive, is reported through the
// error log (tag "Dimension/Load-") and the defaults hold.
SizingSettings loadSizingSettings(Session& s, const SizingSettings& defaults = {});

// Writes the file whole or not at all; on failure logs "Dimension/Save-" and returns false.
bool saveSizingSettings(Session& s, const SizingSettings& settings);
