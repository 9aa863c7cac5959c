#pragma once
// The strang calculation of the strang editor: the totals of strang s in its slot 0 from its
// sections as last calculated, and the checks of the strang as a whole. Findings go to the
// strang level's message lines (Session::messages.strang) and Ok[0][s].

#include <QtGlobal>

class Session;

namespace calc {

struct NetworkRun;

// s in 1..120.
void calcStrang(Session& ss, qint16 s);

// The strang calculation of a network run without its shortcuts (networkcalc.h): every sum
// stored and checked as it is made, every strang searched for side strangs.
void calcStrangPlain(Session& ss, qint16 s);

// The strang calculation within a network run (networkrun.h).
void calcStrangInRun(Session& ss, qint16 s, const NetworkRun& run);

} // namespace calc
