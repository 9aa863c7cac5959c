#pragma once
// The controls the windows are made of, with the habits of the program's forms: boxes
// that select their text on entry, may turn cyan while they have the focus and take only
// characters the program's files can store, and lists that report when the user leaves
// them.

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
    // The whole text is selected when the user enters the box, so that a new value
    // typed in replaces it entirely; false keeps Qt's habit.
    bool selectOnEntry = false;

    // The background colour the box shows when it has no focus.
    void setShade(const QColor& colour);
    QColor shade() const { return shade_; }
    // Locked: the user cannot change the text (it can still be read and selected).
    void setLocked(bool locked) { setReadOnly(locked); }
    bool locked() const { return isReadOnly(); }
    // A number box takes only what typing can make a number; `negative` allows a minus
    // sign, for the quantities that may be negative. Left holding text that is still no
    // number, the box puts back the text it had when the user entered it and says so
    // (`refused`) before it reports leaving.
    void setNumeric(bool integer, bool negative);
    bool numeric() const { return numeric_; }
    // An edit the user has made and the box has not yet reported by leaving.
    bool editPending() const { return edited_; }
    // A value put into the box for the user (a choice list's) counts as the user's edit.
    void markEdited();
    // Reports an edit pending in the box that has the focus of its window as if the user
    // had left it, so that another window calculates with it; the box reports it only once.
    void commit();

    // Why the box last received the focus: Qt::ActiveWindowFocusReason when its window came
    // back from another window or from a dialog, with the focus still in the box.
    Qt::FocusReason entryReason() const { return entryReason_; }

  Q_SIGNALS:
    void entered();
    // The box lost the focus, also to another window (its change check must run then).
    // Leaving for another window is reported before that window becomes active, so what
    // the other window shows already knows of the edit.
    void left();
    // The focus went to another control of the same window.
    void leftForControl();
    // The box was left holding `text`, which is no number; the text before it is back.
    void refused(const QString& text);

  protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void paintShade(const QColor& colour);
    void reportLeaving();
    QColor shade_ = kWhite;
    bool focusedBefore_ = false;
    bool reported_ = false; // leaving was reported before the focus went
    bool edited_ = false;
    bool numeric_ = false;
    QString entryText_;
    Qt::FocusReason entryReason_ = Qt::OtherFocusReason;
    bool selectAfterClick_ = false; // entered by a click, whose press would place the cursor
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
// Gives a label a white background.
void paintWhite(QLabel* label);
// The white help line at the bottom of a form.
QLabel* makeHelpLine(QWidget* parent, const QString& text, int x, int y, int w, int h = 17);
