/*
 * Finds the window module and loads it, then hands argc and argv to its exported entry point. The
 * module is looked for beside the executable first, and otherwise in the folder the build sets
 * relative to it.
 */
#include "windowcode.h"

#include "exitstatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <dlfcn.h>

namespace {

const QString kModuleName = QStringLiteral("kalvex-windows.so");

// Beside the executable in a build folder or a portable copy, where the installation puts
// it otherwise.
QString modulePath() {
    // Resolving /proc/self/exe through symlinks gives the folder of the real executable.
    const QDir exeDir(
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path());
    const QString beside = exeDir.filePath(kModuleName);
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(exeDir.filePath(QStringLiteral(KALVEX_MODULE_FROM_BIN "/")) + u'/' +
                           kModuleName);
}

} // namespace

int runWithWindows(int argc, char** argv) {
    const QString path = modulePath();
    using Entry = int (*)(int, char**);
    // RTLD_NOW resolves every symbol at load time, so a missing one fails here rather than later
    // in the run.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    const auto entry =
        module ? reinterpret_cast<Entry>(dlsym(module, "kalvexRunWithWindows")) : nullptr;
    // A failed load and a missing entry symbol both end here, and dlerror gives the latest reason.
    if (!entry) {
        QTextStream(stderr) << "kalvex: die Fenster des Programms fehlen (" << path
                            << "): " << QString::fromLocal8Bit(dlerror()) << Qt::endl;
        return ExitStartup;
    }
    return entry(argc, argv);
}
