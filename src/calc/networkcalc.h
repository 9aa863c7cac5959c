#pragma once
// The network calculation of the strang overview: every section and every strang, the
// project totals and valve counts, and each side strang's loss against what its reference
// strang offers. Sets Session::LastStrang, writes the overview's message line
// (Session::messages.network) and the project flag Ok[0][0].

#include <QtGlobal>
#include <functional>

class Session;

namespace calc {

void calcNetwork(Session& ss);

// Called right after each section calculation (strang, section) and each strang
// calculation (strang, 0), while that level's message lines still hold its findings. It
// reads only: the run relies on no input changing while it runs.
using CalcObserver = std::function<void(qint16 strang, qint16 section)>;

// How a network run goes through the project. The run takes shortcuts that give the same
// results bit for bit (flows and friction steps found ahead, lists of side strangs, sums
// checked only when they end out of range, all valve counts in one pass). Without them every
// section and strang is calculated as its editor calculates it alone: the plain way, against
// which the tests hold the shortcuts.
struct RunOptions {
    bool shortcuts = true;
};

// The network calculation with an observer of its steps.
void calcNetworkObserved(Session& ss, const CalcObserver& after, RunOptions options = {});

} // namespace calc
