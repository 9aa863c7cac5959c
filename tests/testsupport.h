#pragma once
// Shared by the tests: a session in its own temporary program folder, with a fixed clock
// and a recorder for the user notices of the error log.

#include "files/cp1252.h"
#include "model/session.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct TestSession {
    QTemporaryDir dir;
    Session s;
    QStringList notices;

    TestSession() {
        s.programDir = dir.path();
        s.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7)); };
        s.notify = [this](const QString&, const QString& text) { notices << text; };
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // The error log's lines, decoded.
    QStringList logLines() const {
        QFile f(path(QStringLiteral("Fehlerp.txt")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = decodeCp1252(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // Copies the shipped reference files into the program folder.
    void installData() const {
        const QDir src(QStringLiteral(KALVEX_SOURCE_DIR "/data"));
        for (const QString& name : src.entryList(QDir::Files))
            QFile::copy(src.filePath(name), path(name));
    }
};

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeText(const QString& path, const QString& text) {
    writeBytes(path, encodeCp1252(text));
}
