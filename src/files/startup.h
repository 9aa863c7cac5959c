#pragma once

#include <QString>

class Session;

// Reads "Userp.txt", "Fluid.txt", "Rauigkeit.txt", "a_Rohre.hlp" and "a_Zeta.hlp" from the
// program folder and sets the program title. On failure logs "Select/Form-" naming the
// file and returns false: the program must end.
bool LoadStartup(Session& s);

// Writes "Userp.txt" from the settings in memory. On success returns true and puts the
// confirmation into `confirmation`; on failure logs "Benutz/Save-" and returns false.
bool SaveSettings(Session& s, QString* confirmation = nullptr);

// Why a report font of this size cannot be printed, or an empty text. Font 0 (the normal
// font) is also printed one point smaller in every page header, so it needs more than 1.
QString fontSizeProblem(int font, float size);
