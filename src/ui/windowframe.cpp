#include "windowframe.h"

#include "controls.h"
#include "fonts.h"
#include "model/session.h"
#include "wholetext.h"
#include "windows.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

WindowFrame::WindowFrame(QWidget* window, Windows& windows, const QString& name,
                         const QString& helpFile)
    : QObject(window), window_(window), windows_(windows), helpFile_(helpFile) {
    window_->setObjectName(name);
    window_->setFont(calibri());
    watch(window_);
    connect(&windows_.s.history, &ChangeHistory::changed, this, [this] { showCaption(); });
}

Session& WindowFrame::session() const {
    return windows_.s;
}

void WindowFrame::setCaption(std::initializer_list<QString> parts) {
    QString caption = windows_.s.Ptitel;
    for (const QString& part : parts) caption += QStringLiteral("      ") + part;
    caption_ = caption;
    captioned_ = true;
    showCaption();
}

void WindowFrame::showCaption() {
    if (!captioned_) return;
    const bool changed = windows_.s.Changed;
    window_->setWindowTitle(changed ? caption_ + u'*' : caption_);
}

WindowFrame::HistoryKey WindowFrame::historyKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers m = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                        Qt::AltModifier | Qt::MetaModifier);
    if (key->key() == Qt::Key_Z && m == Qt::ControlModifier) return HistoryKey::Undo;
    if (key->key() == Qt::Key_Z && m == (Qt::ControlModifier | Qt::ShiftModifier))
        return HistoryKey::Redo;
    if (key->key() == Qt::Key_Y && m == Qt::ControlModifier) return HistoryKey::Redo;
    return HistoryKey::None;
}

bool WindowFrame::boxTakes(QObject* receiver, HistoryKey k) {
    auto* edit = qobject_cast<QLineEdit*>(receiver);
    if (!edit || edit->isReadOnly()) return false;
    // A box's own history is what was typed since it was entered: a value the window
    // put into it is no typing of the user's.
    if (auto* box = qobject_cast<Box*>(edit); box && !box->editPending()) return false;
    return k == HistoryKey::Undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
}

void WindowFrame::watch(QObject* o) {
    if (!o->isWidgetType()) return;
    o->installEventFilter(this);
    for (QObject* child : o->children()) watch(child);
}

QPushButton* WindowFrame::addCancelButton(const QString& objectName, const QString& caption) {
    cancel_ = new QPushButton(caption, window_);
    cancel_->setObjectName(objectName);
    cancel_->setFocusPolicy(Qt::NoFocus);
    cancel_->setGeometry(-2000, -2000, 60, 24);
    connect(cancel_, &QPushButton::clicked, window_, &QWidget::close);
    return cancel_;
}

Box* WindowFrame::box(const QString& objectName, int x, int y, int w, int h) const {
    Box* b = new Box(window_, objectName);
    b->setGeometry(x, y, w, h);
    return b;
}

ChoiceList* WindowFrame::choiceList(const QString& objectName, int x, int y, int w, int h) const {
    auto* c = new ChoiceList(window_, objectName);
    c->setGeometry(x, y, w, h);
    return c;
}

QLabel* WindowFrame::label(const QString& objectName, const QString& text, int x, int y, int w,
                           int h) const {
    return makeLabel(window_, objectName, text, x, y, w, h);
}

QLabel* WindowFrame::whiteLabel(const QString& objectName, const QString& text, int x, int y, int w,
                                int h) const {
    QLabel* l = makeLabel(window_, objectName, text, x, y, w, h);
    paintWhite(l);
    return l;
}

QLabel* WindowFrame::helpLine(const QString& text, int x, int y, int w, int h) const {
    return makeHelpLine(window_, text, x, y, w, h);
}

bool WindowFrame::keyForWindow(QObject* receiver) const {
    // An open menu, drop-down list or dialog gets its keys first: they are windows of
    // their own. The window's keys act only on keys that would reach the window itself.
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w || w->window() != window_) return false;
    if (QApplication::activePopupWidget()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == window_;
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::ShortcutOverride: {
        // A line edit claims Strg+Z and Strg+Y for itself even with nothing of its own to
        // undo; then the keys belong to the project's history.
        const HistoryKey k = historyKey(static_cast<QKeyEvent*>(event));
        if (k != HistoryKey::None && keyForWindow(watched) && !boxTakes(watched, k)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        if (!keyForWindow(watched)) break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (const HistoryKey k = historyKey(key); k != HistoryKey::None && !boxTakes(watched, k)) {
            if (k == HistoryKey::Undo)
                windows_.undo();
            else
                windows_.redo();
            return true;
        }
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
    case QEvent::Show:
        // Texts whole at the desktop's scale and fonts, before the window is seen.
        if (watched == window_) showTextsWhole(window_);
        break;
    case QEvent::WindowActivate:
        // A window without activation steps asks nothing of the registry: a window a test
        // left behind may outlive it.
        if (watched == window_ && onActivate && !windows_.returningFromModal(window_))
            runActivation();
        break;
    default:
        break;
    }
    return false;
}

void WindowFrame::runActivation() {
    if (!onActivate) return;
    windows_.commitEdits(window_);
    onActivate();
    showTextsWhole(window_); // the activation may have shown longer texts
}

bool WindowFrame::hasOpenDialog() const {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window_ && w->isVisible() && w->isModal() && w->parentWidget() &&
            w->parentWidget()->window() == window_)
            return true;
    }
    return false;
}

void WindowFrame::remember(bool withSize) const {
    QRect r(window_->pos(), withSize ? window_->size() : QSize());
    windows_.s.positions.insert(window_->objectName(), r);
}

void WindowFrame::restore(bool withSize, QSize minimum) const {
    const auto it = windows_.s.positions.constFind(window_->objectName());
    if (it == windows_.s.positions.constEnd()) return;
    if (withSize) {
        QSize size = window_->size();
        if (it->width() > minimum.width()) size.setWidth(it->width());
        if (it->height() > minimum.height()) size.setHeight(it->height());
        window_->resize(size);
    }
    if (it->topLeft() != QPoint(0, 0)) window_->move(it->topLeft());
}
