#pragma once
// The program with its windows: start-up, main window, the project on the command line.

#include <QString>
#include <memory>

class FrmSelect;
class Windows;

// The exit status when the program's own reference files cannot be read (as for the
// headless commands).
inline constexpr int kExitStartupFailed = 4;

// How each window of the program is made.
void defineWindows(Windows& windows);

// The load step, then the main window, then the project named on the command line.
// Null when a reference or settings file could not be read (the user has seen why).
std::unique_ptr<FrmSelect> startMainWindow(Windows& windows, const QString& argument);

int runProgram(int argc, char** argv);
