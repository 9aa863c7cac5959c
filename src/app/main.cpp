// kalvex [PROJECT.kx]            the program, opening the project
// kalvex resave IN.kx OUT.kx     read a project of any version, write it in the current one
// kalvex calc IN.kx [-o OUT.kx]  recalculate the network, print the overview and messages
// kalvex report ... | graphic ...  the report and the pressure graphic to files (outputcommands.h)
// kalvex summary | size | valves | export ...  beyond the calculation (resultcommands.h)
// kalvex --help | --version

#include "app/commandline.h"
#include "app/headless.h"
#include "app/programfolder.h"
#include "app/qttexts.h"
#include "app/resultcommands.h"
#include "model/session.h"

#include <QCoreApplication>
#include <QTextStream>

#ifdef KALVEX_WITH_UI
#include "app/windowcode.h"
#endif

namespace {

QStringList argumentList(int argc, char** argv) {
    QStringList args;
    for (int k = 0; k < argc; ++k) args << QString::fromLocal8Bit(argv[k]);
    return args;
}

// Headless commands report through standard error instead of a message box.
void useStandardError(Session& s) {
    s.notify = [](const QString&, const QString& text) { QTextStream(stderr) << text << Qt::endl; };
}

int runWithoutWindows(int argc, char** argv, const CommandLine& cl) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvex"));
    installGermanQtTexts();
    switch (cl.mode) {
    case CommandLine::Mode::Help:
        // Where the folder would be, without making it: asking for help changes nothing.
        QTextStream(stdout) << helpText(chooseProgramFolder(runningProgramPlaces()).folder);
        return ExitOk;
    case CommandLine::Mode::Version:
        QTextStream(stdout) << versionText();
        return ExitOk;
    case CommandLine::Mode::Error:
        QTextStream(stderr) << "kalvex: " << cl.error << Qt::endl << seeHelpText() << Qt::endl;
        return ExitUsage;
    default:
        break;
    }
    Session s;
    s.programDir = programFolder();
    useStandardError(s);
    if (cl.mode == CommandLine::Mode::Resave) return runResave(s, cl.arguments[0], cl.arguments[1]);
    return runCalc(s, cl.arguments[0], cl.output);
}

} // namespace

int main(int argc, char** argv) {
    // Pump head, pipe sizing, valve list, CSV; a valve list on paper goes on with the windows.
    if (isResultCommand(argc, argv) && !resultCommandDraws(argc, argv))
        return runResultCommand(argc, argv);
    // The commands that draw (report, graphic) go on with the windows' module as well.
    const CommandLine cl = readCommandLine(argumentList(argc, argv));
    if (cl.mode != CommandLine::Mode::Program) return runWithoutWindows(argc, argv, cl);
#ifdef KALVEX_WITH_UI
    return runWithWindows(argc, argv);
#else
    QTextStream(stderr) << "kalvex: ohne Fenster gebaut; nur „resave“ und „calc“ stehen bereit"
                        << Qt::endl;
    return ExitUsage;
#endif
}
