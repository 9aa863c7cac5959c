#pragma once
// What the strang overview shows and keeps: the highest strang in use, unique names of
// reference strangs (the overview finds reference strangs by name when strangs move), its
// column header and one list line per strang.

#include <QList>
#include <QString>
#include <QStringList>

struct Project;

namespace calc {

// The highest strang 1..120 in use (a name or a first section name); 0 when none.
qint16 findLastStrang(const Project& p);

// Among the strangs 1..lastStrang that serve as reference strangs, a later one whose name
// equals an earlier one's gets an apostrophe appended: Nord, Nord', Nord''. A name of 75 or
// more characters is left as it is; the numbers of those strangs are returned.
QList<qint16> makeReferenceNamesUnique(Project& p, qint16 lastStrang);

// The note for a reference strang whose name stayed ambiguous because it is too long.
QString tooLongNameText(qint16 strang);

// The column header (lblTabko) for the time unit Tim (0 second, otherwise hour).
QString overviewHeading(qint16 Tim);

// The list line of strang i (1..120); numbers in the user's regional format (NumText).
QString strangListLine(const Project& p, int i);

// The overview's list: strangs 1..min(120, lastStrang + 1), so that the first free strang
// after the last one in use always has a line.
QStringList ListStraenge(const Project& p, qint16 lastStrang);

} // namespace calc
