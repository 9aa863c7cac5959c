#include "headless.h"

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "model/session.h"

#include <QLocale>
#include <QTextStream>

bool loadHeadless(Session& s) {
    return LoadStartup(s);
}

int runResave(Session& s, const QString& in, const QString& out) {
    if (!loadHeadless(s)) return ExitStartup;
    s.OpenPath = in;
    if (!ReadProject(s)) return ExitUnreadable;
    s.SavePath = out;
    switch (SaveProject(s)) {
    case SaveResult::Saved:
        return ExitOk;
    case SaveResult::BadName:
        QTextStream(stderr) << kBadNameText << Qt::endl;
        return ExitUnwritable;
    case SaveResult::Failed:
        return ExitUnwritable;
    }
    return ExitUnwritable;
}

int runCalc(Session& s, const QString& in, const QString& out) {
    QLocale::setDefault(QLocale::c()); // numbers with a point, whatever the user's settings
    if (!loadHeadless(s)) return ExitStartup;
    s.OpenPath = in;
    if (!ReadProject(s)) return ExitUnreadable;
    const QList<CalcMessage> messages = RecalcNetwork(s);
    {
        QTextStream cout(stdout);
        for (const QString& line : CalcReport(s, messages)) cout << line << '\n';
    }
    if (!out.isEmpty()) {
        s.SavePath = out;
        switch (SaveProject(s)) {
        case SaveResult::Saved:
            break;
        case SaveResult::BadName:
            QTextStream(stderr) << kBadNameText << Qt::endl;
            return ExitUnwritable;
        case SaveResult::Failed:
            return ExitUnwritable;
        }
    }
    return s.project.strang[0].sec[0].Ok ? ExitOk : ExitIncomplete;
}
