#pragma once

// Exit status of the program and its headless commands.
enum ExitStatus : int {
    ExitOk = 0,
    ExitIncomplete = 1, // calc: the network is not calculated without error
    ExitUnreadable = 2, // the input project cannot be read
    ExitUnwritable = 3, // the output project cannot be written
    ExitStartup = 4,    // the program's own reference files cannot be read
    ExitUsage = 64,
    ExitNoDisplay = 69, // the window program without a display to show its windows on
};
