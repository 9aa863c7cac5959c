/*
 * Builds the open dialog's title and filter from s.DlgKind and keeps the chosen file in
 * s.OpenPath. FolderPattern joins a folder and a file pattern, falling back to the program folder.
 */
#include "filedialog.h"

#include "dialogs.h"
#include "model/session.h"

bool FileDialog(Session& s, Dialogs& dialogs, QWidget* parent) {
    const QString head = s.Ptitel + QStringLiteral("      ");
    QString title, filter;
    if (s.DlgKind == 1) {
        title = head + QStringLiteral("Oeffnen Kalvex");
        filter = QStringLiteral("Kalvex-Dateien  *.kx|*.kx");
    } else if (s.DlgKind == 3) {
        title = head + QStringLiteral("Oeffnen FBH");
        filter = QStringLiteral("Dateien  *.df|*.df");
    } else {
        // Every kind other than 1 and 3 is taken as a valve slot: DlgKind 11 gives "Stellorgan 1".
        title = head + QStringLiteral("Oeffnen Stellorgan ") + QString::number(s.DlgKind - 10);
        filter = QStringLiteral("V-Dateien  V*.txt|V*.txt");
    }
    const auto chosen = dialogs.openFile(parent, FileRequest::make(title, s.OpenPath, filter));
    if (!chosen) {
        s.Pick = kCancelled;
        return false;
    }
    s.OpenPath = *chosen;
    return true;
}

QString FolderPattern(const Session& s, const QString& folder, const QString& pattern) {
    if (folder.isEmpty()) return s.programFile(pattern);
    // Both separators are accepted, so a folder typed with backslashes gets no extra "/".
    if (folder.endsWith(u'\\') || folder.endsWith(u'/')) return folder + pattern;
    return folder + u'/' + pattern;
}
