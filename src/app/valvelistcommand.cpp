/*
 * Makes the valve setting list as a PDF. It starts an offscreen GUI application, loads the startup
 * data and the project, and recalculates the network. It then prints the list into a scratch
 * folder and saves that file to the output path in one step. The exit status tells startup, read
 * and write failures apart from a calculation that finished incomplete.
 */
#include "valvelistcommand.h"

#include "app/commandline.h"
#include "app/programfolder.h"
#include "app/qttexts.h"
#include "app/standardoutput.h"
#include "calc/networksummary.h"
#include "calc/recalc.h"
#include "calc/resultcsv.h"
#include "exitstatus.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "files/wholefile.h"
#include "forms/textprint.h"
#include "model/session.h"
#include "ui/fonts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

int runValveListPdf(int argc, char** argv, const CommandLine& cl) {
    // This is set before QGuiApplication is constructed, because the platform is chosen at
    // construction; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvex"));
    installGermanQtTexts();
    installFontSubstitutions();
    QTextStream err(stderr);

    const QString out = cl.output;

    Session s;
    s.programDir = programFolder();
    s.notify = [&err](const QString&, const QString& text) { err << text << Qt::endl; };
    if (!LoadStartup(s)) return ExitStartup;
    if (!ReadProject(s, cl.arguments.value(0))) return ExitUnreadable;
    calc::recalcNetwork(s);
    const calc::NetworkSummary sum = calc::summarizeNetwork(s.project, s.plausibility);

    // Into a scratch file first, then moved into place whole.
    QTemporaryDir scratch;
    const QString made = scratch.filePath(QStringLiteral("ventile.pdf"));
    const QString footer = QStringLiteral("Software %1      %2")
                               .arg(s.Ptitel, QDateTime::currentDateTime().toString(
                                                  QStringLiteral("dd.MM.yyyy")));
    QFile pdf(made);
    if (!scratch.isValid() ||
        !printTextLinesPdf(made, calc::valveListText(s.project, sum), s.settings, footer,
                           s.Ptitel + u' ' + s.Obco) ||
        !pdf.open(QIODevice::ReadOnly)) {
        // A scratch folder, printing or reopen failure gets one message, named after the output
        // path.
        err << saveFailureText(QFileInfo(out).absoluteFilePath(), pdf.errorString()) << Qt::endl;
        return ExitUnwritable;
    }
    if (saveOutputFile(out, pdf.readAll()) != ExitOk) return ExitUnwritable;
    // A list that was written still returns ExitIncomplete when the recalculation left the project
    // flag Ok[0][0] false.
    return s.project.slot(0, 0).Ok ? ExitOk : ExitIncomplete;
}
