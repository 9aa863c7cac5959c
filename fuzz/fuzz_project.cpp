// A project file of any version, as "Oeffnen Kalvex..." reads it. Whether the file was
// read whole or not, what the project holds then must save and read back unchanged.

#include "files/projectfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness h;
    const QString path = h.dir().write(QStringLiteral("input.kx"), data, size);
    // With the fluid table kept (Ctrl+Alt+F) the reader skips the file's: every input of an
    // odd length is read so.
    h.session().KeepFluid = size % 2 == 1;
    h.readProject(0, path);
    // The command line that names a project, taken from the input's first bytes.
    startupProjectPath(QString::fromLocal8Bit(reinterpret_cast<const char*>(data),
                                              qsizetype(std::min<size_t>(size, 260))));
    h.checkProjectRoundTrip();
    return 0;
}
