// Pictures of the program's windows: every window opened on a project as the program opens
// it, each saved as NAME.png. The README's pictures and the looks under other desktop
// themes and screen scales are made with it (scripts/screenshots.sh).
//
// kalvex-windowshots OUTDIR PROJECT.kx [NAME...]
//   NAME: a window's name (frmSelect, frmTeilstr ...) or one of Qt's dialogs the program
//   uses (QMessageBox, QInputDialog, QFileDialog, QPrintDialog, FontChooser); default all.
//   KALVEX_SHOT_STRANG and KALVEX_SHOT_SECTION choose the strang and section the editors show.

#include "app/program.h"
#include "app/qttexts.h"
#include "files/startup.h"
#include "forms/frmselect.h"
#include "model/session.h"
#include "ui/fontchooser.h"
#include "ui/fonts.h"
#include "ui/scripteddialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

namespace {

// Lets the window system show what was asked for.
void settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// What the screen shows of the window where there is a screen (KALVEX_SHOT_SCREEN=1),
// else the window drawn into a picture.
bool save(QWidget* w, const QString& path) {
    settle();
    if (qEnvironmentVariableIntValue("KALVEX_SHOT_SCREEN") == 1)
        if (QScreen* screen = w->screen()) return screen->grabWindow(w->winId()).save(path, "PNG");
    return w->grab().save(path, "PNG");
}

// One of Qt's dialogs, filled as the program fills it, not modal so it can be pictured.
std::unique_ptr<QWidget> dialog(const QString& name, const QString& folder, QPrinter& printer) {
    if (name == u"QMessageBox") {
        auto box = std::make_unique<QMessageBox>(
            QMessageBox::NoIcon, QStringLiteral("Kalvex-53"),
            QStringLiteral("Das Projekt wurde geändert. Speichern?"), QMessageBox::NoButton);
        box->addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        box->addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        return box;
    }
    if (name == u"QInputDialog") {
        auto d = std::make_unique<QInputDialog>();
        d->setWindowTitle(QStringLiteral("Kalvex-53"));
        d->setLabelText(QStringLiteral("Projekt-Titel"));
        d->setTextValue(QStringLiteral("Heizung Musterhaus"));
        d->setOkButtonText(QStringLiteral("OK"));
        d->setCancelButtonText(QStringLiteral("Abbrechen"));
        return d;
    }
    if (name == u"QFileDialog") {
        auto d = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Projekt öffnen"), folder,
                                               QStringLiteral("Projekte (*.kx *.KX)"));
        d->setOption(QFileDialog::HideNameFilterDetails);
        return d;
    }
    if (name == u"QPrintDialog") return std::make_unique<QPrintDialog>(&printer);
    if (name == u"FontChooser") {
        FontRequest r;
        r.family = QStringLiteral("Lucida Console");
        r.size = 9;
        r.fixedPitchOnly = true;
        return std::make_unique<FontChooser>(r);
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    installGermanQtTexts();
    installFontSubstitutions();
    QApplication::setFont(calibri());
    QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "kalvex-windowshots OUTDIR PROJECT.kx [NAME...]\n";
        return 64;
    }
    const QDir out(args.takeFirst());
    const QString project = QFileInfo(args.takeFirst()).absoluteFilePath();
    QDir().mkpath(out.path());

    // The program folder beside this tool holds the reference files; the windows work on a
    // copy, so that nothing they write lands in the build.
    QTemporaryDir folder;
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& f : bin.entryList(QDir::Files))
        if (!QFileInfo(bin.filePath(f)).isExecutable())
            QFile::copy(bin.filePath(f), QDir(folder.path()).filePath(f));
    Session s;
    s.programDir = folder.path();
    s.notify = [&err](const QString&, const QString& text) { err << text << Qt::endl; };
    ScriptedDialogs dialogs;
    Windows windows(s, dialogs);
    defineWindows(windows);
    const auto main = startMainWindow(windows, project);
    if (!main) return 4;

    using namespace windowName;
    const QStringList windowNames = {frmSelect,  frmStraenge,  frmStrang, frmTeilstr,
                                     frmGrafik,  frmPrint,     frmObjekt, frmGrundlagen,
                                     frmKventil, frmMulti,     frmBenutz, frmHlp,
                                     frmBmp,     frmDimension, frmVentile};
    const QStringList dialogNames = {QStringLiteral("QMessageBox"), QStringLiteral("QInputDialog"),
                                     QStringLiteral("QFileDialog"), QStringLiteral("QPrintDialog"),
                                     QStringLiteral("FontChooser")};
    if (args.isEmpty()) args = windowNames + dialogNames;

    bool given = false;
    int strang = qEnvironmentVariableIntValue("KALVEX_SHOT_STRANG", &given);
    if (!given) strang = 1;
    int section = qEnvironmentVariableIntValue("KALVEX_SHOT_SECTION", &given);
    if (!given) section = 1;
    QPrinter printer;
    int failures = 0;
    for (const QString& name : args) {
        const QString path = out.filePath(name + QStringLiteral(".png"));
        bool saved = false;
        if (name == frmSelect) {
            saved = save(main.get(), path);
        } else if (windowNames.contains(name)) {
            s.Sb = qint16(strang);
            s.NbPick = qint16(section);
            // Help shows a text of the program and the first picture of a series.
            if (name == frmHlp) s.HlpFile = s.programFile(QStringLiteral("3_Druckverlust.hlp"));
            if (name == frmBmp) s.HlpFile = s.programFile(QStringLiteral("4_Fenster1-4.bmp"));
            if (QWidget* w = windows.open(name)) {
                saved = save(w, path);
                windows.close(name);
            }
        } else if (auto d = dialog(name, QFileInfo(project).absolutePath(), printer)) {
            d->show();
            saved = save(d.get(), path);
        }
        if (!saved) {
            err << "kalvex-windowshots: " << name << " not pictured\n";
            ++failures;
        }
    }
    windows.closeOthers();
    return failures ? 1 : 0;
}
