/*
 * Builds the title and file filter for the open dialog of each file kind and hands them to
 * Dialogs::openFile, whose result is returned as is. Also joins a folder with a file pattern.
 */
#include "filedialog.h"

#include "dialogs.h"
#include "model/session.h"

std::optional<QString> FileDialog(const Session& s, Dialogs& dialogs, QWidget* parent,
                                  FileKind kind, const QString& proposed, int slot) {
    // Every title starts with the program title and six blanks.
    const QString head = s.Ptitel + QStringLiteral("      ");
    QString title, filter;
    switch (kind) {
    case FileKind::Project:
        title = head + QStringLiteral("Oeffnen Kalvex");
        filter = QStringLiteral("Kalvex-Dateien  *.kx|*.kx");
        break;
    case FileKind::FloorHeating:
        title = head + QStringLiteral("Oeffnen FBH");
        filter = QStringLiteral("Dateien  *.df|*.df");
        break;
    case FileKind::Valve:
        title = head + QStringLiteral("Oeffnen Stellorgan ") + QString::number(slot);
        filter = QStringLiteral("V-Dateien  V*.txt|V*.txt");
        break;
    }
    return dialogs.openFile(parent, FileRequest::make(title, proposed, filter));
}

QString folderPattern(const Session& s, const QString& folder, const QString& pattern) {
    if (folder.isEmpty()) return s.programFile(pattern);
    // Either separator counts as a folder end, so "/data/" gets no second one, while "/data"
    // becomes "/data/" plus the pattern.
    if (folder.endsWith(u'\\') || folder.endsWith(u'/')) return folder + pattern;
    return folder + u'/' + pattern;
}
