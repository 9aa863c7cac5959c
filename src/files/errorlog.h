#pragma once

#include <QString>

class Session;

// Shows the message to the user (through the session's notifier) and appends one line to
// the error log "Fehlerp.txt" in the program folder. A failing log never stops the caller.
void LogError(Session& s, const QString& tag, const QString& message);
