#pragma once

#include <QByteArray>
#include <QString>
#include <QTime>

class Session;

// The project name of a file path: the text between the last "\", "/" or ":" and the
// last "."; empty when there is none.
QString ProjectName(const QString& path);

// Reads the project file at `path` (any version) into the model without clearing it; the
// project then belongs to that file (SavePath, Obco) and counts as unchanged. On failure
// logs "Select/FOpenKalvex-", keeps what was read and returns false.
bool ReadProject(Session& s, const QString& path);

enum class SaveResult { Saved, BadName, Failed };
// Writes the project to s.SavePath in the current version. BadName: the path is not a
// ".kx" file with a name, nothing is written and the caller shows
// "NICHT gespeichert: Dateiname inkorrekt". Failed: logged as "Select/FSave-"; the old
// file is untouched.
SaveResult SaveProject(Session& s);
// The project as SaveProject writes it, to another file, with the header date as it
// stands; the project keeps its file and its state. Throws FileFailure.
void saveProjectCopy(const Session& s, const QString& path);
// The bytes SaveProject writes, the header date as it stands.
QByteArray projectFileBytes(const Session& s);
inline const QString kBadNameText = QStringLiteral("NICHT gespeichert: Dateiname inkorrekt");

// The path named on the command line, or an empty text when it names no project file.
// One pair of surrounding double quotes is removed when both are there.
QString startupProjectPath(const QString& argument);

// The main window's file-info line after a file was opened (with the project or valve
// name it holds) or saved (with the time of the save).
QString openedFileText(const QString& path, const QString& name);
QString savedFileText(const QString& path, const QTime& time);

// The file version of a title line: its last three characters read as a number, no sign.
int fileVersion(const QString& titleLine);
