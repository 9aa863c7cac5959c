#include "session.h"

#include <QDir>

Session::Session() = default;

QString Session::programFile(const QString& name) const {
    return QDir(programDir).filePath(name);
}
