// Files the program reads and writes: every writer's file opens again, the settings readers
// refuse what they cannot take whole, nothing is read from a device or a pipe, a change on
// disk and a lock of another program are found, and the recovery copy is kept.

#include "files/plausibilityfile.h"
#include "files/projectfile.h"
#include "files/projectguard.h"
#include "files/recordio.h"
#include "files/recoverycopy.h"
#include "files/settingslines.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "files/valvefile.h"
#include "model/timeunit.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <bit>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Texts no writer may lose: bytes that read as UTF-8, every control character a box can
// hold, quotes and commas, the longest texts.
QStringList hostileTexts() {
    QString controls;
    for (char16_t c = 1; c < 0x20; ++c)
        if (c != u'\n' && c != u'\r') controls += QChar(c);
    return {QStringLiteral("Ventil Â½ Zoll"),
            QStringLiteral("Ã¤Ã¶Ã¼ Ã\u0178"),
            QStringLiteral("â€“ â€ž â„¢"),
            QStringLiteral("Esc \x1b[2J"),
            controls,
            QStringLiteral("\"Anf\"ührung, Komma,"),
            QString(90, QChar(u'Ã')),
            QStringLiteral("Ü€ß") + QString(87, QChar(u'½'))};
}

// A fixed text stored in every kind of place: what comes back is what went in.
void fillTexts(Project& p, const QString& t) {
    for (int i = 0; i <= 29; ++i) p.Obj[i] = t;
    p.strang[1].Rbez = t;
    p.strang[1].Nts = 1;
    p.strang[1].sec[1].Tsbez = t;
    p.strang[1].sec[1].Tsbem = t;
    p.strang[1].sec[1].Pte = t;
    p.strang[1].sec[1].zeta[0].Zetxt = t;
    p.valve[2].Vfab = t;
    p.valve[2].Vkvs = 1;
    p.valve[2].preset[0] = {0.5f, t.left(8)};
}

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

class TestSafeFiles : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void writersRoundTrip_data() {
        QTest::addColumn<QString>("text");
        const QStringList texts = hostileTexts();
        const char* names[] = {
            "Windows-1252 read as UTF-8", "mojibake letters",  "dashes",         "escape sequence",
            "control characters",         "quotes and commas", "longest, all Ã", "longest, mixed"};
        for (int k = 0; k < texts.size(); ++k) QTest::newRow(names[k]) << texts[k];
    }
    // Project, valve file, settings and sizing file, each written with the text and read
    // back: the same text, or (valve file) refused before anything is written.
    void writersRoundTrip() {
        QFETCH(QString, text);
        // The writers keep what a one-line box holds: the quote of a quoted item becomes
        // an apostrophe, as the file format has no escape for it.
        QString stored = text;
        TestSession ts;
        ts.installData();
        QVERIFY(LoadStartup(ts.s));

        fillTexts(ts.s.project, text);
        ts.s.SavePath = ts.path(QStringLiteral("Projekt.kx"));
        QCOMPARE(SaveProject(ts.s), SaveResult::Saved);
        TestSession back;
        QVERIFY(ReadProject(back.s, ts.s.SavePath));
        const Project& p = back.s.project;
        QCOMPARE(p.Obj[0], text);
        QCOMPARE(p.strang[1].Rbez, text);
        QCOMPARE(p.strang[1].sec[1].Tsbez, text);
        QCOMPARE(p.strang[1].sec[1].Pte, text);
        QCOMPARE(p.valve[2].Vfab, text);
        QCOMPARE(p.strang[1].sec[1].zeta[0].Zetxt, QString(text).replace(u'"', u'\''));
        QCOMPARE(p.valve[2].preset[0].VeTxt, text.left(8).replace(u'"', u'\''));

        // The valve editor takes the text only when its file will open again.
        ValveBuffer b = bufferOf(ts.s.project.valve[2]);
        b.KvRho0 = 1000;
        b.KvDp0 = 100000;
        const QString problem = valveTextProblem(b);
        ts.s.valveBuffer = b;
        const QString valve = ts.path(QStringLiteral("V-Test.txt"));
        if (problem.isEmpty()) {
            QVERIFY(writeValveFile(ts.s, valve));
            QVERIFY(openValveIntoSlot(ts.s, valve, 4));
            QCOMPARE(ts.s.project.valve[4].Vfab, text);
        } else {
            // Refused when typed; the writer refuses it too rather than write what its
            // reader would not open.
            QVERIFY2(problem.contains(u'„'), qPrintable(problem));
            ts.expectNotice(QStringLiteral("Fehler beim Speichern"));
            QVERIFY(!writeValveFile(ts.s, valve));
            QVERIFY(!QFile::exists(valve));
        }

        // Userp.txt: written only when the start-up reads it again.
        ts.s.settings.Arpv[0] = text;
        ts.s.settings.PathKalvex = text;
        const QByteArray userpBefore = readBytes(ts.path(QStringLiteral("Userp.txt")));
        ts.expectNotice(ts.path(QStringLiteral("Userp.txt")));
        if (SaveSettings(ts.s)) {
            TestSession again;
            again.installData();
            QFile::remove(again.path(QStringLiteral("Userp.txt")));
            QVERIFY(QFile::copy(ts.path(QStringLiteral("Userp.txt")),
                                again.path(QStringLiteral("Userp.txt"))));
            QVERIFY(LoadStartup(again.s));
            QCOMPARE(again.s.settings.Arpv[0], text);
            QCOMPARE(again.s.settings.PathKalvex, QString(text).replace(u'"', u'\''));
        } else {
            QCOMPARE(readBytes(ts.path(QStringLiteral("Userp.txt"))), userpBefore);
        }

        // Dimensionierung.txt likewise.
        ts.expectNotice(QStringLiteral("Fehler beim Speichern"));
        SizingSettings sizing;
        sizing.Rmax = 150;
        sizing.vmax = 1.5;
        sizing.series = text;
        if (saveSizingSettings(ts.s, sizing)) {
            const SizingSettings read = loadSizingSettings(ts.s);
            QCOMPARE(read.series, QString(text).replace(u'"', u'\''));
            QCOMPARE(read.Rmax, 150.0);
        }
    }

    void damagedSettingsLines_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        const QString dim = kSizingSettingsFile;
        const QString pl = kPlausibilityFile;
        QTest::newRow("sizing: decimal comma") << dim << QByteArray("100,1,5\r\n\"Stahl\"\r\n")
                                               << "3 statt 2 Werte; ein Dezimalkomma in „100,1,5“";
        QTest::newRow("sizing: one item")
            << dim << QByteArray("100\r\n") << "1 statt 2 Werte (Zeile 1)";
        QTest::newRow("sizing: extra item")
            << dim << QByteArray("100,\"x\",1\r\n") << "3 statt 2 Werte (Zeile 1)";
        QTest::newRow("sizing: two series")
            << dim << QByteArray("100,1\r\n\"a\",\"b\"\r\n") << "2 statt 1 Werte (Zeile 2)";
        QTest::newRow("sizing: the gases' line short")
            << dim << QByteArray("100,1\r\n\"a\"\r\n7\r\n") << "1 statt 4 Werte (Zeile 3)";
        QTest::newRow("sizing: UTF-8")
            << dim << QByteArray("100,1\r\n\"Kupfer f\xC3\xBCr Heizung\"\r\n")
            << "unlesbare Kodierung: UTF-8";
        QTest::newRow("plausibility: decimal commas")
            << pl << QByteArray("\"Gas\",0,2,5,0,5,0,05,\"x\"\r\n")
            << "Zeile 1: 9 statt 7 Werte; ein Dezimalkomma in „";
        QTest::newRow("plausibility: item missing")
            << pl << QByteArray("\"Wasser\",500,0.1,3,2,0.01\r\n") << "Zeile 1: 6 statt 7 Werte";
        QTest::newRow("plausibility: UTF-8")
            << pl << QByteArray("\"Wasser f\xC3\xBCr Heizung\",500,0.1,3,2,0.01,\"x\"\r\n")
            << "unlesbare Kodierung: UTF-8";
    }
    // A line that holds more or fewer items than it is read for is refused with its file,
    // its line and what is wrong; the defaults hold.
    void damagedSettingsLines() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        TestSession ts;
        writeBytes(ts.path(file), content);
        const QString start = QStringLiteral("Fehler beim Oeffnen von ") + ts.path(file) + ": ";
        ts.expectNotice(start);
        if (file == kSizingSettingsFile) {
            const SizingSettings read = loadSizingSettings(ts.s);
            QCOMPARE(read.Rmax, SizingSettings{}.Rmax);
            QCOMPARE(read.vmax, SizingSettings{}.vmax);
        } else {
            loadPlausibilityRanges(ts.s);
            QCOMPARE(ts.s.plausibility.rows.size(), PlausibilityRanges{}.rows.size());
        }
        QCOMPARE(ts.notices.size(), 1);
        QVERIFY2(ts.notices[0].startsWith(start + why), qPrintable(ts.notices[0]));
    }

    void notRegularFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("device") << "device"
                                << "das ist keine gewöhnliche Datei";
        QTest::newRow("pipe") << "pipe"
                              << "das ist keine gewöhnliche Datei";
        QTest::newRow("folder") << "folder"
                                << "das ist ein Ordner";
        QTest::newRow("dangling link") << "dangling"
                                       << "die Verknüpfung zeigt ins Leere";
        QTest::newRow("too large") << "large"
                                   << "die Datei ist mit 5 MB zu groß";
    }
    // Every reader refuses at once what it cannot read: nothing waits on a pipe, nothing
    // reads an endless device, a dangling link is said.
    void notRegularFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        TestSession ts;
        ts.installData();
        const auto place = [&](const QString& name) {
            const QString path = ts.path(name);
            QFile::remove(path);
            if (kind == u"device") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            if (kind == u"pipe") QVERIFY(makeFifo(path));
            if (kind == u"folder") QVERIFY(QDir(ts.dir.path()).mkdir(name));
            if (kind == u"dangling") QVERIFY(QFile::link(ts.path(QStringLiteral("fehlt")), path));
            if (kind == u"large") writeBytes(path, QByteArray(5 << 20, 'x'));
        };
        place(kSizingSettingsFile);
        place(kPlausibilityFile);
        place(QStringLiteral("V-x.txt"));
        ts.expectNotice(QString());
        loadSizingSettings(ts.s);
        loadPlausibilityRanges(ts.s);
        QVERIFY(!openValveIntoSlot(ts.s, ts.path(QStringLiteral("V-x.txt")), 1));
        place(QStringLiteral("Fluid.txt"));
        QVERIFY(!LoadStartup(ts.s));
        QCOMPARE(ts.notices.size(), 4);
        for (const QString& n : ts.notices) QVERIFY2(n.contains(why), qPrintable(n));
        if (kind != u"large") { // a large project is no fault
            place(QStringLiteral("p.kx"));
            QVERIFY(!ReadProject(ts.s, ts.path(QStringLiteral("p.kx"))));
            QVERIFY2(ts.notices.last().contains(why), qPrintable(ts.notices.last()));
        }
    }

    // A whole file is never written over a device, a pipe or a folder, nor through a link
    // to one: the node stays.
    void outputsNeverReplaceNodes() {
        TestSession ts;
        const QString fifo = ts.path(QStringLiteral("fifo.kx"));
        QVERIFY(makeFifo(fifo));
        const QString viaFifo = ts.path(QStringLiteral("a.kx"));
        const QString viaDevice = ts.path(QStringLiteral("b.kx"));
        QVERIFY(QFile::link(fifo, viaFifo));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), viaDevice));
        for (const QString& target : {viaFifo, viaDevice, fifo}) {
            QVERIFY(!outputTargetProblem(target).isEmpty());
            ts.s.SavePath = target;
            ts.expectNotice(QStringLiteral("Fehler beim Speichern"));
            QCOMPARE(SaveProject(ts.s), SaveResult::Failed);
        }
        QVERIFY(QFileInfo(viaFifo).isSymLink());
        QVERIFY(QFileInfo(viaDevice).isSymLink());
        QCOMPARE(QFileInfo(viaDevice).symLinkTarget(), QStringLiteral("/dev/null"));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY(outputTargetProblem(ts.path(QStringLiteral("neu.kx"))).isEmpty());
    }

    // Every typed value of up to seven significant digits comes back unchanged after hour
    // to second and back (the memory of the conversion); a value changed in between is
    // converted by the number.
    void timeUnitRoundTripOfAMillionValues() {
        TestSession ts;
        Project& p = ts.s.project;
        QRandomGenerator random(4711);
        std::vector<float*> places;
        for (int i = 1; i <= kStrangs; ++i)
            for (Section& x : p.strang[i].sec)
                places.insert(places.end(), {&x.Mpin, &x.Vpin, &x.Kvin});
        TimeUnitMemory memory;
        int changed = 0, tried = 0, shortChanged = 0;
        while (tried < 1000000) {
            std::vector<float> typed;
            for (float* v : places) {
                // 1 to 7 digits, from 0.001 to 9 999 999.
                const int digits = 1 + int(random.bounded(7));
                qint64 mantissa = random.bounded(qint64(1), qint64(std::pow(10, digits)));
                const int exponent = -3 - digits + 1 + int(random.bounded(digits + 3));
                const float value = QStringLiteral("%1e%2").arg(mantissa).arg(exponent).toFloat();
                *v = value;
                typed.push_back(value);
            }
            // Without memory: the shortest number that converts back.
            for (size_t k = 0; k < places.size(); ++k) {
                const float there = convertedPerTime(typed[k], true);
                shortChanged += convertedPerTime(there, false) != typed[k];
            }
            convertTimeUnit(p, 1, 0, &memory);
            convertTimeUnit(p, 0, 1, &memory);
            for (size_t k = 0; k < places.size(); ++k) {
                changed += std::bit_cast<quint32>(*places[k]) != std::bit_cast<quint32>(typed[k]);
                ++tried;
            }
        }
        QCOMPARE(changed, 0);
        qInfo("without the memory of the conversion %d of %d values come back changed",
              shortChanged, tried);
        // Typical typed values: up to four digits come back even without the memory.
        for (const float typed : {917.f, 0.9f, 1.5f, 0.125f, 2500.f, 12.34f, 0.0275f, 1.6f}) {
            QVERIFY(convertedPerTime(convertedPerTime(typed, true), false) == typed);
            QVERIFY(convertedPerTime(convertedPerTime(typed, false), true) == typed);
        }
    }

    // A change of the file since it was read is found by its content; writing the same
    // bytes again is none.
    void diskChangeFound() {
        TestSession ts;
        const QString path = ts.path(QStringLiteral("p.kx"));
        writeBytes(path, "eins");
        const FileStamp stamp = stampOf(path);
        QVERIFY(!changeSince(stamp));
        writeBytes(path, "eins");
        QVERIFY(!changeSince(stamp));
        writeBytes(path, "zwei"); // same size, maybe the same second
        const auto change = changeSince(stamp);
        QVERIFY(change && !change->gone);
        QVERIFY(diskChangeText(path, *change).contains(QStringLiteral("geändert")));
        QFile::remove(path);
        QVERIFY(changeSince(stamp)->gone);
    }

    // A lock of a running program holds, one left by a program that ended is removed, one
    // of another machine holds; this program's own is no obstacle to itself.
    void locks() {
        TestSession ts;
        const QString project = ts.path(QStringLiteral("p.kx"));
        writeBytes(project, "x");
        const auto lockWith = [&](qint64 pid, const QString& host) {
            writeBytes(lockPathOf(project), QString(QString::number(pid) + u'\n' + host +
                                                    QStringLiteral("\nanna\n2024-03-05T09:07:00\n"))
                                                .toUtf8());
        };
        QVERIFY(!lockHolder(project));
        // A program that has ended.
        {
            QProcess gone;
            gone.start(QStringLiteral("true"));
            QVERIFY(gone.waitForStarted());
            const qint64 pid = gone.processId();
            QVERIFY(gone.waitForFinished());
            lockWith(pid, hostName());
        }
        QVERIFY(!lockHolder(project));
        QVERIFY(!QFile::exists(lockPathOf(project)));
        // A running one: the parent of this test.
        lockWith(::getppid(), hostName());
        const auto held = lockHolder(project);
        QVERIFY(held);
        QCOMPARE(held->user, QStringLiteral("anna"));
        QVERIFY(lockHolderText(project, *held).contains(QString::number(::getppid())));
        ProjectLock mine;
        QVERIFY(!mine.take(project));
        lockWith(1, QStringLiteral("anderer-rechner"));
        QVERIFY(lockHolder(project));
        QFile::remove(lockPathOf(project));
        QVERIFY(mine.take(project));
        QVERIFY(QFile::exists(lockPathOf(project)));
        QVERIFY(!lockHolder(project)); // our own
        mine.release();
        QVERIFY(!QFile::exists(lockPathOf(project)));
    }

    // The copy is written on the timer while there are unsaved changes, through the save
    // routine, under a name of its own for each project; saving (discard) removes it.
    void recoveryCopyKept() {
        TestSession ts;
        ts.installData();
        QVERIFY(LoadStartup(ts.s));
        QDir(ts.dir.path()).mkdir(QStringLiteral("a"));
        QDir(ts.dir.path()).mkdir(QStringLiteral("b"));
        ts.s.project.Obj[0] = QStringLiteral("Erster Stand");
        ts.s.SavePath = ts.path(QStringLiteral("a/Anlage.kx"));
        RecoveryKeeper keeper(ts.s);
        keeper.setDelay(10);
        keeper.projectChanged();
        QVERIFY(keeper.pending());
        QTRY_VERIFY(!keeper.pending());
        QVERIFY(keeper.copyPath().isEmpty()); // nothing unsaved
        ts.s.Changed = true;
        keeper.projectChanged();
        QTRY_VERIFY(!keeper.copyPath().isEmpty());
        const QString first = keeper.copyPath();
        QVERIFY(first.startsWith(recoveryFolder(ts.s)));
        TestSession read;
        QVERIFY(ReadProject(read.s, first));
        QCOMPARE(read.s.project.Obj[0], QStringLiteral("Erster Stand"));
        // This program's copy is not a left one.
        QVERIFY(leftCopies(ts.s).isEmpty());

        // A project of the same name in another folder has a copy of its own.
        ts.s.SavePath = ts.path(QStringLiteral("b/Anlage.kx"));
        QVERIFY(keeper.writeNow());
        QVERIFY(keeper.copyPath() != first);
        QVERIFY(!QFile::exists(first)); // the project moved: its old copy went
        keeper.discard();
        QVERIFY(QDir(recoveryFolder(ts.s)).entryList(QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSafeFiles)
#include "test_safefiles.moc"
