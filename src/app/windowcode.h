#pragma once
// The windows live in a module of their own (windowsmodule.cpp), loaded only when a window
// is wanted: the headless commands start with Qt Core alone.

// Loads the module and runs the program with its windows, or a command that draws (report,
// graphic); the exit status.
int runWithWindows(int argc, char** argv);
