#pragma once
// A result window follows the project: whenever it changes (an edit, undo, redo, a new
// project), the window shows its figures again.

#include <functional>

class QObject;
struct Session;

// Calls `show` on every notice of change but a save, for as long as `window` lives. The
// run it makes is no calculation of the section editor's, whose lines stay hidden.
void followChanges(Session& s, QObject* window, std::function<void()> show);
