#pragma once

#include <QString>

class Dialogs;
class QWidget;
class Session;

// The marker in Pick that reports a cancelled file dialog.
inline const QString kCancelled = QStringLiteral("Abbrechen gedrückt");

// The open dialog for s.DlgKind (1 project, 3 floor-heating file, 11..16 valve file for
// slot 1..6) with s.OpenPath proposed. Leaves the chosen file in s.OpenPath and returns
// true; a cancel puts kCancelled into s.Pick and leaves s.OpenPath as it was.
bool FileDialog(Session& s, Dialogs& dialogs, QWidget* parent);

// A folder and a file pattern joined: the folder with "/" added when it ends in neither
// "\" nor "/", or the program folder when `folder` is empty.
QString FolderPattern(const Session& s, const QString& folder, const QString& pattern);
