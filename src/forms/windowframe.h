#pragma once
// What every window of the program does alike: it sees every key before its controls,
// Esc clicks its hidden cancel button, F1 shows its help file, and its activation steps
// run when the user comes to it from another window.

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QPushButton;
class QWidget;
class Windows;

class WindowFrame : public QObject {
    Q_OBJECT
  public:
    // helpFile: the file F1 shows, a name in the program folder; empty for no F1 help.
    WindowFrame(QWidget* window, Windows& windows, const QString& helpFile = {});

    // The cancel button: placed out of sight, not in the tab order; Esc clicks it, and a
    // click closes the window.
    QPushButton* addCancelButton(const QString& objectName, const QString& caption);

    // The window's own keys, seen before the shared ones; true when handled.
    std::function<bool(QKeyEvent*)> onKey;
    // The user came to the window from another window of the program.
    std::function<void()> onActivate;

    // Remembered position (and size) for this program run, under the window's name.
    void remember(bool withSize) const;
    void restore(bool withSize) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(QObject* o);
    bool hasOpenDialog() const;

    QWidget* window_;
    Windows& windows_;
    QString helpFile_;
    QPushButton* cancel_ = nullptr;
};

// The name of element `index` of a control array: "txtObj" 12 gives "txtObj12".
inline QString arrayName(const char* base, int index) {
    return QString::fromLatin1(base) + QString::number(index);
}
