#pragma once
// The headless commands that answer beyond the network calculation:
//   kalvex summary IN.kx
//   kalvex size IN.kx -o OUT.kx [--series TEXT] [--rmax PA_PER_M] [--vmax M_PER_S] [--strang N]
//   kalvex valves IN.kx -o OUT.csv|OUT.txt|OUT.pdf
//   kalvex export IN.kx -o OUT.csv [--decimal-point]
// Exit statuses as "calc" (exitstatus.h); output files are written whole or not at all.

#include <QString>

// True when argv names one of these commands (and asks for neither help nor the version,
// which the program's own command line answers).
bool isResultCommand(int argc, char** argv);
// True for the one that draws (valves to a PDF): it runs in the module of the windows.
bool resultCommandDraws(int argc, char** argv);
// Runs a command that does not draw; the exit status.
int runResultCommand(int argc, char** argv);

// The usage lines of the four commands, for --help and the error messages.
QString resultCommandsUsage();
// Their descriptions in the list of commands of --help.
QString resultCommandsHelp();
