#pragma once

#include "exitstatus.h"

#include <QStringList>

class Session;

// Commands that never need a display. Each returns the program's exit status.
int runResave(Session& s, const QString& in, const QString& out, bool force = false);
// Recalculates the project IN, prints the strang overview and the messages to standard
// output and, when OUT is not empty, saves the result there.
int runCalc(Session& s, const QString& in, const QString& out, bool force = false);

// Whether a command may write the project file at path: not while a program holds it open
// (it would save its own state over this one), unless forced. Says why on standard error.
bool mayWriteProject(const QString& path, bool force);
