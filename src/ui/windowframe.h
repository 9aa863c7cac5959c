#pragma once
// What every window of the program does alike: its name and font, its caption, the
// controls it is made of, its hidden cancel button, the keys it sees before its controls
// (Esc clicks the cancel button, F1 shows its help file), its activation steps when the
// user comes to it from another window, and its remembered place and size. A window
// makes one frame first and then only its own controls and behaviour.

#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>

class Box;
class ChoiceList;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;
class Session;
class Windows;

class WindowFrame : public QObject {
    Q_OBJECT
  public:
    // name: the window's object name, under which it is opened and remembered.
    // helpFile: the file F1 shows, a name in the program folder; empty for no F1 help.
    WindowFrame(QWidget* window, Windows& windows, const QString& name,
                const QString& helpFile = {});

    Windows& windows() const { return windows_; }
    Session& session() const;

    // The caption: the program title, then each part, six blanks before each. While the
    // project has unsaved changes a "*" follows, as desktop programs mark them.
    void setCaption(std::initializer_list<QString> parts);

    // The cancel button: placed out of sight, not in the tab order; Esc clicks it, and a
    // click closes the window.
    QPushButton* addCancelButton(const QString& objectName, const QString& caption);

    // Controls at fixed places (pixels at 96 dpi).
    Box* box(const QString& objectName, int x, int y, int w, int h = 20) const;
    ChoiceList* choiceList(const QString& objectName, int x, int y, int w, int h = 22) const;
    QLabel* label(const QString& objectName, const QString& text, int x, int y, int w,
                  int h = 17) const;
    // A label on white, as the result and message fields are.
    QLabel* whiteLabel(const QString& objectName, const QString& text, int x, int y, int w,
                       int h = 17) const;
    // The white help line at the bottom of a form ("lblHlz").
    QLabel* helpLine(const QString& text, int x, int y, int w, int h = 17) const;

    // The window's own keys, seen before the shared ones; true when handled.
    std::function<bool(QKeyEvent*)> onKey;
    // The user came to the window from another window of the program.
    std::function<void()> onActivate;
    // The activation steps, as when the user comes to the window: the other windows'
    // pending edits are stored first.
    void runActivation();

    // Remembered position (and size) for this program run, under the window's name. A
    // remembered width or height is taken only when it exceeds `minimum`.
    void remember(bool withSize) const;
    void restore(bool withSize, QSize minimum = QSize(0, 0)) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Strg+Z undoes, Strg+Y and Strg+Umschalt+Z redo.
    enum class HistoryKey { None, Undo, Redo };
    static HistoryKey historyKey(const QKeyEvent* key);
    // A box holding typing of its own not yet left undoes (redoes) that typing itself.
    static bool boxTakes(QObject* receiver, HistoryKey k);
    void showCaption();

    void watch(QObject* o);
    bool keyForWindow(QObject* receiver) const;
    bool hasOpenDialog() const;

    QWidget* window_;
    Windows& windows_;
    QString helpFile_;
    QPushButton* cancel_ = nullptr;
    QString caption_;
    bool captioned_ = false;
};

// The name of element `index` of a control array: "txtObj" 12 gives "txtObj12".
inline QString arrayName(const char* base, int index) {
    return QString::fromLatin1(base) + QString::number(index);
}
