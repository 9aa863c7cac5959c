#pragma once
// The program's windows: which are open, how each is opened by name, the order in which
// the main window closes them, and where F1 and the manual lead. One object for the
// program run, handed by reference to every window together with the session and the
// dialogs. It knows no window itself: the program defines them.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class Dialogs;
class QWindow;
class Session;

class Windows : public QObject {
    Q_OBJECT
  public:
    // Sets the program's look for the application (look.h) before any window exists.
    Windows(Session& s, Dialogs& dialogs);

    Session& s;
    Dialogs& dialogs;

    using Factory = std::function<QWidget*(Windows&)>;
    // How the window `name` is made. Windows close themselves for good (deleted on close),
    // so every opening makes a new one.
    void define(const QString& name, Factory factory);
    bool defined(const QString& name) const { return factories_.contains(name); }
    // Every name the program has defined a window for.
    QStringList definedNames() const { return factories_.keys(); }

    // Shows the window; one that is open already only comes to the front. Null when no
    // window of that name is defined (yet).
    QWidget* open(const QString& name);
    // A window the program makes itself (the main window): found by name like the others,
    // but neither made nor closed by the registry.
    void adopt(const QString& name, QWidget* window) { open_.insert(name, window); }
    template <class W> W* openAs(const QString& name) { return qobject_cast<W*>(open(name)); }
    // Shows the window (a dialog) modally over `parent` and returns once it has closed;
    // the caller reads what it left in the session. Nothing happens when no such dialog
    // is defined.
    void openModal(const QString& name, QWidget* parent);
    // The open window of that name, or null.
    QWidget* find(const QString& name) const;
    template <class W> W* findAs(const QString& name) const { return qobject_cast<W*>(find(name)); }
    void close(const QString& name);

    // Where a message leads: the strang editor on `strang`, as a double click on its line
    // in the overview opens it; with a `section` (1 and above) also the section editor on
    // that section, the strang editor as the level below it. Windows already open show the
    // place at once, not at their next activation.
    void openStrang(int strang);
    void openSection(int strang, int section);

    // The windows the main window closes, in their order; each runs its own closing step.
    void setClosingOrder(const QStringList& names) { closingOrder_ = names; }
    void closeOthers();

    // Where help leads: F1 of a window shows its help file (a name in the program folder);
    // the manual lets the user choose any help file.
    struct HelpRouting {
        std::function<void(Windows&, const QString& fileName)> show;
        std::function<void(Windows&, QWidget* parent)> manual;
    };
    void setHelpRouting(HelpRouting routing) { help_ = std::move(routing); }
    void showHelp(const QString& fileName);
    void openManual(QWidget* parent);

    // Every window but `except` reports the edit pending in its focused box, as if the user
    // had left the box: the windows store and check what was typed before another window
    // calculates or reads the project, whatever order the window system reports the
    // change of window in.
    void commitEdits(const QWidget* except = nullptr) const;

    // Undo and redo of the project's history, from whichever window: what is typed in the
    // focused box and not yet left counts first, as if the user had left the box.
    void undo();
    void redo();

    // True when `window` becomes active again because a modal dialog that it opened has
    // just closed: that is no activation, the code that opened the dialog carries on.
    bool returningFromModal(QWidget* window) const;

  private:
    void focusWindowChanged(QWindow* w);
    // Opens the window, or brings it to the front, and runs its activation steps now.
    void openActivated(const QString& name);

    QMap<QString, Factory> factories_;
    QMap<QString, QPointer<QWidget>> open_;
    QStringList closingOrder_;
    HelpRouting help_;

    // The last two windows that had the focus, and whether each was a modal dialog on
    // top of another window.
    struct FocusStep {
        QPointer<QWindow> window;
        QPointer<QWindow> modalParent;
    };
    FocusStep current_, previous_;
};
