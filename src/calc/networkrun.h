#pragma once
// What the section calculations of one network run share. Nothing the sections are
// calculated from changes while the network is calculated (its observer only reads), so
// what every section of a strang would search or compute alike is done once per strang and
// run: where the strang meets its reference strang, the pressure loss the reference offers
// there, and the friction steps of all its sections, taken side by side ahead of them. Each
// value is exactly what the section calculation computes itself, and is used only when what
// it came from is unchanged.

#include "friction.h"
#include "model/project.h"

#include <QString>
#include <array>

class Session;

namespace calc {

struct NetworkRun {
    // Where strang s meets its reference strang.
    struct Found {
        bool known = false;
        int ref = 0;
        QString start, end; // the names searched for
        qint16 RefVon = 0, RefBis = 0;
    };
    std::array<Found, kStrangs + 1> strang{};

    // The loss of the reference strang from section RefVon to RefBis (DpRef), as the strang
    // being calculated summed it.
    struct ReferenceLoss {
        qint16 strang = 0, ref = 0, RefVon = 0, RefBis = 0;
        float DpRef = 0;
    } referenceLoss;

    // The friction steps of the sections of the strang being calculated (0: none).
    qint16 frictionStrang = 0;
    std::array<ColebrookCase, kSections + 1> friction{};
};

// Before the sections of strang s are calculated in a run.
void BeginStrangInRun(const Session& ss, qint16 s, NetworkRun& run);

// The section calculation within a network run.
void NcalcInRun(Session& ss, qint16 s, qint16 n, NetworkRun& run);

} // namespace calc
