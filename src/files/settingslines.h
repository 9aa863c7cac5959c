#pragma once
// The program's own settings and table files (Userp.txt, Fluid.txt, Rauigkeit.txt, the
// lists a_Rohre.hlp and a_Zeta.hlp, Dimensionierung.txt, Plausibilitaet.txt) and the valve
// files are read by one rule:
// - only a regular file of at most a few MB is read; a folder, device, pipe or a link that
//   leads nowhere is refused at once;
// - the text is Windows-1252: a NUL byte (UTF-16), a byte Windows-1252 has no character
//   for, or text that reads whole as UTF-8 is refused (cp1252Problem);
// - every Write-form line holds exactly the items it is read for: one more or less is a
//   slip (most often a decimal comma where a point belongs), which is named with its line.
// A refused file is never taken in part: its reader reports it and the defaults hold.

#include "recordio.h"

#include <QString>

inline constexpr qint64 kLargestSettingsFile = qint64(4) << 20;

// The reader of such a file, its bytes checked by the rule above. Throws FileFailure.
RecordReader settingsReader(const QString& path);

// The number of items of a Write-form line (commas inside quotes do not count).
int itemCount(const QString& line);

// What is wrong with a line that should hold `expected` items, or an empty text. A
// decimal comma is named as such.
QString itemCountProblem(const QString& line, int expected);

// The next line of `in` as a record of exactly `expected` items. Throws FileFailure
// naming the line.
Record settingsRecord(RecordReader& in, int expected);
