// A floor-heating file, as "Oeffnen Fbh..." imports it into a cleared project; the
// imported project saves and reads back unchanged.

#include "files/fbhfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Folder dir;
    const QString path = dir.write(QStringLiteral("input.df"), data, size);
    auto s = fuzz::newSession(dir);
    ReadFbhFile(*s, path);
    fuzz::checkProjectRoundTrip(*s, dir);
    return 0;
}
