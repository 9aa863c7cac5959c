// The headless commands "kalvex calc IN.kx [-o OUT.kx]" (overview, messages, exit status)
// and "kalvex size" (the diameters it saves).

#include "files/projectfile.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "netbuilder.h"
#include "testsupport.h"

#include <QProcess>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QStringList out; // standard output, line by line
    QString err;
};

// The suite's private copy of the program folder, else the build's.
QString programPath() {
    const QString dir = qEnvironmentVariable("KALVEX_TEST_PROGRAM_DIR");
    return (dir.isEmpty() ? QStringLiteral(KALVEX_BIN_DIR) : dir) + QStringLiteral("/kalvex");
}

Run kalvex(const QStringList& args, const QString& program = programPath()) {
    QProcess p;
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(30000)) return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    if (r.out.last().isEmpty()) r.out.removeLast();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A small heating project with deliberate faults, in hour units. Sections are valves only,
// so every loss is the valve's given dpk.
void buildFaultyProject(Session& s) {
    NetBuilder net(s);
    ValveSlot& slot = net.p.valve[1];
    slot.Vfab = QStringLiteral("Ventil DN15");
    slot.Vrho0 = 1000;
    slot.Vdp0 = 100000;
    slot.Vkvs = 2.5f;
    slot.preset[0] = {2.5f, QStringLiteral("5")};

    net.strang(1, "Hauptstrang", 0, "K");
    net.valveOnly(1, 1, "A", 2000, 3000);
    net.valveOnly(1, 2, "B", 1000, 10000);
    net.valveOnly(1, 3, "K2", 2000, 3000);
    // Takes 5 % more than the 10000 Pa from A to B; its valve needs more than the kvs.
    net.strang(2, "Heizkörper", 1, "A");
    net.valveOnly(2, 1, "H", 1000, 500);
    net.valveOnly(2, 2, "B", 1000, 10000).VEnr = 1;
    // A nameless section, a point name of five characters, a flow that changes by 4 %.
    net.strang(3, "Bad", 0, "W");
    net.valveOnly(3, 1, "X1", 500, 1000).Tsbez.clear();
    net.valveOnly(3, 2, "ABCDE", 500, 1000);
    net.valveOnly(3, 3, "X3", 520, 1000);
    // Its reference strang does not exist.
    net.strang(4, "Garage", 9, "G");
    net.valveOnly(4, 1, "G2", 300, 2000);
}

} // namespace

class TestCalcCli : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void faultyProject() {
        TestSession t;
        buildFaultyProject(t.s);
        t.s.SavePath = t.path("Fehler.kx");
        QCOMPARE(SaveProject(t.s), SaveResult::Saved);

        const Run r = kalvex({"calc", t.path("Fehler.kx"), "-o", t.path("Neu.kx")});
        QCOMPARE(r.err, QString());
        // Columns: number, name to 35, Stref, points to 4, L, V, flow of section 1, dp, mark.
        const auto name = [](const char* n) { return QString::fromUtf8(n).leftJustified(35); };
        const QString noLengthNoVolume = QStringLiteral("      0.0") + "    0.000" + "  ";
        const QStringList expected{
            "S    Strang-Bezeichnung                Sref     Punkte       L[m]    V[m3]   V'1[m3/h]"
            "   dp[Pa]",
            "  1   " + name("Hauptstrang") + "   " + "    " + "K   -K2  " + noLengthNoVolume +
                "   2.000" + "     16000",
            "  2   " + name("Heizkörper") + "  1" + "    " + "A   -B   " + noLengthNoVolume +
                "   1.000" + "     10500" + "   -",
            "  3   " + name("Bad") + "   " + "    " + "W   -X3  " + noLengthNoVolume + "   0.500" +
                "      2000" + "   -",
            "  4   " + name("Garage") + "  9" + "    " + "G   -G2  " + noLengthNoVolume +
                "   0.300" + "      2000" + "   -",
            "  5   " + QString(35, u' '),
            "2\t2\tE\t zu kleines Stellorgan  ",
            "3\t2\tE\t Punktbezeichnung inkorrekt  ",
            "3\t3\tW\t Strombilanz Mischpunkt ABCDE?  ",
            "3\t0\tW\t Im aktuellen Strang sind verschiedene Durchflüsse vorhanden  ",
            "4\t1\tE\t Anfangspunkt aktueller Strang fehlt im Referenzstrang   Endpunkt aktueller "
            "Strang fehlt im Referenzstrang  ",
            "4\t0\tE\t Anfangspunkt aktueller Strang fehlt im Referenzstrang.   Endpunkt aktueller "
            "Strang fehlt im Referenzstrang.   Referenzstrang Sref=9 nicht vorhanden.  ",
            "0\t0\tE\t Druckverlust Strang 2 ist grösser als Druckverlust im Referenzstrang 1 "
            "(10000 "
            "Pa).   Unzulässiger Druckverlust im Referenzstrang 9 oder fehlerhafte "
            "Punktbezeichnung.  ",
        };
        QCOMPARE(r.out, expected);
        QCOMPARE(r.exitCode, 1);

        // The recalculated project was saved: the default name and the flags came along.
        TestSession back;
        QVERIFY(ReadProject(back.s, t.path("Neu.kx")));
        const Project& p = back.s.project;
        QCOMPARE(p.strang[3].sec[1].Tsbez, QStringLiteral("..-X1"));
        QVERIFY(!p.strang[0].sec[0].Ok);
        QVERIFY(p.strang[1].sec[0].Ok);
        QCOMPARE(p.strang[2].DpRef, 10000.f);
        QCOMPARE(p.VAnz[1], qint16(1));
    }

    // The shipped heating example is balanced.
    void example() {
        TestSession t;
        const Run r = kalvex({"calc", QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx"),
                              "-o", t.path("Heizung.kx")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.size() > 2);
        QVERIFY(r.out[0].endsWith(QStringLiteral("V'1[m3/h]   dp[Pa]")));
        for (const QString& line : r.out) // warnings at most
            if (line.contains(u'\t')) QVERIFY2(line.section(u'\t', 2, 2) == u"W", qPrintable(line));
        TestSession back;
        QVERIFY(ReadProject(back.s, t.path("Heizung.kx")));
        QVERIFY(back.s.project.strang[0].sec[0].Ok);
    }

    // "size" end to end, from a program folder of its own whose Dimensionierung.txt asks for
    // copper pipes with R <= 250 Pa/m and v <= 1.5 m/s. Water, 1000 and 2000 kg/h in pipes of
    // 50 mm, sized with copper's k of 0.0015 mm (R by the six Colebrook steps):
    //   1000 kg/h: 20 mm R 524.5 Pa/m, 25 mm R 181.5 Pa/m v 0.566 m/s -> 25 mm
    //   2000 kg/h: 25 mm R 614.0 Pa/m, 32 mm R 189.1 Pa/m v 0.691 m/s -> 32 mm
    // With R max 100 from the command line: 25 mm is out (181.5), 32 mm R 56.2 and 39 mm
    // R 73.7 (32 mm 189.1) are taken. Without the file the first series (steel, 0.045 mm) and
    // 100 Pa/m give 36.0 mm (27.3 mm: 130.2) and 41.9 mm (36.0 mm: 118.0).
    void sizeSavesDiameters_data() {
        QTest::addColumn<bool>("settingsFile");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<float>("dia1"); // strang 1, section 1, m
        QTest::addColumn<float>("dia2"); // strang 2
        QTest::addColumn<float>("ks");   // of the sized sections, mm
        QTest::newRow("limits and series from the file")
            << true << QStringList{} << 0.025f << 0.032f << 0.0015f;
        QTest::newRow("--strang 2 leaves strang 1")
            << true << QStringList{"--strang", "2"} << 0.05f << 0.032f << 0.0015f;
        QTest::newRow("--rmax over the file")
            << true << QStringList{"--rmax", "100"} << 0.032f << 0.039f << 0.0015f;
        QTest::newRow("without the file") << false << QStringList{} << 0.036f << 0.0419f << 0.045f;
    }
    void sizeSavesDiameters() {
        QFETCH(bool, settingsFile);
        QFETCH(QStringList, options);
        QFETCH(float, dia1);
        QFETCH(float, dia2);
        QFETCH(float, ks);
        TestSession t; // its folder is the program folder of a copy of the program
        t.installData();
        const QString program = t.path(QStringLiteral("kalvex"));
        QVERIFY(QFile::copy(programPath(), program));
        if (settingsFile) writeBytes(t.path(kSizingSettingsFile), "250,1.5\r\n\"Kupferrohr\"\r\n");
        QVERIFY(LoadStartup(t.s)); // the project carries the roughness table the sizing reads
        NetBuilder net(t.s);
        net.strang(1, "Nord", 0, "A");
        net.pipe(1, 1, "B", 1000, 0.05f);
        net.strang(2, "Sued", 0, "C");
        net.pipe(2, 1, "D", 2000, 0.05f);
        t.s.SavePath = t.path("Netz.kx");
        QCOMPARE(SaveProject(t.s), SaveResult::Saved);

        const Run r = kalvex(
            QStringList{"size", t.path("Netz.kx"), "-o", t.path("Neu.kx")} + options, program);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        TestSession back;
        QVERIFY(ReadProject(back.s, t.path("Neu.kx")));
        const Section& x1 = back.s.project.strang[1].sec[1];
        const Section& x2 = back.s.project.strang[2].sec[1];
        QVERIFY2(std::fabs(x1.Dia - dia1) < 1e-6f, qPrintable(QString::number(x1.Dia)));
        QVERIFY2(std::fabs(x2.Dia - dia2) < 1e-6f, qPrintable(QString::number(x2.Dia)));
        QCOMPARE(x1.Ks, dia1 == 0.05f ? 0.05f : ks);
        QCOMPARE(x2.Ks, ks);
        QVERIFY(back.s.project.slot(0, 0).Ok); // calculated again with the new sizes
        QVERIFY(t.logLines().isEmpty());
    }

    void exitStatus_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const QString example = QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx");
        // MISSING stands for a folder that surely is not there (below a fresh one).
        QTest::newRow("input missing") << QStringList{"calc", "MISSING/fehlt.kx"} << 2
                                       << "Fehler beim Öffnen von MISSING/fehlt.kx";
        QTest::newRow("output folder missing") << QStringList{"calc", example, "-o", "MISSING/x.kx"}
                                               << 3 << "Fehler beim Speichern von MISSING/x.kx";
        QTest::newRow("output not a project file")
            << QStringList{"calc", example, "-o", "MISSING/x.txt"} << 3
            << "NICHT gespeichert: Dateiname inkorrekt";
        QTest::newRow("no input") << QStringList{"calc"} << 64
                                  << "Aufruf: kalvex calc EIN.kx [-o AUS.kx]";
    }
    void exitStatus() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("fehlt"));
        args.replaceInStrings(QStringLiteral("MISSING"), missing);
        err.replace(QStringLiteral("MISSING"), missing);
        const Run r = kalvex(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCalcCli)
#include "test_calccli.moc"
