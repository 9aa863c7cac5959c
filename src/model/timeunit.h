#pragma once
// The project's time unit (Tim: 0 second, 1 hour) holds for the flows entered per section
// (m', V') and for the kv values given there. Changing the unit can either keep those
// numbers (they then mean something else) or convert them so that the network keeps its
// meaning; the fields concerned are the inputs records.h gives a unit per time unit.

#include <QtGlobal>

struct Project;

// How many of the project's values are given per time unit and are not 0.
int countPerTimeValues(const Project& p);

// Converts every value given per time unit from unit `from` to unit `to` (0 second,
// 1 hour). A number typed per hour with up to six significant digits comes back exactly
// after a conversion to per second and back. Other values of `from` or `to` change nothing.
void convertTimeUnit(Project& p, qint16 from, qint16 to);
