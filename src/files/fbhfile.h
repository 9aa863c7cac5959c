#pragma once

class Session;

#include <QString>

// Reads header texts and fluid properties from the floor-heating file at `path` into the
// (cleared) project and sets the basics of a water circuit; the project takes the file's
// name. On failure logs "Select/FOpenF-"; what was read stays, the project gets no file
// name.
bool readFbhFile(Session& s, const QString& path);
