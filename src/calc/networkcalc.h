#pragma once
// The network calculation of the strang overview: every section and every strang, the
// project totals and valve counts, and each side strang's loss against what its reference
// strang offers. Sets Session::LastStrang, writes the overview's message line
// (Session::messages.network) and the project flag Ok[0][0].

#include <QtGlobal>
#include <functional>

class Session;

namespace calc {

void NcalcNetwork(Session& ss);

// Called right after each section calculation (strang, section) and each strang
// calculation (strang, 0), while that level's message lines still hold its findings. It
// reads only: the run relies on no input changing while it runs.
using CalcObserver = std::function<void(qint16 strang, qint16 section)>;

// The network calculation with an observer of its steps.
void NcalcNetworkObserved(Session& ss, const CalcObserver& after);

} // namespace calc
