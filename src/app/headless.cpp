/*
 * Runs the headless commands resave and calc on a Session. Both first load the program's own files
 * and then the input project through openInput. Saving goes through saveOutput, which asks
 * mayWriteProject about a lock held by an open window before SaveProject writes to the path stored
 * in the session. The steps return ExitStatus values, and a command stops at the first failing
 * open or save.
 */
#include "headless.h"

#include "standardoutput.h"

#include "calc/recalc.h"
#include "files/errorlog.h"
#include "files/projectfile.h"
#include "files/projectguard.h"
#include "files/startup.h"
#include "model/session.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace {

// The program's own files, then the input project. Returns ExitOk or the failure's status.
// Messages name files by their full path.
int openInput(Session& s, const QString& in) {
    // The program's own files are read before the project, so their failure returns 4 rather than
    // 2.
    if (!LoadStartup(s)) return ExitStartup;
    return ReadProject(s, QFileInfo(in).absoluteFilePath()) ? ExitOk : ExitUnreadable;
}

int saveOutput(Session& s, const QString& out, bool force) {
    // The lock is checked before anything is written, so a refused save leaves the file untouched.
    if (!mayWriteProject(out, force)) return ExitUnwritable;
    // SaveProject takes only the session, so the target path, made absolute, goes in through
    // SavePath.
    s.SavePath = QFileInfo(out).absoluteFilePath();
    switch (SaveProject(s)) {
    case SaveResult::Saved:
        return ExitOk;
    case SaveResult::BadName:
        QTextStream(stderr) << kBadNameText << Qt::endl;
        return ExitUnwritable;
    // A failure prints nothing here and falls through to ExitUnwritable.
    case SaveResult::Failed:
        break;
    }
    return ExitUnwritable;
}

} // namespace

// Returns true when no lock holder is found. Otherwise it names the holder on standard error, and
// only force lets the save go ahead.
bool mayWriteProject(const QString& path, bool force) {
    const auto holder = lockHolder(QFileInfo(path).absoluteFilePath());
    if (!holder) return true;
    QTextStream err(stderr);
    err << "kalvex: " << visibleControls(lockHolderText(QFileInfo(path).absoluteFilePath(), *holder));
    if (force) {
        err << " Es wird trotzdem gespeichert (--force); das Fenster fragt vor seinem nächsten "
               "Speichern."
            << Qt::endl;
        return true;
    }
    err << " Nicht gespeichert: das Fenster würde diesen Stand beim nächsten Speichern "
           "überschreiben. Schließen Sie es oder rufen Sie mit --force auf."
        << Qt::endl;
    return false;
}

int runResave(Session& s, const QString& in, const QString& out, bool force) {
    if (const int status = openInput(s, in); status != ExitOk) return status;
    return saveOutput(s, out, force);
}

int runCalc(Session& s, const QString& in, const QString& out, bool force) {
    QLocale::setDefault(QLocale::c()); // numbers with a point, whatever the user's settings
    if (const int status = openInput(s, in); status != ExitOk) return status;
    const QList<calc::CalcMessage> messages = calc::recalcNetwork(s);
    QString listing;
    // Names come from the file: no control character of theirs reaches the terminal, and
    // only the listing's own tabs separate its columns.
    for (const QString& line : calc::calcReport(s, messages)) {
        const QStringList fields = line.split(u'\t');
        QStringList shown;
        for (const QString& f : fields) shown << visibleControls(f);
        listing += shown.join(u'\t') + u'\n';
    }
    // The listing is printed before saving, so it appears even when the save then fails.
    const int printed = writeStandardOutput(listing.toUtf8());
    if (!out.isEmpty()) {
        if (const int status = saveOutput(s, out, force); status != ExitOk) return status;
    }
    // A failed save wins over a failed print, and a failed print wins over the calculation's
    // result. ExitIncomplete comes from the Ok flag of sec[0] of strang[0].
    if (printed != ExitOk) return printed;
    return s.project.strang[0].sec[0].Ok ? ExitOk : ExitIncomplete;
}
