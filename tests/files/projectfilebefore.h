#pragma once
// The project file's reader and writer as they were before the records were described once.

#include <QByteArray>
#include <QString>

class Session;

namespace before {
// False with the reason when the file does not read whole.
bool ReadProject(Session& s, const QString& path, QString& failure);
QByteArray ProjectFileBytes(const Session& s);
} // namespace before
