#pragma once
// The controls the windows are made of, with the habits of the program's forms: boxes
// that select part of their text on entry and may turn cyan while they have the focus,
// and lists that report when the user leaves them.

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

inline const QColor kWhite(255, 255, 255);
inline const QColor kCyan(0, 255, 255);
inline const QColor kLockedGrey(224, 224, 224);

class Box : public QLineEdit {
    Q_OBJECT
  public:
    Box(QWidget* parent, const QString& objectName);

    bool cyanOnFocus = false;
    int selectOnEntry = -1; // characters selected on entry; -1 keeps Qt's habit

    // The background colour the box shows when it has no focus.
    void setShade(const QColor& colour);
    QColor shade() const { return shade_; }
    // Locked: the user cannot change the text (it can still be read and selected).
    void setLocked(bool locked) { setReadOnly(locked); }
    bool locked() const { return isReadOnly(); }

  Q_SIGNALS:
    void entered();
    void left();

  protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    void paintShade(const QColor& colour);
    QColor shade_ = kWhite;
    bool focusedBefore_ = false;
};

class ChoiceList : public QComboBox {
    Q_OBJECT
  public:
    ChoiceList(QWidget* parent, const QString& objectName);

  Q_SIGNALS:
    void left();

  protected:
    void focusOutEvent(QFocusEvent* e) override;
};

// A label at a fixed place in a form.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, int x, int y,
                  int w, int h);
// The white help line at the bottom of a form.
QLabel* makeHelpLine(QWidget* parent, const QString& text, int x, int y, int w, int h = 17);
