#pragma once

#include <QString>

class Session;

// The project name of a file path: the text between the last "\", "/" or ":" and the
// last "."; empty when there is none.
QString ProjectName(const QString& path);

// Reads the project file at s.OpenPath (any version) into the model without clearing it.
// On failure logs "Select/FOpenKalvex-", keeps what was read and returns false.
bool ReadProject(Session& s);

enum class SaveResult { Saved, BadName, Failed };
// Writes the project to s.SavePath in the current version. BadName: the path is not a
// ".kx" file with a name, nothing is written and the caller shows
// "NICHT gespeichert: Dateiname inkorrekt". Failed: logged as "Select/FSave-"; the old
// file is untouched.
SaveResult SaveProject(Session& s);
inline const QString kBadNameText = QStringLiteral("NICHT gespeichert: Dateiname inkorrekt");

// The path named on the command line, or an empty text when it names no project file.
// One pair of surrounding double quotes is removed when both are there.
QString StartupProjectPath(const QString& argument);

// Opens the project named on the command line, if any. Returns false only when a named
// project could not be read.
bool OpenAtStartup(Session& s, const QString& argument);

// The file version of a title line: its last three characters read as a number, no sign.
int FileVersion(const QString& titleLine);
