#include "controls.h"

#include <QFocusEvent>

Box::Box(QWidget* parent, const QString& objectName) : QLineEdit(parent) {
    setObjectName(objectName);
    paintShade(shade_);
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

void Box::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    const auto r = e->reason();
    if (r == Qt::PopupFocusReason) return;
    if (cyanOnFocus) paintShade(kCyan);
    // Coming back from another window is no new entry: the selection stays as it was.
    // The first focus of a new window is one.
    const bool entry = r != Qt::ActiveWindowFocusReason || !focusedBefore_;
    focusedBefore_ = true;
    if (entry && selectOnEntry >= 0) setSelection(0, std::min<int>(selectOnEntry, text().size()));
    Q_EMIT entered();
}

void Box::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    const auto r = e->reason();
    if (r == Qt::PopupFocusReason) return;
    // Another window taking over keeps the colour but still runs the change check, so an
    // edit is never missed when the user goes to another window without leaving the box.
    if (r != Qt::ActiveWindowFocusReason) paintShade(shade_);
    Q_EMIT left();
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

QLabel* makeHelpLine(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    QLabel* l = makeLabel(parent, QStringLiteral("lblHlz"), text, x, y, w, h);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kWhite);
    l->setPalette(p);
    return l;
}
