#include "windows.h"

#include "controls.h"
#include "dialogs.h"
#include "look.h"
#include "model/project.h"
#include "model/session.h"
#include "windowframe.h"
#include "windownames.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWindow>

Windows::Windows(Session& session, Dialogs& d) : s(session), dialogs(d) {
    // Before the first window: every window and dialog draws in the program's own light
    // look, whatever the desktop's theme.
    useDesignedLook();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Windows::focusWindowChanged);
}

void Windows::define(const QString& name, Factory factory) {
    factories_.insert(name, std::move(factory));
}

QWidget* Windows::find(const QString& name) const {
    QWidget* w = open_.value(name);
    return w && w->isVisible() ? w : nullptr;
}

QWidget* Windows::open(const QString& name) {
    if (QWidget* w = find(name)) {
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
        return w;
    }
    const auto f = factories_.constFind(name);
    if (f == factories_.constEnd()) return nullptr;
    QWidget* w = (*f)(*this);
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    open_.insert(name, w);
    w->show();
    w->activateWindow();
    return w;
}

void Windows::openModal(const QString& name, QWidget* parent) {
    const auto f = factories_.constFind(name);
    if (f == factories_.constEnd()) return;
    QWidget* w = (*f)(*this);
    auto* dialog = qobject_cast<QDialog*>(w);
    if (!dialog) {
        delete w;
        return;
    }
    // Over its caller: the caller's return to the front is then no activation.
    dialog->setParent(parent, dialog->windowFlags());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    open_.insert(name, dialog);
    dialog->exec();
}

void Windows::close(const QString& name) {
    if (QWidget* w = find(name)) w->close();
}

void Windows::openActivated(const QString& name) {
    QWidget* w = open(name);
    if (!w) return;
    // The window system need not report the activation of a window that another one
    // covers at once (the strang editor under the section editor), nor that of the window
    // already in front.
    if (auto* frame = w->findChild<WindowFrame*>(QString(), Qt::FindDirectChildrenOnly))
        frame->runActivation();
}

void Windows::openStrang(int strang) {
    if (strang < 1 || strang > kStrangs) return;
    s.Sb = static_cast<qint16>(strang);
    openActivated(windowName::frmStrang);
}

void Windows::openSection(int strang, int section) {
    if (section < 1 || section > kSections) return openStrang(strang);
    if (strang < 1 || strang > kStrangs) return;
    openStrang(strang);
    s.NbPick = static_cast<qint16>(section);
    openActivated(windowName::frmTeilstr);
}

void Windows::closeOthers() {
    for (const QString& name : closingOrder_) close(name);
}

void Windows::commitEdits(const QWidget* except) const {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == except || !w->isVisible()) continue;
        if (auto* b = qobject_cast<Box*>(w->focusWidget())) b->commit();
    }
}

void Windows::undo() {
    commitEdits();
    s.history.undo();
}

void Windows::redo() {
    commitEdits();
    s.history.redo();
}

void Windows::showHelp(const QString& fileName) {
    if (help_.show) help_.show(*this, fileName);
}

void Windows::openManual(QWidget* parent) {
    if (help_.manual) help_.manual(*this, parent);
}

void Windows::focusWindowChanged(QWindow* w) {
    // A closing dialog often hands the focus to nobody first; and while the user is in
    // another application nothing in the program changes, so such gaps do not count.
    if (!w) return;
    previous_ = current_;
    current_.window = w;
    current_.modalParent = w && w->modality() != Qt::NonModal ? w->transientParent() : nullptr;
}

bool Windows::returningFromModal(QWidget* window) const {
    QWindow* mine = window->windowHandle();
    if (!mine) return false;
    // The focus change may be reported before or after the window's activation event.
    const FocusStep& before = current_.window == mine ? previous_ : current_;
    return before.modalParent && before.modalParent == mine;
}
