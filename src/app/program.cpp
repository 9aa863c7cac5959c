#include "program.h"

#include "commandline.h"
#include "exitstatus.h"
#include "files/historysettings.h"
#include "files/projectfile.h"
#include "files/recoverycopy.h"
#include "files/startup.h"
#include "forms/frmdimension.h"
#include "forms/frmgrundlagen.h"
#include "forms/frmkventil.h"
#include "forms/frmmulti.h"
#include "forms/frmobjekt.h"
#include "forms/frmselect.h"
#include "forms/frmstraenge.h"
#include "forms/frmstrang.h"
#include "forms/frmteilstr.h"
#include "forms/frmventile.h"
#include "model/session.h"
#include "output/frmbenutz.h"
#include "output/frmbmp.h"
#include "output/frmgrafik.h"
#include "output/frmhlp.h"
#include "output/frmprint.h"
#include "output/helprouting.h"
#include "programfolder.h"
#include "qttexts.h"
#include "ui/fonts.h"
#include "ui/qtdialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

void defineWindows(Windows& w) {
    using namespace windowName;
    w.define(frmObjekt, [](Windows& ws) { return new FrmObjekt(ws); });
    w.define(frmGrundlagen, [](Windows& ws) { return new FrmGrundlagen(ws); });
    w.define(frmStraenge, [](Windows& ws) { return new FrmStraenge(ws); });
    w.define(frmStrang, [](Windows& ws) { return new FrmStrang(ws); });
    w.define(frmBenutz, [](Windows& ws) { return new FrmBenutz(ws); });
    w.define(frmHlp, [](Windows& ws) { return new FrmHlp(ws); });
    w.define(frmBmp, [](Windows& ws) { return new FrmBmp(ws); });
    w.define(frmPrint, [](Windows& ws) { return new FrmPrint(ws); });
    w.define(frmGrafik, [](Windows& ws) { return new FrmGrafik(ws); });
    w.define(frmKventil, [](Windows& ws) { return new FrmKventil(ws); });
    w.define(frmTeilstr, [](Windows& ws) { return new FrmTeilstr(ws); });
    w.define(frmMulti, [](Windows& ws) { return new FrmMulti(ws); });
    w.define(frmDimension, [](Windows& ws) { return new FrmDimension(ws); });
    w.define(frmVentile, [](Windows& ws) { return new FrmVentile(ws); });
    // A window not defined yet opens nothing from its menu entry.

    // The main window closes the others in this order, each with its own closing step.
    w.setClosingOrder({frmBenutz, frmBmp, frmGrafik, frmGrundlagen, frmHlp, frmKventil, frmMulti,
                       frmObjekt, frmPrint, frmStraenge, frmStrang, frmTeilstr, frmDimension,
                       frmVentile});
    w.setHelpRouting(helpRouting());
}

std::unique_ptr<FrmSelect> startMainWindow(Windows& windows, const QString& argument) {
    Session& s = windows.s;
    if (!LoadStartup(s)) return nullptr;
    s.history.setLimit(std::size_t(loadHistorySteps(s)));
    auto main = std::make_unique<FrmSelect>(windows);
    windows.adopt(windowName::frmSelect, main.get());
    main->show();
    main->openStartupProject(argument);
    main->offerLeftCopies();
    return main;
}

int runProgram(int argc, char** argv) {
    // Qt's own dialogs, so that they speak German like the program on every desktop.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvex"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvex-53"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("kalvex-53"), QIcon(QStringLiteral(":/kalvex-53.svg"))));
    installGermanQtTexts();
    installFontSubstitutions();
    QApplication::setFont(calibri());

    // The toolkit has taken its own options (-platform, -style ...) out of the arguments.
    const CommandLine cl = readCommandLine(QCoreApplication::arguments());
    if (cl.mode != CommandLine::Mode::Program) {
        QTextStream(stderr) << usageErrorText(cl);
        return ExitUsage;
    }

    Session s;
    s.programDir = programFolder();
    QtDialogs dialogs;
    s.notify = [&dialogs](const QString& title, const QString& text) {
        dialogs.message(QApplication::activeWindow(), title, text);
    };
    Windows windows(s, dialogs);
    defineWindows(windows);
    // A relative project path names the file from where the program was started; the
    // file-info line and later saves show where it really is.
    QString project = cl.arguments.value(0);
    if (!project.isEmpty() && !project.startsWith(u'"') && QFileInfo(project).isRelative())
        project = QFileInfo(project).absoluteFilePath();
    const auto main = startMainWindow(windows, project);
    if (!main) return ExitStartup;
    QObject::connect(main.get(), &FrmSelect::closed, &app, &QCoreApplication::quit);

    // Every change of the project starts the wait for its recovery copy.
    RecoveryKeeper& keeper = main->recoveryKeeper();
    QObject::connect(&s.history, &ChangeHistory::changed, &keeper,
                     [&s, &keeper](const ChangeNotice& n) {
                         if (s.Changed && n.kind != ChangeNotice::Kind::Reset) keeper.projectChanged();
                     });
    const int status = app.exec();
    s.notify = nullptr;
    return status;
}
