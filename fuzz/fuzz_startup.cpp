// One of the program's own files read at start-up (KALVEX_FUZZ_FILE: the settings, the
// fluid or roughness table, the pipe or zeta list), the others as shipped. The settings
// save and read back unchanged; the two tables go into every saved project, so a project
// with them saves and reads back unchanged.

#include "files/startup.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness h;
    const fuzz::Folder& dir = h.dir();
    static const bool installed = (dir.installProgramFiles(), true);
    (void)installed;
    const QString name = QStringLiteral(KALVEX_FUZZ_FILE);
    dir.write(name, data, size);
    Session& s = h.session();
    if (!LoadStartup(s)) return 0;

    if (name == u"Userp.txt") {
        if (!SaveSettings(s)) fuzz::Folder::fail("the settings did not save");
        const QByteArray first = fuzz::Folder::readBytes(dir.file(name));
        Session& back = h.session(1);
        if (!LoadStartup(back)) fuzz::Folder::fail("the saved settings do not read");
        if (!SaveSettings(back)) fuzz::Folder::fail("the read-back settings did not save");
        if (fuzz::Folder::readBytes(dir.file(name)) != first)
            fuzz::Folder::fail("the settings saved after reading back differ");
    } else if (name == u"Fluid.txt" || name == u"Rauigkeit.txt") {
        h.checkProjectRoundTrip();
    }
    return 0;
}
