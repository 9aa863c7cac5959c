#pragma once
// Shared by the fuzz targets: a program folder in RAM, sessions that are as new for every
// input, the input written where the reader expects a file, and the round-trip checks
// that turn a silently damaged save into a finding.

#include "files/cp1252.h"
#include "files/projectfile.h"
#include "model/session.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <array>
#include <deque>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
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

// The sessions of one target, kept from input to input. Making a 2 MB project new for each
// session cost most of every input, so each session keeps its project, and the next input
// resets only what this one may have written: the project's header and valve slots, the
// strang slots (every calculation writes them) and the strangs a project reader named.
// The rest of a session is small and made new. Every KALVEX_FUZZ_CHECK_EVERY inputs
// (default 64) each reset project is compared byte for byte with a new one, so a write the
// reset misses is a finding and not a silent influence on later inputs.
//
// KALVEX_FUZZ_FRESH_SESSIONS=1 makes every session new as before, to measure the two side
// by side (scripts/fuzz-speed.sh).
class Harness {
  public:
    Harness() : fresh_(envFlag("KALVEX_FUZZ_FRESH_SESSIONS")), checkEvery_(checkInterval()) {}
    ~Harness() {
        // The spare projects may be gone already at the program's end.
        for (Slot& slot : slots_) delete slot.old.release();
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    const Folder& dir() const { return dir_; }

    // Session k as the program has it before a file is opened (see newSession); 0 is the
    // input's, 1 the round trip's, further ones are free (e.g. a second calculation of the
    // same input to compare with). Ask for each one once per input, before using it.
    Session& session(size_t k = 0) {
        if (k >= slots_.size()) slots_.resize(k + 1);
        Slot& slot = slots_[k];
        if (fresh_) {
            slot.old = newSession(dir_);
            return *slot.old;
        }
        std::unique_ptr<Project> p;
        if (slot.session) {
            p = std::move(slot.session->projectPtr);
            slot.session.reset();
            reset(*p, slot);
            if (slot.logged) QFile::remove(dir_.file(QStringLiteral("Fehlerp.txt")));
            if (k == 0) ++inputs_;
            if (checkEvery_ > 0 && inputs_ % checkEvery_ == 0) check(*p, k);
        } else {
            p = std::make_unique<Project>();
        }
        slot.logged = false;
        slot.session = std::make_unique<Session>(std::move(p));
        Session& s = *slot.session;
        s.programDir = dir_.path();
        s.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7)); };
        // Every rejected input appends a line to the error log; kept, they would fill the RAM.
        s.notify = [&logged = slot.logged](const QString&, const QString&) { logged = true; };
        return s;
    }

    // Reads a project file into session k, noting which strangs the file named.
    bool readProject(size_t k, const QString& path) {
        Session& s = sessionOf(k);
        if (fresh_) return ReadProject(s, path);
        // The reader writes to a strang only after taking its name from the file, so a name
        // put there beforehand survives exactly in the strangs the file left alone.
        static const QString untouched = QStringLiteral("\x01 not read");
        Slot& slot = slots_[k];
        Project& p = s.project;
        for (int i = 1; i <= kStrangs; ++i)
            if (!slot.touched[size_t(i)]) p.strang[i].Rbez = untouched;
        const bool ok = ReadProject(s, path);
        for (int i = 1; i <= kStrangs; ++i) {
            if (slot.touched[size_t(i)]) continue;
            QString& name = p.strang[i].Rbez;
            if (name.constData() == untouched.constData())
                name = QString();
            else
                slot.touched[size_t(i)] = true;
        }
        return ok;
    }

    // Session k may have written to any strang (a reader that places strangs itself).
    void wroteAnyStrang(size_t k) { slots_[k].touched.fill(true); }

    // Whatever session k's project holds saves to a file that reads back (into session 1)
    // and saves to the same bytes: a save the program reports as done never leaves a file
    // the program cannot open again.
    void checkProjectRoundTrip(size_t k = 0) {
        Session& s = sessionOf(k);
        if (fresh_) return fuzz::checkProjectRoundTrip(s, dir_);
        s.SavePath = dir_.file(QStringLiteral("first.kx"));
        if (SaveProject(s) != SaveResult::Saved) Folder::fail("the project did not save");
        Session& back = session(1);
        if (!readProject(1, s.SavePath)) Folder::fail("the saved project does not read back");
        // What a save of the read-back project writes, without the file: the saving itself
        // was just checked, and each file costs a dozen system calls.
        if (projectFileBytes(back) != Folder::readBytes(s.SavePath))
            Folder::fail("the project saved after reading back differs from the one saved before");
    }

  private:
    struct Slot {
        std::unique_ptr<Session> session; // its project is the one kept
        SessionPtr old;                   // KALVEX_FUZZ_FRESH_SESSIONS
        std::array<bool, kStrangs + 1> touched{};
        bool logged = false;
    };

    Session& sessionOf(size_t k) {
        Slot& slot = slots_.at(k);
        return fresh_ ? *slot.old : *slot.session;
    }

    // A new project's bytes are all zero (numbers 0, texts null), so a part that is still
    // all zero needs nothing. The scan itself is left to the byte compare of check().
    // The records are made of 8-byte aligned words (texts, and numbers padded to them).
    __attribute__((no_sanitize("address"))) static bool allZero(const void* p, size_t n) {
        static_assert(alignof(Section) == 8 && sizeof(Section) % 8 == 0 &&
                      sizeof(Strang) % 8 == 0 && sizeof(ValveSlot) % 8 == 0);
        const auto* w = static_cast<const uint64_t*>(p);
        uint64_t any = 0;
        for (size_t i = 0; i < n / 8; ++i) any |= w[i];
        return any == 0;
    }
    template <class T> static void renew(T& x) {
        if (allZero(&x, sizeof x)) return;
        x.~T();
        ::new (&x) T(); // value-initialised: zero bytes, padding too, like a new project
    }

    static void reset(Project& p, Slot& slot) {
        for (QString& t : p.Obj) t = QString();
        p.Fluidnr = 0;
        p.Rhof = p.Etaf = 0;
        p.Kvnr = 0;
        p.Rho0 = p.Dp0 = 0;
        p.Ksnr = 0;
        p.KsVor = 0;
        p.Tim = 0;
        p.TimTxt = QString();
        p.VAnz.fill(0);
        for (ValveSlot& v : p.valve) renew(v);
        for (int i = 0; i <= kStrangs; ++i) {
            if (slot.touched[size_t(i)]) {
                renew(p.strang[i]);
            } else {
                renew(p.strang[i].sec[0]); // the calculation's strang totals
            }
        }
        slot.touched.fill(false);
    }

    // Compares a reset project with a new one and names the first place they differ.
    void check(const Project& p, size_t k) {
        if (!reference_) reference_ = std::make_unique<Project>();
        const auto* a = reinterpret_cast<const unsigned char*>(&p);
        const auto* b = reinterpret_cast<const unsigned char*>(reference_.get());
        if (std::memcmp(a, b, sizeof(Project)) == 0) return;
        for (size_t at = 0; at < sizeof(Project); ++at) {
            if (a[at] == b[at]) continue;
            std::string where = "the header";
            const auto first = size_t(reinterpret_cast<const unsigned char*>(&p.strang[0]) - a);
            if (at >= first) {
                const size_t i = (at - first) / sizeof(Strang);
                const auto sec0 = size_t(reinterpret_cast<const unsigned char*>(&p.strang[i].sec[0]) - a);
                where = "strang " + std::to_string(i);
                if (at >= sec0) where += ", slot " + std::to_string((at - sec0) / sizeof(Section));
            }
            Folder::fail("session " + std::to_string(k) + " after its reset differs from a new one in " +
                         where + " (byte " + std::to_string(at) +
                         "): an input before wrote where the reset does not look; "
                         "KALVEX_FUZZ_CHECK_EVERY=1 stops at that input");
        }
    }

    static bool envFlag(const char* name) {
        const char* v = std::getenv(name);
        return v && *v && std::strcmp(v, "0") != 0;
    }
    static unsigned long checkInterval() {
        const char* v = std::getenv("KALVEX_FUZZ_CHECK_EVERY");
        return v && *v ? std::strtoul(v, nullptr, 10) : 64;
    }

    const Folder dir_;
    const bool fresh_;
    const unsigned long checkEvery_;
    unsigned long inputs_ = 0;
    std::deque<Slot> slots_; // a deque: the error-log hooks point into the slots
    std::unique_ptr<Project> reference_;
};

} // namespace fuzz
