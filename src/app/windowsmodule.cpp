// The entry into the module of the windows (windowcode.h).

#include "program.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int kalvexRunWithWindows(int argc, char** argv) {
    return runProgram(argc, argv);
}
