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
        // Questions the windows ask as they close at the end answer no, as the test's own
        // unanswered ones did; only the latter are a finding.
        const QStringList unanswered = dialogs.unansweredQuestions;
        windows.closeOthers();
        // Closed windows delete themselves later; do it while the session still lives.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        failOnLooseAnswers(unanswered);
    }
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    // The small help files of the tests, in the program folder.
    void installHelp() const {
        const QDir src(QStringLiteral(KALVEX_TEST_DATA "/output/data"));
        for (const QString& name : src.entryList({QStringLiteral("*.hlp")}, QDir::Files)) {
            QFile::remove(t.path(name)); // the fixtures replace the shipped help texts
            QFile::copy(src.filePath(name), t.path(name));
        }
    }

  private:
    // A question the test did not answer, or an answer no question took, fails the test: a
    // row that says "nothing changes" must have been asked what it answers.
    void failOnLooseAnswers(const QStringList& unanswered) const {
        QStringList loose;
        if (!unanswered.isEmpty())
            loose << QStringLiteral("asked without a queued answer: ") +
                         unanswered.join(QStringLiteral(" | "));
        if (const QStringList unused = dialogs.unusedAnswers(); !unused.isEmpty())
            loose << QStringLiteral("queued answers never asked for: ") +
                         unused.join(QStringLiteral(", "));
        if (loose.isEmpty()) return;
        const QByteArray text = loose.join(QStringLiteral("; ")).toUtf8();
        // A test already failing shows its own cause first.
        if (QTest::currentTestFunction() && !QTest::currentTestFailed())
            QTest::qFail(text.constData(), __FILE__, __LINE__);
        else
            qWarning("%s", text.constData());
    }
};
