// The command line: which mode each argument list starts, and the usage errors, all found
// before anything of the windows starts.

#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using Mode = CommandLine::Mode;
// Registers Mode with the meta-type system so that QTest::addColumn and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(CommandLine::Mode)

class TestCommandLine : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each row gives an argument list and the outcome. A success lists the mode, command,
    // positional file names and output. An error lists only fragments that the message and the
    // usage line must contain.
    void modes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("positional");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error"); // a part of the message
        QTest::addColumn<QString>("usage"); // a part of the usage line shown with it

        // Puts the program name in front of args, as an argv has it, so each row lists only the
        // user's arguments.
        const auto row = [](const char* name, const QStringList& args, Mode mode,
                            const QString& command = {}, const QStringList& positional = {},
                            const QString& output = {}, const QString& error = {},
                            const QString& usage = {}) {
            QTest::newRow(name) << (QStringList{QStringLiteral("kalvex")} + args) << mode
                                << command << positional << output << error << usage;
        };
        // Error rows leave command, positional and output empty, and modes() never compares those
        // for errors. An empty usage fragment matches any usage line, because contains with an
        // empty string is true.
        const auto wrong = [&row](const char* name, const QStringList& args, const char* error,
                                  const char* usage = "") {
            row(name, args, Mode::Error, {}, {}, {}, QString::fromUtf8(error),
                QString::fromUtf8(usage));
        };
        const QString a = QStringLiteral("a.kx"), b = QStringLiteral("b.kx");
        const QString o = QStringLiteral("-o");
        // No arguments at all start the window program without a project.
        row("no arguments", {}, Mode::Program);
        row("a project", {a}, Mode::Program, {}, {a});
        // After "--", an argument starting with a dash is still taken as a file name.
        row("a project after --", {QStringLiteral("--"), QStringLiteral("-x.kx")}, Mode::Program,
            {}, {QStringLiteral("-x.kx")});
        row("--help", {QStringLiteral("--help")}, Mode::Help);
        row("-h", {QStringLiteral("-h")}, Mode::Help);
        // Help wins over everything else, even after a command's arguments or beside an unknown
        // option that alone would be an error.
        row("help after a command", {QStringLiteral("calc"), a, QStringLiteral("--help")},
            Mode::Help);
        row("help beside a wrong option", {QStringLiteral("-x"), QStringLiteral("-h")}, Mode::Help);
        row("--version", {QStringLiteral("--version")}, Mode::Version);
        row("-v", {QStringLiteral("-v")}, Mode::Version);
        // resave takes two positional files. calc takes one, with the output given as "-o NAME",
        // as "--output NAME" before the input, or as "--output=NAME".
        row("resave", {QStringLiteral("resave"), a, b}, Mode::Command, QStringLiteral("resave"),
            {a, b});
        row("calc", {QStringLiteral("calc"), a}, Mode::Command, QStringLiteral("calc"), {a});
        row("calc -o", {QStringLiteral("calc"), a, o, b}, Mode::Command, QStringLiteral("calc"),
            {a}, b);
        row("calc --output before", {QStringLiteral("calc"), QStringLiteral("--output"), b, a},
            Mode::Command, QStringLiteral("calc"), {a}, b);
        row("calc --output=", {QStringLiteral("calc"), a, QStringLiteral("--output=") + b},
            Mode::Command, QStringLiteral("calc"), {a}, b);
        row("report", {QStringLiteral("report"), a, o, QStringLiteral("x.PDF")}, Mode::Command,
            QStringLiteral("report"), {a}, QStringLiteral("x.PDF"));
        // A zoom of 4 is accepted as the top of the range, and the zoom value does not appear
        // among the positional arguments.
        row("graphic at the largest zoom",
            {QStringLiteral("graphic"), a, o, QStringLiteral("x.svg"), QStringLiteral("--zoom"),
             QStringLiteral("4")},
            Mode::Command, QStringLiteral("graphic"), {a}, QStringLiteral("x.svg"));
        // The toolkit's own options belong to the window program.
        row("toolkit option", {QStringLiteral("-platform"), QStringLiteral("xcb"), a},
            Mode::Program, {}, {a});
        // A toolkit switch without a value is passed through as well, and the project after it
        // stays positional.
        row("toolkit switch", {QStringLiteral("-reverse"), a}, Mode::Program, {}, {a});

        // Unknown options are errors in program mode as well as with a command, and the message
        // quotes the option.
        wrong("unknown option", {QStringLiteral("-farbe"), a}, "unbekannte Option „-farbe“");
        wrong("-x", {QStringLiteral("-x")}, "unbekannte Option „-x“");
        wrong("--versio", {QStringLiteral("--versio")}, "unbekannte Option „--versio“");
        // A control character in an option is shown in the message as a hex escape, not written
        // raw.
        wrong("a control character shown", {QStringLiteral("--\x1b[2J")},
              "unbekannte Option „--\\x1B[2J“");
        // With a command, the error also carries that command's usage line.
        wrong("unknown option, calc", {QStringLiteral("calc"), a, QStringLiteral("-x")},
              "unbekannte Option „-x“", "kalvex calc EIN.kx [-o AUS.kx]");
        // A mistyped command is named together with the list of known commands, even when options
        // follow it.
        wrong("mistyped command", {QStringLiteral("reprot"), a, o, QStringLiteral("x.pdf")},
              "unbekannter Befehl „reprot“; die Befehle sind resave, calc, report, graphic");
        wrong("mistyped command alone", {QStringLiteral("reprot")}, "unbekannter Befehl „reprot“");
        wrong("-o without a name", {QStringLiteral("calc"), a, o},
              "„-o“ braucht einen Dateinamen");
        // The number of file names is checked per command: calc wants exactly one, resave exactly
        // two.
        wrong("calc without a project", {QStringLiteral("calc")},
              "„calc“ erwartet 1 Dateinamen, nicht 0", "kalvex calc EIN.kx [-o AUS.kx]");
        wrong("calc with two projects", {QStringLiteral("calc"), a, b},
              "„calc“ erwartet 1 Dateinamen, nicht 2");
        wrong("resave with one file", {QStringLiteral("resave"), a},
              "„resave“ erwartet 2 Dateinamen, nicht 1", "kalvex resave EIN.kx AUS.kx");
        // resave rejects an output option, and the message names it by its long form even when -o
        // was typed.
        wrong("resave with -o", {QStringLiteral("resave"), a, b, o, b},
              "„resave“ kennt die Option „--output“ nicht");
        wrong("-o without a command", {a, o, b},
              "„--output“ gehört zum Befehl „calc“, „report“, „graphic“, „summary“, „size“, „valves“ und „export“");
        // Program mode opens at most one project.
        wrong("two projects", {a, b}, "nur ein Projekt");
        wrong("report without -o", {QStringLiteral("report"), a},
              "„report“ braucht die Ausgabedatei (-o)", "kalvex report EIN.kx -o AUS.pdf|AUS.txt");
        // The extension is checked per command: report writes .pdf or .txt, graphic .png or .svg.
        // Case does not matter, as the accepted "x.PDF" above shows.
        wrong("report to .doc", {QStringLiteral("report"), a, o, QStringLiteral("x.doc")},
              "„x.doc“ hat keine erlaubte Endung; „report“ schreibt .pdf und .txt");
        wrong("graphic to .pdf", {QStringLiteral("graphic"), a, o, QStringLiteral("x.pdf")},
              "„graphic“ schreibt .png und .svg");
        // --detail takes only 1, 3 or full.
        wrong("report --detail 2",
              {QStringLiteral("report"), a, o, QStringLiteral("x.txt"), QStringLiteral("--detail"),
               QStringLiteral("2")},
              "„--detail“ nimmt 1, 3 oder full, nicht „2“");
        wrong("report --from eins",
              {QStringLiteral("report"), a, o, QStringLiteral("x.txt"), QStringLiteral("--from"),
               QStringLiteral("eins")},
              "„--from“ nimmt eine ganze Zahl unter 32000");
        // The bound is exclusive: 32000 itself fails, just as a word fails for --from.
        wrong("report --to 32000",
              {QStringLiteral("report"), a, o, QStringLiteral("x.txt"), QStringLiteral("--to"),
               QStringLiteral("32000")},
              "„--to“ nimmt eine ganze Zahl unter 32000");
        // --time needs a full date and time; a short date fails.
        wrong("report --time",
              {QStringLiteral("report"), a, o, QStringLiteral("x.txt"), QStringLiteral("--time"),
               QStringLiteral("5.3.24")},
              "„--time“ nimmt „TT.MM.JJJJ hh:mm“, nicht „5.3.24“");
        // Options are checked per command: --zoom belongs to graphic only.
        wrong("report --zoom",
              {QStringLiteral("report"), a, o, QStringLiteral("x.txt"), QStringLiteral("--zoom"),
               QStringLiteral("1")},
              "„report“ kennt die Option „--zoom“ nicht");
        wrong("graphic --zoom 0",
              {QStringLiteral("graphic"), a, o, QStringLiteral("x.png"), QStringLiteral("--zoom"),
               QStringLiteral("0")},
              "„--zoom“ nimmt eine Zahl von 0.2 bis 4, nicht „0“");
        // Values above 4 fail too, and the "--zoom=value" form is checked the same way as the
        // separate value.
        wrong("graphic --zoom 4.1",
              {QStringLiteral("graphic"), a, o, QStringLiteral("x.png"),
               QStringLiteral("--zoom=4.1")},
              "„--zoom“ nimmt eine Zahl von 0.2 bis 4");
        wrong("graphic with two inputs", {QStringLiteral("graphic"), a, a, o, QStringLiteral("x.png")},
              "„graphic“ erwartet 1 Dateinamen, nicht 2");
        // Toolkit options are valid only in program mode; with a command they are errors.
        wrong("toolkit option with a command",
              {QStringLiteral("calc"), a, QStringLiteral("-style"), QStringLiteral("fusion")},
              "„-style“ gilt nur für das Programm mit Fenstern");
    }
    void modes() {
        QFETCH(QStringList, args);
        QFETCH(Mode, mode);
        QFETCH(QString, command);
        QFETCH(QStringList, positional);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QFETCH(QString, usage);
        const CommandLine cl = readCommandLine(args);
        // The error text is printed on failure, which shows why an unexpected mode came out.
        QVERIFY2(cl.mode == mode, qPrintable(cl.error));
        if (mode == Mode::Error) {
            QVERIFY2(cl.error.contains(error), qPrintable(cl.error));
            QVERIFY2(cl.usage.contains(usage), qPrintable(cl.usage));
            // The full usage-error text starts with the program prefix, the message and a newline,
            // and ends with the see-help line.
            const QString text = usageErrorText(cl);
            QVERIFY(text.startsWith(QStringLiteral("kalvex: ") + cl.error + u'\n'));
            QVERIFY(text.endsWith(seeHelpText() + u'\n'));
            return;
        }
        // For a success, command, positional arguments and output must match exactly.
        QCOMPARE(cl.command, command);
        QCOMPARE(cl.arguments, positional);
        QCOMPARE(cl.output, output);
    }

    // A report or graphic never replaces its input, whatever name or link leads to it;
    // a project saved again may.
    void outputThatIsTheInput() {
        QTemporaryDir dir;
        // The project is an empty file named .pdf, so the report's extension check passes and only
        // the same-file check can fail.
        const QString project = dir.filePath(QStringLiteral("h.pdf"));
        QFile f(project);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString link = dir.filePath(QStringLiteral("link.pdf"));
        const QString hard = dir.filePath(QStringLiteral("hard.pdf"));
        // A symbolic link via QFile::link and a hard link via POSIX link() both lead to the same
        // file under other paths. The hard link is no link at all by name, so only the file's
        // identity can reveal it.
        QVERIFY(QFile::link(project, link));
        QVERIFY(::link(QFile::encodeName(project).constData(), QFile::encodeName(hard).constData()) == 0);
        // A relative spelling of the same path, taken from the current directory.
        const QString relative = QDir::current().relativeFilePath(project);
        // Each of the four ways of naming the input must be refused as output.
        for (const QString& out : {project, link, hard, relative}) {
            const CommandLine cl = readCommandLine(
                {QStringLiteral("kalvex"), QStringLiteral("report"), project, QStringLiteral("-o"), out});
            QCOMPARE(cl.mode, Mode::Error);
            QVERIFY2(cl.error.contains(QStringLiteral("ist die Eingabedatei")), qPrintable(cl.error));
        }
        // A new name in the same folder passes, so the error above comes from the same file, not
        // from the folder.
        const CommandLine other = readCommandLine({QStringLiteral("kalvex"), QStringLiteral("report"),
                                                   project, QStringLiteral("-o"),
                                                   dir.filePath(QStringLiteral("neu.pdf"))});
        QCOMPARE(other.mode, Mode::Command);
        // resave may write onto a link to its input; the same-file rule does not apply to it.
        const CommandLine resave = readCommandLine(
            {QStringLiteral("kalvex"), QStringLiteral("resave"), project, link});
        QCOMPARE(resave.mode, Mode::Command);
    }

    // Windows need a display, or a platform that needs none.
    void windowsCanShowOnlyWithADisplay_data() {
        // Each row sets DISPLAY and the platform variable, may add arguments, and says whether
        // windowsCanShow should answer yes.
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("can");
        // Without a display or platform there are no windows. xcb needs an X display, while
        // offscreen needs none, whether set in the environment or given by -platform on the
        // command line.
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QStringList() << false;
        QTest::newRow("X display") << QByteArrayLiteral(":0") << QByteArray() << QStringList() << true;
        QTest::newRow("offscreen") << QByteArray() << QByteArrayLiteral("offscreen") << QStringList()
                                   << true;
        QTest::newRow("xcb without display") << QByteArray() << QByteArrayLiteral("xcb")
                                             << QStringList() << false;
        QTest::newRow("-platform offscreen")
            << QByteArray() << QByteArray()
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} << true;
    }
    void windowsCanShowOnlyWithADisplay() {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, platform);
        QFETCH(QStringList, args);
        QFETCH(bool, can);
        // The three variables are saved before the call and set back after it. WAYLAND_DISPLAY is
        // cleared so that a Wayland session cannot decide the result.
        const QByteArray oldDisplay = qgetenv("DISPLAY"), oldWayland = qgetenv("WAYLAND_DISPLAY"),
                         oldPlatform = qgetenv("QT_QPA_PLATFORM");
        qputenv("DISPLAY", display);
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", platform);
        const bool result = windowsCanShow(QStringList{QStringLiteral("kalvex")} + args);
        qputenv("DISPLAY", oldDisplay);
        qputenv("WAYLAND_DISPLAY", oldWayland);
        qputenv("QT_QPA_PLATFORM", oldPlatform);
        QCOMPARE(result, can);
    }

    // Every subcommand and option is in the help, with the user's program folder.
    void helpNamesEverything() {
        // The help text gets a program folder path and must show it on its own indented line.
        const QString help = helpText(QStringLiteral("/home/anna/.local/share/Kalvex-53"));
        // Each fragment must appear verbatim: the usage lines for program mode and subcommands,
        // the long options, the line beginning with 64, and the folder.
        for (const char* part :
             {"kalvex [PROJEKT.kx]", "kalvex resave EIN.kx AUS.kx",
              "kalvex calc EIN.kx [-o AUS.kx]", "kalvex graphic EIN.kx -o AUS.png|AUS.svg",
              "--output", "--help", "--version", "  64  falscher Aufruf",
              "  /home/anna/.local/share/Kalvex-53\n"})
            QVERIFY2(help.contains(QString::fromUtf8(part)), part);
    }
};

// QTEST_GUILESS_MAIN creates no GUI application object, so these tests run without a display; the
// display check reads only environment variables and arguments.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
