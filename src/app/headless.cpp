#include "headless.h"

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "model/session.h"

#include <QLocale>
#include <QTextStream>

namespace {

// The program's own files, then the input project. Returns ExitOk or the failure's status.
int openInput(Session& s, const QString& in) {
    if (!LoadStartup(s)) return ExitStartup;
    return ReadProject(s, in) ? ExitOk : ExitUnreadable;
}

int saveOutput(Session& s, const QString& out) {
    s.SavePath = out;
    switch (SaveProject(s)) {
    case SaveResult::Saved:
        return ExitOk;
    case SaveResult::BadName:
        QTextStream(stderr) << kBadNameText << Qt::endl;
        return ExitUnwritable;
    case SaveResult::Failed:
        break;
    }
    return ExitUnwritable;
}

} // namespace

int runResave(Session& s, const QString& in, const QString& out) {
    if (const int status = openInput(s, in); status != ExitOk) return status;
    return saveOutput(s, out);
}

int runCalc(Session& s, const QString& in, const QString& out) {
    QLocale::setDefault(QLocale::c()); // numbers with a point, whatever the user's settings
    if (const int status = openInput(s, in); status != ExitOk) return status;
    const QList<calc::CalcMessage> messages = calc::RecalcNetwork(s);
    {
        QTextStream cout(stdout);
        for (const QString& line : calc::CalcReport(s, messages)) cout << line << '\n';
    }
    if (!out.isEmpty()) {
        if (const int status = saveOutput(s, out); status != ExitOk) return status;
    }
    return s.project.strang[0].sec[0].Ok ? ExitOk : ExitIncomplete;
}
