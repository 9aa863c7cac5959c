// A project read from any file and then calculated, network twice as the strang overview
// does: no input may make the calculation fail other than through its message lines, and
// the calculated project saves and reads back unchanged.

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Folder dir;
    const QString path = dir.write(QStringLiteral("input.kx"), data, size);
    auto s = fuzz::newSession(dir);
    ReadProject(*s, path); // a half-read project is calculated too: the user can do it
    calc::RecalcNetwork(*s);
    fuzz::checkProjectRoundTrip(*s, dir);
    return 0;
}
