#pragma once
// Shared by the tests: a session in its own temporary program folder, with a fixed clock
// and a recorder for the user notices of the error log. A notice the test did not declare
// with expectNotice, nor look at through logLines(), fails the test when the session ends,
// so that a failure logged inside a calculation or a window cannot pass unseen.

#include "files/cp1252.h"
#include "model/session.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

struct TestSession {
    QTemporaryDir dir;
    Session s;
    QStringList notices;

    TestSession() {
        s.programDir = dir.path();
        s.recoveryDir = QDir(dir.path()).filePath(QStringLiteral("Wiederherstellung"));
        s.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7)); };
        s.notify = [this](const QString&, const QString& text) { notices << text; };
    }
    ~TestSession() { failOnUnexpectedNotices(); }
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    // Notices that start with `start` are expected, any number of them; an empty text
    // expects every notice (a test that compares them itself).
    void expectNotice(const QString& start) { expected << start; }

    // The notices no expectation covers.
    QStringList unexpectedNotices() const {
        QStringList out;
        for (const QString& n : notices.mid(seen))
            if (std::none_of(expected.begin(), expected.end(),
                             [&](const QString& e) { return n.startsWith(e); }))
                out << n;
        return out;
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // The error log's lines, decoded. A test that reads them has seen every notice so far.
    QStringList logLines() const {
        seen = notices.size();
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

  private:
    QStringList expected;
    mutable qsizetype seen = 0; // notices looked at through logLines()

    void failOnUnexpectedNotices() const {
        const QStringList unexpected = unexpectedNotices();
        if (unexpected.isEmpty()) return;
        const QByteArray text = "error-log notices the test did not expect: " +
                                unexpected.join(QStringLiteral(" | ")).toUtf8();
        // A test already failing shows its own cause first.
        if (QTest::currentTestFunction() && !QTest::currentTestFailed())
            QTest::qFail(text.constData(), __FILE__, __LINE__);
        else
            qWarning("%s", text.constData());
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
