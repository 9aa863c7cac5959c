// A project read from any file and then calculated, network twice as the strang overview
// does: no input may make the calculation fail other than through its message lines, and
// the calculated project saves and reads back unchanged.

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness h;
    const QString path = h.dir().write(QStringLiteral("input.kx"), data, size);
    Session& s = h.session();
    h.readProject(0, path); // a half-read project is calculated too: the user can do it
    calc::RecalcNetwork(s);

    // Checks of the calculated project go here, before it is saved. A second calculation
    // to compare with takes a session of its own: h.session(2), h.readProject(2, path).

    h.checkProjectRoundTrip();
    return 0;
}
