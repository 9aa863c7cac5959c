#pragma once
// The project's time unit (Tim: 0 second, 1 hour) holds for the flows entered per section
// (m', V') and for the kv values given there. Changing the unit can either keep those
// numbers (they then mean something else) or convert them so that the network keeps its
// meaning; the fields concerned are the inputs records.h gives a unit per time unit.

#include <QtGlobal>
#include <vector>

struct Project;

// The values of the last conversion, before and after, each in its place in the project.
// A float per second cannot tell every seven-digit number per hour from its neighbours;
// converting back, a value still as that conversion left it gets its number back exactly.
struct TimeUnitMemory {
    qint16 from = -1, to = -1;
    std::vector<float> before, after;
};

// How many of the project's values are given per time unit and are not 0.
int countPerTimeValues(const Project& p);

// Converts every value given per time unit from unit `from` to unit `to` (0 second,
// 1 hour). Each value becomes the number with the fewest digits whose conversion back
// gives the value again, so a typed number comes back after a conversion there and back.
// With a memory, every value of the last conversion that is still as it left it comes
// back exactly (any number of digits), and the memory then holds this conversion. Other
// values of `from` or `to` change nothing.
void convertTimeUnit(Project& p, qint16 from, qint16 to, TimeUnitMemory* memory = nullptr);

// One value converted as convertTimeUnit converts it (perSecond: from hour to second).
float convertedPerTime(float v, bool perSecond);
