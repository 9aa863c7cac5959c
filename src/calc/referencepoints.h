#pragma once
// Where each strang meets its reference strang, remembered for one network run. No point
// name changes while the network is calculated, so every section of a strang would search
// the reference for the same two names and find the same sections; the search is made once
// per strang and run instead of once per section.

#include "model/project.h"

#include <QString>
#include <array>

class Session;

namespace calc {

struct ReferencePoints {
    struct Found {
        bool known = false;
        int ref = 0;
        QString start, end; // the names searched for
        qint16 RefVon = 0, RefBis = 0;
    };
    std::array<Found, kStrangs + 1> strang{};
};

// The section calculation within a network run.
void NcalcInRun(Session& ss, qint16 s, qint16 n, ReferencePoints& found);

} // namespace calc
