#include "valvelistcommand.h"

#include "app/commandline.h"
#include "app/programfolder.h"
#include "app/qttexts.h"
#include "app/resultcommands.h"
#include "calc/networksummary.h"
#include "calc/recalc.h"
#include "calc/resultcsv.h"
#include "exitstatus.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "forms/textprint.h"
#include "model/session.h"
#include "ui/fonts.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

int runValveListPdf(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvex"));
    installGermanQtTexts();
    installFontSubstitutions();
    QTextStream err(stderr);

    QCommandLineParser parser;
    const QCommandLineOption outOpt(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("AUS"));
    parser.addOption(outOpt);
    const QStringList args = parser.parse(QCoreApplication::arguments())
                                 ? parser.positionalArguments()
                                 : QStringList();
    if (args.size() != 2) {
        err << "kalvex: Aufruf:\n" << resultCommandsUsage() << seeHelpText() << Qt::endl;
        return ExitUsage;
    }
    const QString out = parser.value(outOpt);

    Session s;
    s.programDir = programFolder();
    s.notify = [&err](const QString&, const QString& text) { err << text << Qt::endl; };
    if (!LoadStartup(s)) return ExitStartup;
    if (!ReadProject(s, args[1])) return ExitUnreadable;
    calc::RecalcNetwork(s);
    const calc::NetworkSummary sum = calc::SummarizeNetwork(s.project);

    // Into a scratch file first, then moved into place whole.
    QTemporaryDir scratch;
    const QString made = scratch.filePath(QStringLiteral("ventile.pdf"));
    const QString footer = QStringLiteral("Software %1      %2")
                               .arg(s.Ptitel, QDateTime::currentDateTime().toString(
                                                  QStringLiteral("dd.MM.yyyy")));
    QFile pdf(made);
    QSaveFile target(out);
    if (!scratch.isValid() ||
        !printTextLinesPdf(made, calc::ValveListText(s.project, sum), footer,
                           s.Ptitel + u' ' + s.Obco) ||
        !pdf.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
        target.write(pdf.readAll()) != pdf.size() || !target.commit()) {
        err << "Fehler beim Speichern von " << QFileInfo(out).absoluteFilePath() << ": "
            << (target.errorString().isEmpty() ? pdf.errorString() : target.errorString())
            << Qt::endl;
        target.cancelWriting();
        return ExitUnwritable;
    }
    return s.project.slot(0, 0).Ok ? ExitOk : ExitIncomplete;
}
