#include "controls.h"

#include "files/cp1252.h"
#include "screentext.h"

#include <QFocusEvent>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

namespace {

// Every file of the program is Windows-1252: a character without a code there would be
// saved as "?", so the box does not take it and the screen shows what will be saved.
class Cp1252Validator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar c : input)
            if (!isCp1252(c)) return Invalid;
        return Acceptable;
    }
    void fixup(QString& input) const override {
        input.removeIf([](QChar c) { return !isCp1252(c); });
    }
};

// A number box refuses each keystroke after which no further typing could give a number.
class NumberValidator : public QValidator {
  public:
    NumberValidator(QObject* parent, bool integer, bool negative)
        : QValidator(parent), integer_(integer), negative_(negative) {}
    State validate(QString& input, int&) const override {
        switch (classifyNumber(input, integer_, negative_)) {
        case NumberText::Number:
            return Acceptable;
        case NumberText::Incomplete:
            return Intermediate;
        case NumberText::Invalid:
            break;
        }
        return Invalid;
    }

  private:
    bool integer_;
    bool negative_;
};

} // namespace

Box::Box(QWidget* parent, const QString& objectName) : QLineEdit(parent) {
    setObjectName(objectName);
    setValidator(new Cp1252Validator(this));
    paintShade(shade_);
    connect(this, &QLineEdit::textEdited, this, [this] { markEdited(); });
    // A value shown for reading starts at its beginning: a long number cut at its start
    // ("00040355" for "0,00040355") would be read wrong by a factor.
    // Typing (which marks the box modified until the next setText) keeps its cursor.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!hasFocus() && !isModified()) setCursorPosition(0);
    });
}

void Box::setNumeric(bool integer, bool negative) {
    numeric_ = true;
    delete validator();
    setValidator(new NumberValidator(this, integer, negative));
}

void Box::markEdited() {
    edited_ = true;
    reported_ = false;
}

void Box::commit() {
    if (!edited_ || window()->focusWidget() != this) return;
    reportLeaving();
    reported_ = true;
}

void Box::reportLeaving() {
    edited_ = false;
    if (numeric_ && !text().trimmed().isEmpty() &&
        classifyNumber(text(), false, true) != NumberText::Number) {
        const QString typed = text();
        setText(entryText_); // stores the value it had again
        // Said at the box itself, in every form; a form may say it in its lines as well. Once
        // the focus has gone on: its arrival would close the note at once.
        const QString note =
            QStringLiteral("\"%1\" ist keine Zahl, der Wert davor gilt").arg(typed);
        QTimer::singleShot(0, this, [this, note] {
            QToolTip::showText(mapToGlobal(QPoint(0, height())), note, this);
        });
        Q_EMIT refused(typed);
    }
    entryText_ = text(); // the text that counts now
    Q_EMIT left();
}

void Box::setShade(const QColor& colour) {
    shade_ = colour;
    if (!(cyanOnFocus && hasFocus())) paintShade(colour);
}

void Box::paintShade(const QColor& colour) {
    // A thin frame and no inner margin: the forms' boxes are one text line high.
    setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; border: 1px solid #8c8c8c; "
                                 "padding: 0px 1px; }")
                      .arg(colour.name()));
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

bool Box::event(QEvent* e) {
    // Qt activates the other window before the box sees its focus go: the leaving is
    // reported now, while the other window has not yet read the model.
    if (e->type() == QEvent::FocusAboutToChange && hasFocus() && !reported_ &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason) {
        reported_ = true;
        reportLeaving();
    }
    return QLineEdit::event(e);
}

void Box::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    const auto r = e->reason();
    if (r == Qt::PopupFocusReason) return;
    reported_ = false;
    if (cyanOnFocus) paintShade(kCyan);
    // Coming back from another window is no new entry: the selection stays as it was, and
    // an edit begun before still counts. The first focus of a new window is one.
    const bool entry = r != Qt::ActiveWindowFocusReason || !focusedBefore_;
    focusedBefore_ = true;
    if (entry) {
        edited_ = false;
        entryText_ = text();
    }
    entryReason_ = r;
    if (entry && selectOnEntry) {
        selectAll();
        selectAfterClick_ = r == Qt::MouseFocusReason;
    }
    Q_EMIT entered();
}

void Box::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    // The click that entered the box comes after the focus: it would put the cursor where
    // it hit and drop the selection, and a value typed then would mix with the old one.
    if (selectAfterClick_) selectAll();
    selectAfterClick_ = false;
}

void Box::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    selectAfterClick_ = false;
    const auto r = e->reason();
    if (r == Qt::PopupFocusReason) return;
    // Another window taking over keeps the colour but still runs the change check, so an
    // edit is never missed when the user goes to another window without leaving the box.
    if (r != Qt::ActiveWindowFocusReason) paintShade(shade_);
    const bool reported = reported_;
    reported_ = false;
    if (!reported) reportLeaving();
    if (r != Qt::ActiveWindowFocusReason) Q_EMIT leftForControl();
}

ChoiceList::ChoiceList(QWidget* parent, const QString& objectName) : QComboBox(parent) {
    setObjectName(objectName);
}

void ChoiceList::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason) Q_EMIT left();
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, int x, int y,
                  int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setGeometry(x, y, w, h);
    return l;
}

void paintWhite(QLabel* l) {
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kWhite);
    l->setPalette(p);
}

QLabel* makeHelpLine(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    QLabel* l = makeLabel(parent, QStringLiteral("lblHlz"), text, x, y, w, h);
    paintWhite(l);
    return l;
}
