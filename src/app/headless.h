#pragma once

#include "exitstatus.h"

#include <QStringList>

class Session;

// Commands that never need a display. Each returns the program's exit status.
int runResave(Session& s, const QString& in, const QString& out);
// Recalculates the project IN, prints the strang overview and the messages to standard
// output and, when OUT is not empty, saves the result there.
int runCalc(Session& s, const QString& in, const QString& out);
