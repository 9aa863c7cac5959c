// A project file of any version, as "Oeffnen Kalvex..." reads it. Whether the file was
// read whole or not, what the project holds then must save and read back unchanged.

#include "files/projectfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness h;
    const QString path = h.dir().write(QStringLiteral("input.kx"), data, size);
    h.session();
    h.readProject(0, path);
    h.checkProjectRoundTrip();
    return 0;
}
