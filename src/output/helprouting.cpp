#include "helprouting.h"

#include "model/session.h"
#include "ui/dialogs.h"
#include "ui/windownames.h"

namespace {

// F1 of a window: its help file in the text help window.
void showHelp(Windows& windows, const QString& fileName) {
    Session& s = windows.s;
    const QString path = s.programFile(fileName);
    if (s.HlpFile != path) windows.close(windowName::frmHlp); // it loads the file it opens on
    s.HlpFile = path;
    windows.open(windowName::frmHlp);
}

// "&Handbuch...": any help file, text or picture.
void openManual(Windows& windows, QWidget* parent) {
    Session& s = windows.s;
    const auto chosen = windows.dialogs.openFile(
        parent, FileRequest::make(s.Ptitel + QStringLiteral("      Handbuch"),
                                  s.programFile(QStringLiteral("?_*.??p")),
                                  QStringLiteral("Hilfe-Dateien  *.hlp,  *.bmp|?_*.??p")));
    if (!chosen) return;
    const QString ext = chosen->right(3).toUpper();
    if (*chosen != s.HlpFile) {
        if (ext == u"HLP") windows.close(windowName::frmHlp);
        if (ext == u"BMP") windows.close(windowName::frmBmp);
    }
    s.HlpFile = *chosen;
    windows.open(ext == u"BMP" ? windowName::frmBmp : windowName::frmHlp);
}

} // namespace

Windows::HelpRouting helpRouting() {
    return {showHelp, openManual};
}
