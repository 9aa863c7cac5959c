// The entry into the module of the windows (windowcode.h).

#include "commandline.h"
#include "outputcommands.h"
#include "program.h"
#include "valvelistcommand.h"

#include <QtGlobal>

// The window program, or a command that draws (it needs the toolkit's painting, not a screen).
// The command line has been checked before the module was loaded.
extern "C" Q_DECL_EXPORT int kalvexRunWithWindows(int argc, char** argv) {
    QStringList args;
    for (int k = 0; k < argc; ++k) args << QString::fromLocal8Bit(argv[k]);
    const CommandLine cl = readCommandLine(args);
    if (cl.mode == CommandLine::Mode::Command && cl.command == u"valves")
        return runValveListPdf(argc, argv, cl);
    if (cl.mode == CommandLine::Mode::Command) return runOutputCommand(argc, argv, cl);
    return runProgram(argc, argv);
}
