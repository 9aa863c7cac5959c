#pragma once
// Output files written whole or not at all.

#include <QByteArray>
#include <QString>

// Replaces the file at path by bytes through a save file beside it: on any failure the old
// file stays as it was and nothing else is left behind. Returns an empty text on success,
// otherwise the German message "Fehler beim Speichern von FULL-PATH: description".
QString saveWholeFile(const QString& path, const QByteArray& bytes);

// The message of a failed save, naming the file by its full path.
QString saveFailureText(const QString& path, const QString& description);
