// The command line: which mode each argument list starts, and the usage errors.

#include "app/commandline.h"

#include <QTest>

using Mode = CommandLine::Mode;
Q_DECLARE_METATYPE(CommandLine::Mode)

class TestCommandLine : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void modes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QStringList>("positional");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error"); // a part of the message

        const auto row = [](const char* name, const QStringList& args, bool strict, Mode mode,
                            const QStringList& positional = {}, const QString& output = {},
                            const QString& error = {}) {
            QTest::newRow(name) << (QStringList{QStringLiteral("kalvex")} + args) << strict << mode
                                << positional << output << error;
        };
        const QString a = QStringLiteral("a.kx"), b = QStringLiteral("b.kx");
        row("no arguments", {}, true, Mode::Program);
        row("a project", {a}, true, Mode::Program, {a});
        row("a project after --", {QStringLiteral("--"), QStringLiteral("-x.kx")}, true,
            Mode::Program, {QStringLiteral("-x.kx")});
        row("--help", {QStringLiteral("--help")}, false, Mode::Help);
        row("-h", {QStringLiteral("-h")}, false, Mode::Help);
        row("help after a command", {QStringLiteral("calc"), a, QStringLiteral("--help")}, false,
            Mode::Help);
        row("--version", {QStringLiteral("--version")}, false, Mode::Version);
        row("-v", {QStringLiteral("-v")}, false, Mode::Version);
        row("resave", {QStringLiteral("resave"), a, b}, false, Mode::Resave, {a, b});
        row("calc", {QStringLiteral("calc"), a}, false, Mode::Calc, {a});
        row("calc -o", {QStringLiteral("calc"), a, QStringLiteral("-o"), b}, false, Mode::Calc, {a},
            b);
        row("calc --output before", {QStringLiteral("calc"), QStringLiteral("--output"), b, a},
            false, Mode::Calc, {a}, b);
        // Before the toolkit took its options, an unknown one may be the toolkit's.
        row("toolkit option", {QStringLiteral("-platform"), QStringLiteral("xcb"), a}, false,
            Mode::Program, {QStringLiteral("xcb"), a});
        row("unknown option, strict", {QStringLiteral("-farbe"), a}, true, Mode::Error, {}, {},
            QStringLiteral("unbekannte Option „-farbe“"));
        row("unknown option, calc", {QStringLiteral("calc"), a, QStringLiteral("-x")}, false,
            Mode::Error, {}, {}, QStringLiteral("unbekannte Option „-x“"));
        row("-o without a name", {QStringLiteral("calc"), a, QStringLiteral("-o")}, false,
            Mode::Error, {}, {}, QStringLiteral("„-o“ braucht einen Dateinamen"));
        row("calc without a project", {QStringLiteral("calc")}, false, Mode::Error, {}, {},
            QStringLiteral("kalvex calc EIN.kx [-o AUS.kx]"));
        row("calc with two projects", {QStringLiteral("calc"), a, b}, false, Mode::Error, {}, {},
            QStringLiteral("kalvex calc EIN.kx"));
        row("resave with one file", {QStringLiteral("resave"), a}, false, Mode::Error, {}, {},
            QStringLiteral("kalvex resave EIN.kx AUS.kx"));
        row("resave with -o", {QStringLiteral("resave"), a, b, QStringLiteral("-o"), b}, false,
            Mode::Error, {}, {}, QStringLiteral("kalvex resave"));
        row("-o without calc", {a, QStringLiteral("-o"), b}, true, Mode::Error, {}, {},
            QStringLiteral("gehört zum Befehl „calc“"));
        row("two projects", {a, b}, true, Mode::Error, {}, {}, QStringLiteral("nur ein Projekt"));
    }
    void modes() {
        QFETCH(QStringList, args);
        QFETCH(bool, strict);
        QFETCH(Mode, mode);
        QFETCH(QStringList, positional);
        QFETCH(QString, output);
        QFETCH(QString, error);
        const CommandLine cl = readCommandLine(args, strict);
        QCOMPARE(cl.mode, mode);
        if (mode == Mode::Error) {
            QVERIFY2(cl.error.contains(error), qPrintable(cl.error));
            return;
        }
        QCOMPARE(cl.arguments, positional);
        QCOMPARE(cl.output, output);
    }

    // Every subcommand and option is in the help, with the user's program folder.
    void helpNamesEverything() {
        const QString help = helpText(QStringLiteral("/home/anna/.local/share/Kalvex-53"));
        for (const char* part :
             {"kalvex [PROJEKT.kx]", "kalvex resave EIN.kx AUS.kx",
              "kalvex calc EIN.kx [-o AUS.kx]", "--output", "--help", "--version",
              "  64  falscher Aufruf", "  /home/anna/.local/share/Kalvex-53\n"})
            QVERIFY2(help.contains(QString::fromUtf8(part)), part);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
