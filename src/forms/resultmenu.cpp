#include "resultmenu.h"

#include "calc/recalc.h"
#include "calc/resultcsv.h"
#include "files/errorlog.h"
#include "files/wholefile.h"
#include "model/session.h"
#include "ui/dialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

void addResultEntries(QMenu* file, Windows& windows, QWidget* mainWindow) {
    auto add = [&](const char* name, const QString& text, auto slot) {
        QAction* a = file->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, mainWindow, slot);
    };
    add("mnuFExport", QStringLiteral("Export &CSV..."),
        [&windows, mainWindow] { exportCsv(windows, mainWindow); });
    add("mnuFDimension", QStringLiteral("&Rohrdimensionierung..."),
        [&windows] { windows.open(windowName::frmDimension); });
    add("mnuFVentile", QStringLiteral("Einstell&liste Stellorgane..."),
        [&windows] { windows.open(windowName::frmVentile); });
}

void exportCsv(Windows& windows, QWidget* parent) {
    Session& s = windows.s;
    // Proposed: the project's own name and folder, or the project folder of the settings.
    QString folder = s.SavePath.isEmpty() ? s.settings.PathKalvex : QFileInfo(s.SavePath).path();
    if (folder.isEmpty()) folder = s.programDir;
    const QString name = s.Obco.isEmpty() ? QStringLiteral("Ergebnis") : s.Obco;
    const std::optional<QString> path = windows.dialogs.saveFile(
        parent,
        FileRequest::make(QStringLiteral("Export CSV"), QDir(folder).filePath(name + ".csv"),
                          QStringLiteral("CSV-Dateien  *.csv|*.csv")));
    if (!path) return;
    // The export is always a spreadsheet file: a chosen project or other file is never
    // written over with it.
    QString target = *path;
    if (!target.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        target += QStringLiteral(".csv");
    const QList<calc::CalcMessage> messages = calc::recalcNetwork(s);
    const QByteArray bytes =
        calc::sectionResultsCsv(s.project, messages, calc::regionalDecimalSign());
    const QString failed = saveWholeFile(target, bytes);
    if (failed.isEmpty()) {
        // The main window's file line keeps naming the project: the export is told apart.
        windows.dialogs.message(parent, QStringLiteral("Export CSV"),
                                QStringLiteral("Datei  ") + target +
                                    QStringLiteral("  exportiert"));
        return;
    }
    LogError(s, QStringLiteral("Select/FExport-"), failed);
}
