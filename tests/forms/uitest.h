#pragma once
// Shared by the window tests: a session in its own program folder, scripted dialogs and
// the program's windows on top of them.

#include "app/program.h"
#include "testsupport.h"
#include "ui/scripteddialogs.h"
#include "ui/widgetdriver.h"
#include "ui/windows.h"

#include <QApplication>
#include <QTest>

struct Ui {
    TestSession t;
    Session& s = t.s;
    ScriptedDialogs dialogs;
    Windows windows{t.s, dialogs};

    Ui() { defineWindows(windows); }
    ~Ui() {
        windows.closeOthers();
        // Closed windows delete themselves later; do it while the session still lives.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The small help files of the tests, in the program folder.
    void installHelp() const {
        const QDir src(QStringLiteral(KALVEX_TEST_DATA "/output/data"));
        for (const QString& name : src.entryList({QStringLiteral("*.hlp")}, QDir::Files)) {
            QFile::remove(t.path(name)); // the fixtures replace the shipped help texts
            QFile::copy(src.filePath(name), t.path(name));
        }
    }
};
