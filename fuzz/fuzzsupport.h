#pragma once
// Shared by the fuzz targets: a program folder in RAM, a fresh session per input, the
// input written where the reader expects a file, and the round-trip checks that turn a
// silently damaged save into a finding.

#include "files/cp1252.h"
#include "files/projectfile.h"
#include "model/session.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace fuzz {

// A scratch folder in memory (/dev/shm when there is one): the readers take paths, and a
// million writes a minute would wear a disk for nothing. Removed when the fuzzer ends.
class Folder {
  public:
    Folder() {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        path_ =
            QStringLiteral("%1/kalvex-fuzz-%2").arg(base).arg(QCoreApplication::applicationPid());
        QDir().mkpath(path_);
    }
    ~Folder() { QDir(path_).removeRecursively(); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const QString& path() const { return path_; }
    QString file(const QString& name) const { return path_ + u'/' + name; }

    QString write(const QString& name, const uint8_t* data, size_t size) const {
        const QString p = file(name);
        writeBytes(p, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        return p;
    }
    static void writeBytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            fail("cannot write the scratch file " + path.toStdString());
    }
    static QByteArray readBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Copies the shipped reference files into the folder, for the start-up readers.
    void installProgramFiles() const {
        const QDir src(QStringLiteral(KALVEX_SOURCE_DIR "/data"));
        for (const QString& name :
             src.entryList({QStringLiteral("*.txt"), QStringLiteral("*.hlp")}, QDir::Files)) {
            QFile::remove(file(name));
            if (!QFile::copy(src.filePath(name), file(name)))
                fail("cannot copy " + name.toStdString());
        }
    }

    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "kalvex fuzz: %s\n", why.c_str());
        std::abort();
    }

  private:
    QString path_;
};

// Projects of finished inputs, their memory ready for the next session.
inline std::vector<std::unique_ptr<Project>>& spareProjects() {
    static std::vector<std::unique_ptr<Project>> spare;
    return spare;
}

// Deleting a session keeps its project's memory for the next one.
struct SessionDeleter {
    void operator()(Session* s) const {
        if (s->projectPtr) spareProjects().push_back(std::move(s->projectPtr));
        delete s;
    }
};
using SessionPtr = std::unique_ptr<Session, SessionDeleter>;

// A session as the program has it before a file is opened, in the scratch folder, with a
// fixed clock (saves write the date) and the error log's notices dropped. Its project is
// a new one in memory used before.
inline SessionPtr newSession(const Folder& dir) {
    std::unique_ptr<Project> p;
    if (spareProjects().empty()) {
        p = std::make_unique<Project>();
    } else {
        p = std::move(spareProjects().back());
        spareProjects().pop_back();
        // A new project's bytes are all zero (numbers 0, texts null): one the input left
        // alone is taken as it is, which costs far less than making it anew. Any other is
        // made new in place; assigning a new one member by member would cost more still.
        alignas(Project) static const unsigned char kZeros[sizeof(Project)] = {};
        if (std::memcmp(p.get(), kZeros, sizeof(Project)) != 0) {
            p->~Project();
            ::new (p.get()) Project();
        }
    }
    SessionPtr s(new Session(std::move(p)));
    s->programDir = dir.path();
    s->clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7)); };
    s->notify = [](const QString&, const QString&) {};
    // Every rejected input appends a line to the error log; kept, they would fill the RAM.
    QFile::remove(dir.file(QStringLiteral("Fehlerp.txt")));
    return s;
}

// Whatever the project holds saves to a file that reads back and saves to the same bytes:
// a save the program reports as done never leaves a file the program cannot open again.
inline void checkProjectRoundTrip(Session& s, const Folder& dir) {
    s.SavePath = dir.file(QStringLiteral("first.kx"));
    if (SaveProject(s) != SaveResult::Saved) Folder::fail("the project did not save");
    auto back = newSession(dir);
    if (!ReadProject(*back, s.SavePath)) Folder::fail("the saved project does not read back");
    back->SavePath = dir.file(QStringLiteral("second.kx"));
    if (SaveProject(*back) != SaveResult::Saved) Folder::fail("the read-back project did not save");
    if (Folder::readBytes(s.SavePath) != Folder::readBytes(back->SavePath))
        Folder::fail("the project saved after reading back differs from the one saved before");
}

} // namespace fuzz
