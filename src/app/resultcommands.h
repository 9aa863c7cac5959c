#pragma once
// The headless commands that answer beyond the network calculation:
//   kalvex summary IN.kx [-o OUT.csv]
//   kalvex size IN.kx -o OUT.kx [--series TEXT] [--rmax PA_PER_M] [--vmax M_PER_S] [--strang N]
//                              [--use-available]
//   kalvex valves IN.kx -o OUT.csv|OUT.txt|OUT.pdf
//   kalvex export IN.kx -o OUT.csv [--decimal-point]
//   kalvex check IN.kx
// Exit statuses as "calc" (exitstatus.h; check: 1 when it warns); output files are written whole or not at all.

#include <QString>

class Session;
struct CommandLine;

// Whether name is one of these commands.
bool isResultCommand(const QString& name);
// Runs one that does not draw on the checked command line; the exit status. The session has
// its program folder and reports to standard error.
int runResultCommand(Session& s, const CommandLine& cl);

// The usage lines of these commands, for --help.
QString resultCommandsUsage();
// Their descriptions in the list of commands of --help.
QString resultCommandsHelp();
