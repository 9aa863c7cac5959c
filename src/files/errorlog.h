#pragma once

#include <QString>

class Session;

// Shows the message to the user (through the session's notifier) and appends one line to
// the error log "Fehlerp.txt" in the program folder. A failing log never stops the caller.
void LogError(Session& s, const QString& tag, const QString& message);

// The text with every control character written visibly as \xHH (ESC as \x1B): a name
// read from a file must not steer the terminal or break the log's line.
QString visibleControls(const QString& text);

// The text with its control characters left out: what is drawn must not depend on whether
// a machine has a font with a picture for them.
QString withoutControls(const QString& text);
