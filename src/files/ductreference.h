#pragma once
// What the sizing of air ducts starts from, in a reference file of its own in the program
// folder, "Kanalmasse.txt" (Write-form, Windows-1252, CR LF; lines beginning with ' are
// remarks), which the user may change:
//   "Hauptkanal", R max [Pa/m], v max [m/s], "source"   the limits of main strangs
//   "Abzweig", R max [Pa/m], v max [m/s], "source"      the limits of side strangs
//   "Seite", side [mm]                                   one standard side of a rectangular
//                                                        duct per line
// The file is optional: without it the values below hold.

#include "sizingsettings.h"

#include <QList>
#include <QString>

class Session;

struct DuctReference {
    // Comfort ventilation, low pressure: about 1 Pa/m, main ducts up to 6 m/s, branches 4 m/s.
    double RmaxMain = 1, vmaxMain = 6;
    double RmaxBranch = 1, vmaxBranch = 4;
    QString sourceMain, sourceBranch;
    // The standard sides of rectangular ducts (EN 1505) [mm], ascending.
    QList<double> sides = {100, 150,  200,  250,  300,  400,  500, 600,
                           800, 1000, 1200, 1400, 1600, 1800, 2000};
};

inline const QString kDuctReferenceFile = QStringLiteral("Kanalmasse.txt");

// The file's content; throws FileFailure naming the line when a line is not one of the three
// kinds, a value is not positive, or no side is given.
DuctReference parseDuctReference(const QString& content);

// Reads the file; a missing file gives the defaults. A file that cannot be read is reported
// through the error log (tag "Kanal/Load-") and the defaults hold.
DuctReference loadDuctReference(Session& s);

// The defaults of the sizing settings, the limits of ducts taken from the reference.
inline SizingSettings sizingDefaults(const DuctReference& ref) {
    SizingSettings d;
    d.gasRmax = ref.RmaxMain;
    d.gasVmax = ref.vmaxMain;
    d.gasRmaxBranch = ref.RmaxBranch;
    d.gasVmaxBranch = ref.vmaxBranch;
    return d;
}
