#pragma once
// Pipe and duct sizing: for each round section, the smallest inner diameter of a pipe series
// that keeps the pressure gradient R <= Rmax and the velocity v <= vmax; for gases also each
// rectangular section, the smallest cross-section of standard sides within an aspect ratio.
// The candidates are calculated exactly as the section calculation would calculate the
// section with that size and the series' roughness (same formulas, same 32-bit rounding), so
// an applied size gives the R and v shown. A size that gives exactly Rmax (or vmax) is taken.

#include "model/plausibilityranges.h"
#include "model/project.h"
#include "networksummary.h" // isGas: liquid or gas, one rule for every answer
#include "recalc.h"

#include <QList>
#include <QString>

class Session;
struct SizingSettings;
struct DuctReference;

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

// The roughness a series brings, found by its material in the roughness table: copper,
// stainless steel, plastics, composite pipes and spiral ducts have rows of their own. Steel
// is laid in many states (new, used, galvanised), so a steel section keeps its own k and
// other sections get "Stahlrohr neu".
struct SeriesRoughness {
    double k = 0;       // mm; 0: a material the table has no row for, each section keeps its k
    bool steel = false; // a steel section keeps its own k
};
SeriesRoughness seriesRoughness(const RefTables& tables, const QString& seriesName);
// The name of the rectangular ducts as a series, and their roughness (galvanised sheet).
inline const QString kRectSeriesName = QStringLiteral("Rechteckkanal");
SeriesRoughness rectRoughness(const RefTables& tables);
// A k of the table's steel rows: the section is a steel pipe.
bool isSteelRoughness(const RefTables& tables, float Ks);


struct SizingLimits {
    double Rmax = 100; // Pa/m, water heating
    double vmax = 1.0; // m/s
};

// Hydraulics of a section as it would be with diameter Dia (or sides A1 x A2) and roughness
// Ks [mm].
struct PipeState {
    float Dia = 0, A1 = 0, A2 = 0;
    float Vv = 0, Rr = 0, Dp = 0; // Dp: friction and single resistances, Pa
    bool ok = false;              // false: the calculation fails with this size
};

PipeState pipeWith(const Project& p, const Section& x, float Dia);
PipeState pipeWith(const Project& p, const Section& x, float Dia, float Ks);
PipeState ductWith(const Project& p, const Section& x, float A1, float A2, float Ks);

// A rectangular cross-section: sides a x b [m] as the section takes them.
struct RectSize {
    float A1 = 0, A2 = 0;
    double areaMm2 = 0, ratio = 1;
};
// The cross-sections of standard sides `sidesMm` within `aspectMax` (longest : shortest), with
// the height fixed when `fixedHeightMm` > 0: smallest area first, between equal areas the
// squarer one first. Side a is the longer one unless the height is fixed (b = the height).
QList<RectSize> rectSizes(const QList<double>& sidesMm, double aspectMax, double fixedHeightMm);

struct SizingOptions {
    PipeSeries series;             // round sections
    double seriesK = 0;            // mm; 0: each section keeps its own k
    bool steel = false;            // a steel section keeps its own k
    SizingLimits limits;           // main strangs (liquids: every strang)
    SizingLimits branch{100, 1.0}; // side strangs
    bool gas = false;              // rectangular sections are sized too
    QList<RectSize> rects;         // candidates for rectangular sections
    bool rectHeightFixed = false;  // side b of every candidate is the fixed height
    double rectK = 0;              // mm; 0: each section keeps its own k
    // Side strangs use what their reference offers (DpRef of the last calculation): the
    // smallest sizes within v max whose loss, the balancing valve fully open, stays within
    // DpRef less valveMin.
    bool useAvailable = false;
    double valveMin = 3000;     // Pa
    int strang = 0;             // 0: all strangs in use
    QList<PipeSeries> pipeList; // every series: what a remark may name
    QList<float> steelKs;       // the k of the roughness table's steel rows
};

struct SizingRow {
    qint16 strang = 0, section = 0;
    QString name;
    bool rect = false; // a rectangular section
    PipeState current;
    bool fits = false; // a size keeps the limits
    PipeSize size;     // round: the proposed line of the series
    PipeState proposed;
    float Ks = 0;             // the roughness the proposal is calculated with
    QString remark;           // the section's remark once the proposal is taken
    bool change = false;      // the proposal differs from the section (size, k or remark)
    bool byReference = false; // a side strang sized against its reference
    QString note;             // why a side strang kept its usual sizes
};

// The round sections with a pipe (D > 0, flow and roughness given), and for gases the
// rectangular ones with both sides, from the results of the last calculation.
QList<SizingRow> proposeSizes(const Project& p, const SizingOptions& o);
// Round sections of one series, each with its own k, the same limits everywhere.
QList<SizingRow> proposeSizes(const Project& p, const PipeSeries& series, SizingLimits limits,
                              int strang = 0);

// Takes the proposal into the section: the diameter as choosing its line in the choice list
// does (or the sides), the roughness, and the remark when it named the old pipe.
void applySize(Project& p, const SizingRow& row);

// The text a remark takes for a proposal: the pipe's line, or "a x b" in mm.
QString sizeText(const SizingRow& row);
// True when the remark names a pipe of the list (its words, in order, are words of a line's
// text) or is the text of a rectangular size ("500 x 300").
bool remarkNamesPipe(const QString& remark, const QList<PipeSeries>& pipeList);

// The table as text: one line per row, German, numbers in the user's regional format.
QStringList sizingText(const QList<SizingRow>& rows, const SizingOptions& o);
QStringList sizingText(const QList<SizingRow>& rows, const PipeSeries& series, SizingLimits limits);

// The series the settings name for the kind of fluid (gases without a name: the spiral
// ducts, liquids: the first); -1 when no series begins with the name.
int settingsSeries(const QList<PipeSeries>& list, const SizingSettings& st, bool gas);

// The options for the session's project from the settings: the limits of its kind of fluid,
// series `series` of `list` with the k the user gave it or its material's, for gases the
// rectangular sizes of the duct reference.
SizingOptions sizingOptions(const Session& s, const SizingSettings& st, const DuctReference& ref,
                            const QList<PipeSeries>& list, int series);

// What keeps a calculated network from being OK, one line per finding: the strang (and
// section) and the reason, from the messages of the last run.
QStringList networkProblems(const Project& p, const QList<CalcMessage>& messages);

} // namespace calc
