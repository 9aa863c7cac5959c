/*
 * Redraws a window on every change notice from the session's history except saves.
 */
#include "followchanges.h"

#include "model/changehistory.h"
#include "model/session.h"

void followChanges(Session& s, QObject* window, std::function<void()> show) {
    QObject::connect(&s.history, &ChangeHistory::changed, window,
                     [&s, show = std::move(show)](const ChangeNotice& n) {
                         if (n.kind == ChangeNotice::Kind::Saved) return;
                         // Cleared only while show runs, then restored, so the run that show makes
                         // is not counted as the section editor's.
                         const bool editorActive = s.sectionEditorActive;
                         s.sectionEditorActive = false;
                         show();
                         s.sectionEditorActive = editorActive;
                     });
}
