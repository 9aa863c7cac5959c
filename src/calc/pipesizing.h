#pragma once
// Pipe sizing: for each round section, the smallest inner diameter of a pipe series that
// keeps the pressure gradient R <= Rmax and the velocity v <= vmax. The candidates are
// calculated exactly as the section calculation would calculate the section with that
// diameter (same formulas, same 32-bit rounding), so an applied size gives the R and v
// shown. A size that gives exactly Rmax (or vmax) is taken.

#include "model/project.h"

#include <QList>
#include <QString>

namespace calc {

// One line of the pipe-dimension list and its inner diameter [m] (columns 41-48 in mm, read
// as the choice list's reader reads them).
struct PipeSize {
    QString line;
    float Dia = 0;
    bool operator==(const PipeSize&) const = default;
};

// A series: the lines between two blank lines of the list (after its four heading lines),
// smallest diameter first.
struct PipeSeries {
    QString name;
    QList<PipeSize> sizes;
};

QList<PipeSeries> pipeSeriesList(const RefTables& tables);

// The series whose name (or first line) begins with `text`, ignoring case and blanks at
// either end; the first one when several do, -1 when none.
int findPipeSeries(const QList<PipeSeries>& series, const QString& text);

struct SizingLimits {
    double Rmax = 100; // Pa/m, water heating
    double vmax = 1.0; // m/s
};

// Hydraulics of a section as it would be with diameter Dia.
struct PipeState {
    float Dia = 0, Vv = 0, Rr = 0, Dp = 0; // Dp: friction and single resistances, Pa
    bool ok = false;                       // false: the calculation fails with this size
};

PipeState pipeWith(const Project& p, const Section& x, float Dia);

struct SizingRow {
    qint16 strang = 0, section = 0;
    QString name;
    PipeState current;
    bool fits = false; // a size of the series keeps both limits
    PipeSize size;     // the proposed size when it fits
    PipeState proposed;
    bool change = false; // the proposal differs from the current diameter
};

// The round sections with a pipe (D > 0, flow and roughness given) of strang `strang`
// (0: all strangs in use), from the results of the last calculation.
QList<SizingRow> proposeSizes(const Project& p, const PipeSeries& series, SizingLimits limits,
                              int strang = 0);

// Takes the proposed diameter into the section, as choosing its line in the choice list does.
void applySize(Project& p, const SizingRow& row);

// The table as text: one line per row, German, numbers in the user's regional format.
QStringList sizingText(const QList<SizingRow>& rows, const PipeSeries& series,
                       SizingLimits limits);

} // namespace calc
