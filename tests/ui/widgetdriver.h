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
#include <type_traits>

// Where a helper was called from: the test's own line. (std::source_location is out of
// reach of clang 14 with this standard library; its builtins are not.)
struct CallSite {
    const char* file;
    int line;
    static constexpr CallSite here(const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE()) {
        return {file, line};
    }
};

// A control the test names but the window lacks fails the test, naming the control and the
// test's line. The helper then hands out a hidden stand-in, so that the test runs on to its
// next check instead of crashing on a null pointer.
inline void failMissing(const char* type, const QString& name, CallSite at) {
    QTest::qFail(qPrintable(QStringLiteral("no control %1 (%2)").arg(name, QLatin1String(type))),
                 at.file, at.line);
}

template <class T> T* child(QWidget* w, const QString& name, CallSite at = CallSite::here()) {
    if (T* c = w->findChild<T*>(name)) return c;
    failMissing(T::staticMetaObject.className(), name, at);
    T* standIn;
    if constexpr (std::is_constructible_v<T, QWidget*, QString>)
        standIn = new T(w, QString()); // a box takes its name at construction
    else
        standIn = new T(w);
    standIn->setObjectName(QStringLiteral("missing ") + name);
    if constexpr (std::is_base_of_v<QWidget, T>) standIn->hide();
    return standIn;
}
template <class T> T* child(QWidget* w, const char* name, CallSite at = CallSite::here()) {
    return child<T>(w, QString::fromLatin1(name), at);
}

inline Box* box(QWidget* w, const QString& name, CallSite at = CallSite::here()) {
    return child<Box>(w, name, at);
}
inline Box* box(QWidget* w, const char* name, CallSite at = CallSite::here()) {
    return child<Box>(w, name, at);
}
inline QPushButton* button(QWidget* w, const QString& name, CallSite at = CallSite::here()) {
    return child<QPushButton>(w, name, at);
}
inline QPushButton* button(QWidget* w, const char* name, CallSite at = CallSite::here()) {
    return child<QPushButton>(w, name, at);
}

// Whether the window has the control; for a test that expects it not to be there.
template <class T> bool has(QWidget* w, const QString& name) {
    return w->findChild<T*>(name) != nullptr;
}

inline QString labelText(QWidget* w, const QString& name, CallSite at = CallSite::here()) {
    return child<QLabel>(w, name, at)->text();
}
inline QString labelText(QWidget* w, const char* name, CallSite at = CallSite::here()) {
    return labelText(w, QString::fromLatin1(name), at);
}

inline void click(QWidget* w, const char* name, CallSite at = CallSite::here()) {
    button(w, name, at)->click();
}

inline void trigger(QWidget* w, const char* action, CallSite at = CallSite::here()) {
    child<QAction>(w, action, at)->trigger();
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
