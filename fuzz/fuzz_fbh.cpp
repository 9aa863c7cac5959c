// A floor-heating file, as "Oeffnen Fbh..." imports it into a cleared project; the
// imported project saves and reads back unchanged.

#include "files/fbhfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness h;
    const QString path = h.dir().write(QStringLiteral("input.df"), data, size);
    Session& s = h.session();
    readFbhFile(s, path);
    h.wroteAnyStrang(0); // the import clears the project and places the strangs itself
    h.checkProjectRoundTrip();
    return 0;
}
