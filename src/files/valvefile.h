#pragma once

#include <QString>

class Session;

// Writes the valve editor's buffer as a valve file "V-*.txt". On failure logs
// "Kventil/Save-" and returns false.
bool WriteValveFile(Session& s, const QString& path);

// Reads the valve file at `path` into the buffer and from there into valve slot n (1..6),
// marking the project changed and not calculated. On failure logs "Select/FOpenV-"; the
// slot keeps its content, the buffer may hold part of the file.
bool OpenValveIntoSlot(Session& s, const QString& path, int n);
