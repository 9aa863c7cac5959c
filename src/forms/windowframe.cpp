/*
 * A child object of a window that filters events of the window and of every widget inside it.
 * watch() installs the filter recursively, and ChildAdded extends it to widgets added later.
 * Through the filter it maps Escape to the hidden cancel button and F1 to the window's help file,
 * and it holds back closing while a modal dialog of the window is open. It calls onActivate when
 * the window is activated, unless windows_ reports returningFromModal for it. remember and restore
 * keep position and optionally size in the session, keyed by the window's object name.
 */
#include "windowframe.h"

#include "model/session.h"
#include "windows.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

WindowFrame::WindowFrame(QWidget* window, Windows& windows, const QString& helpFile)
    : QObject(window), window_(window), windows_(windows), helpFile_(helpFile) {
    watch(window_);
}

void WindowFrame::watch(QObject* o) {
    // Non-widget objects, and anything below them, get no filter.
    if (!o->isWidgetType()) return;
    o->installEventFilter(this);
    for (QObject* child : o->children()) watch(child);
}

QPushButton* WindowFrame::addCancelButton(const QString& objectName, const QString& caption) {
    cancel_ = new QPushButton(caption, window_);
    cancel_->setObjectName(objectName);
    cancel_->setFocusPolicy(Qt::NoFocus);
    // The button lies far off-screen and takes no focus, so it is never seen or tabbed to, yet
    // Escape can click it.
    cancel_->setGeometry(-2000, -2000, 60, 24);
    connect(cancel_, &QPushButton::clicked, window_, &QWidget::close);
    return cancel_;
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // onKey runs first; a true result consumes the key before the Escape and F1 handling.
        if (onKey && onKey(key)) return true;
        if (key->key() == Qt::Key_Escape && cancel_) {
            cancel_->click();
            return true;
        }
        if (key->key() == Qt::Key_F1 && !helpFile_.isEmpty()) {
            windows_.showHelp(helpFile_);
            return true;
        }
        break;
    }
    case QEvent::Close:
        // Closing would delete the window under its own dialog, whose caller carries on
        // with the window afterwards: it stays open until the dialog has closed.
        if (watched == window_ && hasOpenDialog()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::WindowActivate:
        if (watched == window_ && onActivate && !windows_.returningFromModal(window_)) onActivate();
        break;
    default:
        break;
    }
    return false;
}

bool WindowFrame::hasOpenDialog() const {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A dialog counts when it is visible, modal and parented somewhere inside this window.
        if (w != window_ && w->isVisible() && w->isModal() && w->parentWidget() &&
            w->parentWidget()->window() == window_)
            return true;
    }
    return false;
}

void WindowFrame::remember(bool withSize) const {
    // Without the size, an empty size is stored, which restore() then ignores.
    QRect r(window_->pos(), withSize ? window_->size() : QSize());
    windows_.s.positions.insert(window_->objectName(), r);
}

void WindowFrame::restore(bool withSize) const {
    const auto it = windows_.s.positions.constFind(window_->objectName());
    if (it == windows_.s.positions.constEnd()) return;
    if (withSize && it->width() > 0 && it->height() > 0) window_->resize(it->size());
    // A stored (0,0) position counts as none, and the window stays where it is.
    if (it->topLeft() != QPoint(0, 0)) window_->move(it->topLeft());
}
