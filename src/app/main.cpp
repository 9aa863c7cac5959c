// kalvex [PROJECT.kx]            the program, opening the project
// kalvex resave IN.kx OUT.kx     read a project of any version, write it in the current one
// kalvex calc IN.kx [-o OUT.kx]  recalculate the network, print the overview and messages
// kalvex report ... | graphic ...  the report and the pressure graphic to files (outputcommands.h)
// kalvex summary | size | valves | export ...  beyond the calculation (resultcommands.h)
// kalvex --help | --version
//
// The whole command line is checked here, before anything of the windows is loaded.

#include "app/commandline.h"
#include "app/headless.h"
#include "app/programfolder.h"
#include "app/qttexts.h"
#include "app/resultcommands.h"
#include "app/standardoutput.h"
#include "files/errorlog.h"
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

// The commands that need neither windows nor painting, by name.
using HeadlessCommand = int (*)(Session&, const CommandLine&);
HeadlessCommand headlessCommand(const QString& name) {
    if (name == u"resave")
        return [](Session& s, const CommandLine& cl) {
            return runResave(s, cl.arguments[0], cl.arguments[1],
                             cl.isSet(QStringLiteral("--force")));
        };
    if (name == u"calc")
        return [](Session& s, const CommandLine& cl) {
            return runCalc(s, cl.arguments[0], cl.output, cl.isSet(QStringLiteral("--force")));
        };
    if (isResultCommand(name)) return runResultCommand;
    return nullptr;
}

int runWithoutWindows(int argc, char** argv, const CommandLine& cl) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvex"));
    installGermanQtTexts();
    switch (cl.mode) {
    case CommandLine::Mode::Help:
        // Where the folder would be, without making it: asking for help changes nothing.
        return writeStandardOutput(
            helpText(chooseProgramFolder(runningProgramPlaces()).folder).toUtf8());
    case CommandLine::Mode::Version:
        return writeStandardOutput(versionText().toUtf8());
    case CommandLine::Mode::Error:
        QTextStream(stderr) << usageErrorText(cl);
        return ExitUsage;
    default:
        break;
    }
    const HeadlessCommand run = headlessCommand(cl.command);
    if (!run) {
        QTextStream(stderr) << "kalvex: der Befehl „" << cl.command
                            << "“ braucht die Fenster des Programms, die hier fehlen" << Qt::endl;
        return ExitUsage;
    }
    Session s;
    s.programDir = programFolder();
    useStandardError(s);
    return run(s, cl);
}

} // namespace

int main(int argc, char** argv) {
    const QStringList args = argumentList(argc, argv);
    const CommandLine cl = readCommandLine(args);
    // Qt's own warnings (a missing XDG_RUNTIME_DIR, fonts) are no business of the user's:
    // the commands print their own messages only.
    if (cl.mode != CommandLine::Mode::Program) silenceToolkitMessages();
    if (cl.mode != CommandLine::Mode::Program && !commandDraws(cl)) return runWithoutWindows(argc, argv, cl);
#ifdef KALVEX_WITH_UI
    if (cl.mode == CommandLine::Mode::Program && !windowsCanShow(args)) {
        QTextStream(stderr) << noDisplayText() << Qt::endl;
        return ExitNoDisplay;
    }
    return runWithWindows(argc, argv);
#else
    QTextStream(stderr) << "kalvex: ohne Fenster gebaut; nur „resave“ und „calc“ stehen bereit"
                        << Qt::endl;
    return ExitUsage;
#endif
}
