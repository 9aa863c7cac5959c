/*
 * Builds a Session, either with a fresh project or on one handed in, and resolves file names
 * against the program folder.
 */
#include "session.h"

#include <QDir>

Session::Session() = default;

Session::Session(std::unique_ptr<Project> p) : projectPtr(std::move(p)) {}

QString Session::programFile(const QString& name) const {
    return QDir(programDir).filePath(name);
}
