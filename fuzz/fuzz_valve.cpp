// A valve file, as "Oeffnen Stellorgan n..." reads it. A file that was taken writes back
// from the valve editor's buffer and reads again to the same file.

#include "files/valvefile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness h;
    const fuzz::Folder& dir = h.dir();
    const QString path = dir.write(QStringLiteral("V-input.txt"), data, size);
    Session& s = h.session();
    if (!openValveIntoSlot(s, path, 3)) return 0;

    const QString first = dir.file(QStringLiteral("V-first.txt"));
    const QString second = dir.file(QStringLiteral("V-second.txt"));
    if (!writeValveFile(s, first)) fuzz::Folder::fail("the valve file did not save");
    Session& back = h.session(1);
    if (!openValveIntoSlot(back, first, 3))
        fuzz::Folder::fail("the saved valve file does not read");
    if (!writeValveFile(back, second)) fuzz::Folder::fail("the read-back valve did not save");
    if (fuzz::Folder::readBytes(first) != fuzz::Folder::readBytes(second))
        fuzz::Folder::fail("the valve file saved after reading back differs");
    return 0;
}
