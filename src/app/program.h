#pragma once
// The program with its windows: the one place that makes and registers every window,
// start-up, main window, the project on the command line.

#include <QString>
#include <memory>

class FrmSelect;
class Windows;

// How each window of the program is made, the order in which the main window closes the
// others, and where help leads.
void defineWindows(Windows& windows);

// The load step, then the main window, then the project named on the command line.
// Null when a reference or settings file could not be read (the user has seen why).
std::unique_ptr<FrmSelect> startMainWindow(Windows& windows, const QString& argument);

int runProgram(int argc, char** argv);
