#pragma once
// The projects opened last, newest first, for the "Zuletzt geöffnet" menu: kept in the
// program folder (the user's own folder when the program is installed), one full path a
// line in UTF-8.

#include <QString>
#include <QStringList>

inline const QString kRecentFileName = QStringLiteral("Zuletzt.txt");
inline constexpr int kRecentCount = 8;

// The list as kept in `file`; empty when there is none or it cannot be read. Empty lines and
// repeats are dropped, and it never holds more than kRecentCount paths.
QStringList loadRecentProjects(const QString& file);

// `path` moved to the front of `list` (it is there once, compared as absolute, clean
// paths), the oldest beyond kRecentCount dropped.
QStringList withRecentProject(const QStringList& list, const QString& path);

// Writes the list whole; false when it could not be written (the menu then keeps what it
// showed, nothing else depends on it).
bool saveRecentProjects(const QString& file, const QStringList& list);
