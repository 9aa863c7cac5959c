#include "headless.h"

#include "files/projectfile.h"
#include "files/startup.h"
#include "model/session.h"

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
