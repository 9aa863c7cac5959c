/*
 * Widens controls whose one-line text would be clipped, and shrinks their font when widening is
 * not enough. showTextsWhole walks the visible children of a window that lie inside their parent
 * and calls fit on each. fit asks needWith for the pixels needed. That is the text width from
 * advanceOf plus the frame and margins from sideRoom, or 0 for controls that are not measured.
 * freeBeside caps any growth by checking the sibling controls at the same height, and growth goes
 * left for right-aligned labels.
 */
#include "wholetext.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

// A caption as drawn: an access key's "&" is not shown, "&&" shows one.
QString drawnCaption(QString text) {
    // Literal ampersands are parked as a placeholder so that the removal takes only access-key
    // marks: "Save && &Quit" becomes "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

bool isNumber(const QString& text) {
    bool ok = false;
    // The default locale is tried first, so "1,5" counts where the comma is the decimal sign, then
    // the C locale for "1.5".
    QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) text.trimmed().toDouble(&ok);
    return ok;
}

// Room a control keeps beside its text: frame and margins.
double sideRoom(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QMargins m = l->contentsMargins();
        // A negative indent means Qt chooses it, and it adds nothing here.
        return m.left() + m.right() + 2 * l->frameWidth() + 2 * l->margin() +
               std::max(0, l->indent());
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        const int frame =
            e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        const QMargins tm = e->textMargins();
        return 2 * frame + tm.left() + tm.right() + 4; // QLineEdit keeps 2 pixels either side
    }
    if (qobject_cast<const QPushButton*>(w)) return 4;
    // Check boxes and radio buttons also need their indicator's width plus the gap before the
    // text.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
               b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    return 0;
}

double advanceOf(const QWidget* w, const QFont& font) {
    const QFontMetricsF m(font);
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QString text = l->text();
        // Wrapped, pictured or rich text returns 0, which leaves the label untouched.
        if (text.trimmed().isEmpty() || l->wordWrap() || !l->pixmap().isNull() ||
            l->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
            return 0;
        double widest = 0;
        for (const QString& line : text.split(u'\n'))
            widest = std::max(widest, m.horizontalAdvance(l->buddy() ? drawnCaption(line) : line));
        return widest;
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        // Only numbers in a box showing plain text are measured.
        if (e->echoMode() != QLineEdit::Normal || !isNumber(e->text())) return 0;
        return m.horizontalAdvance(e->text());
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        // Other kinds of button, such as tool buttons, are left alone.
        if (!qobject_cast<const QPushButton*>(b) && !qobject_cast<const QCheckBox*>(b) &&
            !qobject_cast<const QRadioButton*>(b))
            return 0;
        const QString text = drawnCaption(b->text());
        return text.trimmed().isEmpty() ? 0 : m.horizontalAdvance(text);
    }
    return 0;
}

double needWith(const QWidget* w, const QFont& font) {
    const double a = advanceOf(w, font);
    // Side room is added only to measured text, so unmeasured controls stay at 0 and fit skips
    // them.
    return a > 0 ? a + sideRoom(w) : 0;
}

bool rightAligned(const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    return l && (l->alignment() & Qt::AlignRight);
}

// The free pixels beside w (right, or left for right-aligned text) up to the next control
// at its height or the edge of its parent.
int freeBeside(const QWidget* w, bool toLeft) {
    const QWidget* parent = w->parentWidget();
    const QRect g = w->geometry();
    constexpr int kGap = 2;
    // QRect::right() is the last pixel column, hence the -1. For example, parent width 300 and
    // right() 199 give 100 free pixels.
    int free = toLeft ? g.left() : parent->width() - 1 - g.right();
    for (const QObject* o : parent->children()) {
        const auto* s = qobject_cast<const QWidget*>(o);
        if (!s || s == w || s->isWindow() || !s->isVisibleTo(parent)) continue;
        const QRect r = s->geometry();
        if (r.bottom() < g.top() || r.top() > g.bottom()) continue;
        // A sibling on that side limits the room to the gap minus 2: own left 100 and sibling
        // right 80 give 17.
        if (toLeft && r.right() < g.left()) free = std::min(free, g.left() - r.right() - 1 - kGap);
        if (!toLeft && r.left() > g.right()) free = std::min(free, r.left() - g.right() - 1 - kGap);
    }
    return std::max(0, free);
}

void fit(QWidget* w) {
    const double need = needWith(w, w->font());
    if (need <= 0 || need <= w->width()) return;
    const bool toLeft = rightAligned(w);
    // The shortfall is rounded up but capped by the free room. For example, need 143.4 on width
    // 120 asks for 24 pixels; with 10 free, the control grows by 10.
    const int grow = std::min(int(std::ceil(need)) - w->width(), freeBeside(w, toLeft));
    if (grow > 0) {
        QRect g = w->geometry();
        if (toLeft)
            g.setLeft(g.left() - grow);
        else
            g.setRight(g.right() + grow);
        w->setGeometry(g);
    }
    // Still too narrow: a little smaller, down to four fifths of the size.
    QFont f = w->font();
    const double base = f.pointSizeF();
    // Quarter-point steps stop at 80%, so 10 pt goes at most to 8 pt. A font sized in pixels
    // reports pointSizeF -1, and base > 0 leaves it alone.
    while (base > 0 && needWith(w, f) > w->width() && f.pointSizeF() - 0.25 >= 0.8 * base)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    if (f != w->font()) w->setFont(f);
    // An unfocused box scrolls back to its start, so the number's first digits show.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->hasFocus()) e->setCursorPosition(0);
}

} // namespace

double textNeed(const QWidget* w) {
    return needWith(w, w->font());
}

void showTextsWhole(QWidget* window) {
    // findChildren is recursive, so controls in nested containers are fitted too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window)) continue;
        // Out of sight on purpose: a hidden cancel button.
        if (!w->geometry().intersects(w->parentWidget()->rect())) continue;
        fit(w);
    }
}
