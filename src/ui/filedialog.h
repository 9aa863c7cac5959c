#pragma once

#include <QString>
#include <optional>

class Dialogs;
class QWidget;
class Session;

// The kinds of file the main window opens.
enum class FileKind { Project, FloorHeating, Valve };

// The open dialog for a file of that kind with `proposed` as the proposed name (a path or
// a folder and pattern); `slot` names the valve slot 1..6 in the valve file's title. The
// chosen path, or nothing when the user cancelled.
std::optional<QString> FileDialog(const Session& s, Dialogs& dialogs, QWidget* parent,
                                  FileKind kind, const QString& proposed, int slot = 0);

// A folder and a file pattern joined: the folder with "/" added when it ends in neither
// "\" nor "/", or the program folder when `folder` is empty.
QString folderPattern(const Session& s, const QString& folder, const QString& pattern);
