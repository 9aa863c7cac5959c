#pragma once

class Session;

// Reads header texts and fluid properties from the floor-heating file at s.OpenPath into
// the (cleared) project and sets the basics of a water circuit. On failure logs
// "Select/FOpenF-"; what was read stays, the project gets no file name.
bool ReadFbhFile(Session& s);
