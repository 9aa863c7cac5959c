#include "program.h"

#include "exitstatus.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "forms/frmgrundlagen.h"
#include "forms/frmobjekt.h"
#include "forms/frmselect.h"
#include "model/session.h"
#include "output/frmbenutz.h"
#include "output/frmbmp.h"
#include "output/frmgrafik.h"
#include "output/frmhlp.h"
#include "output/frmprint.h"
#include "output/helprouting.h"
#include "ui/fonts.h"
#include "ui/qtdialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void defineWindows(Windows& w) {
    using namespace windowName;
    w.define(frmObjekt, [](Windows& ws) { return new FrmObjekt(ws); });
    w.define(frmGrundlagen, [](Windows& ws) { return new FrmGrundlagen(ws); });
    w.define(frmBenutz, [](Windows& ws) { return new FrmBenutz(ws); });
    w.define(frmHlp, [](Windows& ws) { return new FrmHlp(ws); });
    w.define(frmBmp, [](Windows& ws) { return new FrmBmp(ws); });
    w.define(frmPrint, [](Windows& ws) { return new FrmPrint(ws); });
    w.define(frmGrafik, [](Windows& ws) { return new FrmGrafik(ws); });
    // A window not defined yet opens nothing from its menu entry.

    // The main window closes the others in this order, each with its own closing step.
    w.setClosingOrder({frmBenutz, frmBmp, frmGrafik, frmGrundlagen, frmHlp, frmKventil, frmMulti,
                       frmObjekt, frmPrint, frmStraenge, frmStrang, frmTeilstr});
    w.setHelpRouting(helpRouting());
}

std::unique_ptr<FrmSelect> startMainWindow(Windows& windows, const QString& argument) {
    Session& s = windows.s;
    if (!LoadStartup(s)) return nullptr;
    auto main = std::make_unique<FrmSelect>(windows);
    main->show();
    main->openStartupProject(argument);
    return main;
}

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvex"));
    installFontSubstitutions();
    QApplication::setFont(calibri());
    // The standard dialogs speak the user's language where Qt's translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kalvex-53: Druckverluste in Rohr- und Kanalnetzen"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("projekt"),
                                 QStringLiteral("Projektdatei (*.kx), die geöffnet wird."),
                                 QStringLiteral("[PROJEKT.kx]"));
    parser.process(app);

    Session s;
    s.programDir = QCoreApplication::applicationDirPath();
    QtDialogs dialogs;
    s.notify = [&dialogs](const QString& title, const QString& text) {
        dialogs.message(QApplication::activeWindow(), title, text);
    };
    Windows windows(s, dialogs);
    defineWindows(windows);
    // A relative project path names the file from where the program was started; the
    // file-info line and later saves show where it really is.
    QString project = parser.positionalArguments().value(0);
    if (!project.isEmpty() && !project.startsWith(u'"') && QFileInfo(project).isRelative())
        project = QFileInfo(project).absoluteFilePath();
    const auto main = startMainWindow(windows, project);
    if (!main) return ExitStartup;
    QObject::connect(main.get(), &FrmSelect::closed, &app, &QCoreApplication::quit);
    const int status = app.exec();
    s.notify = nullptr;
    return status;
}
