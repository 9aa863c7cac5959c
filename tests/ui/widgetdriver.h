#pragma once
// Shared by the window tests: finding a window's controls by name and working them as the
// user does (typing, clicking, choosing a line, answering a modal window).

#include "ui/controls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// A named control of the window; a missing one is named in the test's output.
template <class T>
T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}
template <class T>
T* child(QWidget* w, const char* name) {
    return child<T>(w, QString::fromLatin1(name));
}

inline Box* box(QWidget* w, const QString& name) {
    return child<Box>(w, name);
}
inline Box* box(QWidget* w, const char* name) {
    return child<Box>(w, name);
}
inline QPushButton* button(QWidget* w, const QString& name) {
    return child<QPushButton>(w, name);
}
inline QPushButton* button(QWidget* w, const char* name) {
    return child<QPushButton>(w, name);
}

// The text of a label, or a text naming the missing label so that a comparison shows it.
inline QString labelText(QWidget* w, const QString& name) {
    QLabel* l = w->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<kein %1>").arg(name);
}
inline QString labelText(QWidget* w, const char* name) {
    return labelText(w, QString::fromLatin1(name));
}

inline void click(QWidget* w, const char* name) {
    if (QPushButton* b = button(w, name)) b->click();
}

inline void trigger(QWidget* w, const char* action) {
    QAction* a = w->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    a->trigger();
}

// Gives the window the focus the way the user's click would.
inline bool activate(QWidget* w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Moves the focus to `to`, as the Tab key or a click would; the old control sees it leave.
inline void focusTo(QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// Replaces the box's text by typing, without moving the focus: no box is left on the way.
inline void replaceText(QLineEdit* b, const QString& typed) {
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Delete);
    QTest::keyClicks(b, typed);
}

// Types into a box the way the user does: the box is entered, its text replaced.
inline void typeInto(QLineEdit* b, const QString& typed) {
    focusTo(b);
    replaceText(b, typed);
}

// Runs `act` on the modal window as soon as it shows.
inline void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(m);
        }
    });
    timer->start();
}

// The lines of a list as shown.
inline QStringList lines(QListWidget* l) {
    QStringList out;
    for (int r = 0; r < l->count(); ++r) out << l->item(r)->text();
    return out;
}

// Selects line n, counted from 1.
inline void select(QListWidget* l, int n) {
    l->setCurrentRow(n - 1);
}

// Double-clicks line n, counted from 1.
inline void doubleClick(QListWidget* l, int n) {
    const QPoint at = l->visualItemRect(l->item(n - 1)).center();
    // The view takes a double click only on the line the first click pressed.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
}
