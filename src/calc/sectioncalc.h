#pragma once
// The section calculation of the section editor: every result of section n of strang s
// from its inputs, the project basics, the reference strang and the valve slots. Findings go
// to the section level's message lines (Session::messages.section) and the section's Ok.

#include <QtGlobal>

class Session;

namespace calc {

// s in 1..120, n in 1..50. Recounts the strang's sections (Nts[s]) on the way.
void calcSection(Session& ss, qint16 s, qint16 n);

// Presetting of the section's valve from its valve slot's table; called by calcSection in
// valve modes 1 to 3 once Kvb is set.
void NcalcVE(Session& ss, qint16 s, qint16 n);

} // namespace calc
