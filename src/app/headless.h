#pragma once

#include <QStringList>

class Session;

// Commands that never need a display. Each returns the program's exit status.
int runResave(Session& s, const QString& in, const QString& out);
// Recalculates the project IN, prints the strang overview and the messages to standard
// output and, when OUT is not empty, saves the result there.
int runCalc(Session& s, const QString& in, const QString& out);

// Exit status of the headless commands.
enum ExitStatus : int {
    ExitOk = 0,
    ExitIncomplete = 1, // calc: the network is not calculated without error
    ExitUnreadable = 2, // the input project cannot be read
    ExitUnwritable = 3, // the output project cannot be written
    ExitStartup = 4,    // the program's own reference files cannot be read
    ExitUsage = 64,
};
