#pragma once

#include <QString>

class Session;
struct ValveBuffer;

// Why these texts cannot go into a valve file that opens again, or an empty text: a
// character Windows-1252 lacks, or characters whose bytes make the whole file read as
// UTF-8 (as "Â½" does), which the reader refuses.
QString valveTextProblem(const ValveBuffer& b);

// Writes the valve editor's buffer as a valve file "V-*.txt". On failure logs
// "Kventil/Save-" and returns false.
bool writeValveFile(Session& s, const QString& path);

// Reads the valve file at `path` into the buffer and from there into valve slot n (1..6),
// marking the project changed and not calculated. A file that cannot be read as a whole
// (missing lines, a value that is no number, more than 20 rows, another encoding) is
// refused: "Select/FOpenV-" is logged, and slot and buffer keep their content.
bool openValveIntoSlot(Session& s, const QString& path, int n);
