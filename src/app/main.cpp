// kalvex [PROJECT.kx]            the program, opening the project
// kalvex resave IN.kx OUT.kx     read a project of any version, write it in the current one
// kalvex calc IN.kx [-o OUT.kx]  recalculate the network, print the overview and messages
// kalvex report ... / graphic ... the report and the pressure graphic to files (outputcommands.h)

#include "app/headless.h"
#include "model/session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#ifdef KALVEX_WITH_UI
#include "app/outputcommands.h"
#include "app/program.h"
#endif

namespace {

// Headless commands report through standard error instead of a message box.
void useStandardError(Session& s) {
    s.notify = [](const QString&, const QString& text) { QTextStream(stderr) << text << Qt::endl; };
}

bool isHeadless(int argc, char** argv) {
    if (argc < 2) return false;
    const QByteArray cmd(argv[1]);
    return cmd == "resave" || cmd == "calc";
}

int runHeadless(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvex"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kalvex-53: Druckverluste in Rohr- und Kanalnetzen"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("resave | calc"));
    QCommandLineOption outOpt(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("Projekt nach der Berechnung speichern."),
                              QStringLiteral("OUT.kx"));
    parser.addOption(outOpt);
    parser.process(app);
    const QStringList args = parser.positionalArguments();

    Session s;
    s.programDir = QCoreApplication::applicationDirPath();
    useStandardError(s);
    QTextStream err(stderr);
    const QString cmd = args.value(0);
    if (cmd == u"resave") {
        if (args.size() != 3) {
            err << "Aufruf: kalvex resave IN.kx OUT.kx" << Qt::endl;
            return ExitUsage;
        }
        return runResave(s, args[1], args[2]);
    }
    if (cmd == u"calc" && args.size() == 2) return runCalc(s, args[1], parser.value(outOpt));
    err << "Aufruf: kalvex calc IN.kx [-o OUT.kx]" << Qt::endl;
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    if (isHeadless(argc, argv)) return runHeadless(argc, argv);
#ifdef KALVEX_WITH_UI
    if (isOutputCommand(argc, argv)) return runOutputCommand(argc, argv);
    return runProgram(argc, argv);
#else
    QTextStream(stderr) << "kalvex: ohne Fenster gebaut; nur 'resave' und 'calc' stehen bereit"
                        << Qt::endl;
    return ExitUsage;
#endif
}
