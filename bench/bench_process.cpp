// Whole processes, as a user starts them: the headless calc command on the largest project
// (largestproject.h) and on a tiny one, with the processor time (user and system) and the
// peak memory the operating system counts for each run, and the first read of the largest
// project in a fresh process, before anything of the reader has run in it.
//
// Each figure is the median of several runs after one not counted; the wall-clock time is
// given beside, but on a shared machine it mostly measures the others' load. Instruction
// counts of the first read:
//   bench_process --write-largest /tmp/Gross.kx
//   valgrind --tool=callgrind --toggle-collect='ReadProject*' bench_process --first-read
//   /tmp/Gross.kx
// and of a whole command: valgrind --tool=callgrind kalvex calc /tmp/Gross.kx

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "largestproject.h"
#include "model/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 11;

const QString kProgram = QStringLiteral(KALVEX_BIN_DIR "/kalvex");

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The child's side of a run (--measure PROGRAM ARGS...): starts the program with its output
// thrown away and prints what the kernel counted for it: processor and wall time [ms], peak
// memory and its own memory when it started the program [kiB]. A process's peak memory
// counts what the process it was forked from had, so the program is started from this small
// process and not from the benchmark, which holds the projects in memory.
int measureChild(char** argv) {
    long ownKiB = 0; // resident now, what a forked child starts with
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %ld", &ownKiB) == 1) break;
        std::fclose(status);
    }
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage use{};
    if (pid < 0 || wait4(pid, &status, 0, &use) != pid) return 1;
    clock_gettime(CLOCK_MONOTONIC, &t1);
    const double wallMs =
        double(t1.tv_sec - t0.tv_sec) * 1e3 + double(t1.tv_nsec - t0.tv_nsec) / 1e6;
    std::printf("%.3f %.3f %ld %ld %d\n", (seconds(use.ru_utime) + seconds(use.ru_stime)) * 1e3,
                wallMs, use.ru_maxrss, ownKiB, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}

struct Run {
    double cpuMs = 0, wallMs = 0, peakMiB = 0, floorMiB = 0;
    int status = -1;
};

Run runOnce(const QStringList& args) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--measure")} + args);
    Run r;
    if (!child.waitForFinished(120000)) return r;
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 5) return r;
    r.cpuMs = parts[0].toDouble();
    r.wallMs = parts[1].toDouble();
    r.peakMiB = parts[2].toDouble() / 1024;
    r.floorMiB = parts[3].toDouble() / 1024;
    r.status = parts[4].toInt();
    return r;
}

// The medians of several runs, one more before them not counted; prints and returns them.
Run measure(const QStringList& args) {
    runOnce(args);
    std::vector<double> cpu, wall, peak;
    Run last;
    for (int k = 0; k < kRuns; ++k) {
        last = runOnce(args);
        cpu.push_back(last.cpuMs);
        wall.push_back(last.wallMs);
        peak.push_back(last.peakMiB);
    }
    Run m{median(cpu), median(wall), median(peak), last.floorMiB, last.status};
    qInfo("processor %.1f ms (min %.1f, max %.1f), wall %.1f ms, peak memory %.1f MiB "
          "(at least %.1f, the starting process's); median of %d",
          m.cpuMs, *std::min_element(cpu.begin(), cpu.end()),
          *std::max_element(cpu.begin(), cpu.end()), m.wallMs, m.peakMiB, m.floorMiB, kRuns);
    return m;
}

void buildTiny(Session& s) {
    Project& p = s.project;
    largest::setWaterBasics(p);
    Strang& st = p.strang[1];
    st.Rbez = QStringLiteral("Strang 1");
    st.sec[0].Pte = QStringLiteral("A");
    st.Nts = 3;
    for (int j = 1; j <= 3; ++j) {
        Section& x = st.sec[j];
        x.Tsbez = QStringLiteral("T%1").arg(j);
        x.Pte = QString(QChar(u'A' + j));
        x.Mpin = 500;
        x.Par = 1;
        x.Dia = 0.028f;
        x.Lang = 10;
        x.Ks = 0.05f;
    }
}

bool save(Session& s, const QString& path) {
    s.SavePath = path;
    calc::recalcNetwork(s);
    return SaveProject(s) == SaveResult::Saved;
}

// The child's side of firstRead: one read, its processor and wall time on standard output.
int firstRead(const QString& path) {
    Session s;
    QTemporaryDir dir;
    s.programDir = dir.path();
    const double cpu0 = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    const bool ok = ReadProject(s, path);
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    const double cpuMs = threadCpuMs() - cpu0;
    std::printf("%.3f %.3f\n", cpuMs, wallMs);
    return ok ? 0 : 1;
}

int writeLargest(const QString& path) {
    Session s;
    QTemporaryDir dir;
    s.programDir = dir.path();
    largest::buildLargest(s);
    return save(s, path) ? 0 : 1;
}

} // namespace

class BenchProcess : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString largest_, tiny_;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QFile::exists(kProgram));
        largest_ = dir_.filePath(QStringLiteral("Gross.kx"));
        tiny_ = dir_.filePath(QStringLiteral("Klein.kx"));
        QCOMPARE(writeLargest(largest_), 0);
        Session s;
        s.programDir = dir_.path();
        buildTiny(s);
        QVERIFY(save(s, tiny_));
    }

    // Reads the project, calculates the network twice, prints the overview and the messages.
    void calcLargest() {
        QCOMPARE(measure({kProgram, QStringLiteral("calc"), largest_}).status, 0);
    }

    // Start-up and ending, most of all.
    void calcTiny() { QCOMPARE(measure({kProgram, QStringLiteral("calc"), tiny_}).status, 0); }

    // The read as the first thing a process does with the file and the reader.
    void firstReadLargest() {
        const QString self = QCoreApplication::applicationFilePath();
        std::vector<double> cpu, wall;
        for (int k = 0; k <= kRuns; ++k) {
            QProcess child;
            child.start(self, {QStringLiteral("--first-read"), largest_});
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitCode(), 0);
            const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
            QCOMPARE(parts.size(), 2);
            if (k == 0) continue; // the file into the page cache
            cpu.push_back(parts[0].toDouble());
            wall.push_back(parts[1].toDouble());
        }
        qInfo("processor %.2f ms (min %.2f, max %.2f), wall %.2f ms; median of %d", median(cpu),
              *std::min_element(cpu.begin(), cpu.end()), *std::max_element(cpu.begin(), cpu.end()),
              median(wall), kRuns);
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--measure") return measureChild(argv + 2);
    if (argc == 3 && QByteArray(argv[1]) == "--first-read")
        return firstRead(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--write-largest") {
        QCoreApplication app(argc, argv);
        return writeLargest(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    BenchProcess bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_process.moc"
