// The entry into the module of the windows (windowcode.h).

#include "outputcommands.h"
#include "program.h"
#include "resultcommands.h"
#include "valvelistcommand.h"

#include <QtGlobal>

// The window program, or a command that draws (it needs the toolkit's painting, not a screen).
extern "C" Q_DECL_EXPORT int kalvexRunWithWindows(int argc, char** argv) {
    if (isOutputCommand(argc, argv)) return runOutputCommand(argc, argv);
    if (resultCommandDraws(argc, argv)) return runValveListPdf(argc, argv);
    return runProgram(argc, argv);
}
