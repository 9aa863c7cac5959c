#include "editinglevel.h"

#include "controls.h"
#include "files/recordio.h"
#include "fonts.h"
#include "model/session.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace {

const QColor kRed(255, 0, 0);
const QColor kLightOrange(255, 192, 128);

// Where an item view draws its text inside the viewport: the style's focus margin plus
// one pixel.
int textMargin(const QListWidget* list) {
    return list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
}

} // namespace

int outerHeightTwips(const QWidget* window) {
    return (window->height() + kCaptionAndBorders) * 15;
}

int innerHeight(int units) {
    return twips(units) - kCaptionAndBorders;
}

QLabel* levelDigit(QWidget* window, const QString& digit, int right) {
    QFont f = calibri(24);
    f.setBold(true);
    // The label is as large as the font draws the digit (at least the designed 32 by 36
    // pixels) and ends at `right`, so that no font and no screen scale cuts it.
    const QFontMetrics m(f);
    const QRect ink = m.tightBoundingRect(digit);
    const int w =
        std::max({32, m.horizontalAdvance(digit), ink.right() + 1 - std::min(0, ink.left())});
    const int h = std::max({36, m.height(), m.ascent() + ink.bottom() + 1});
    QLabel* l = makeLabel(window, QStringLiteral("lb") + digit, digit, right - w, 0, w, h);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(160, 160, 160));
    l->setPalette(p);
    return l;
}

void showMessageLine(QLabel* label, const MessageLine& line) {
    // A line of a broken network of many strangs can run to many thousand characters, more
    // than the label's lines could ever show; laying them out again and again took seconds.
    // The label shows their beginning, the tooltip all of them.
    constexpr qsizetype kShown = 1000;
    label->setText(line.caption.size() > kShown ? line.caption.left(kShown) + QChar(0x2026)
                                                : line.caption);
    // The whole text shows: a long one is set smaller until it fits its lines.
    QVariant base = label->property("basePointSize");
    if (!base.isValid()) {
        base = label->font().pointSizeF();
        label->setProperty("basePointSize", base);
    }
    QFont f = label->font();
    const auto fits = [&](double size) {
        f.setPointSizeF(size);
        label->setFont(f);
        return label->heightForWidth(label->width()) <= label->height();
    };
    // Smaller in steps of a quarter point down to 60 %; what does not fit even there is
    // shown at that size at once, without laying out every step between.
    double size = base.toDouble();
    if (!fits(size)) {
        double last = size;
        while (last > base.toDouble() * 0.6) last -= 0.25;
        if (fits(last))
            do
                size -= 0.25;
            while (!fits(size));
    }
    label->setToolTip(line.caption.trimmed());
    QPalette p = label->palette();
    switch (line.shade) {
    case MessageLine::Shade::Red:
        p.setColor(QPalette::Window, kRed);
        break;
    case MessageLine::Shade::LightOrange:
        p.setColor(QPalette::Window, kLightOrange);
        break;
    case MessageLine::Shade::Normal:
        p.setColor(QPalette::Window, label->window()->palette().color(QPalette::Window));
        break;
    }
    label->setPalette(p);
    label->setVisible(line.visible);
}

namespace {

class DoubleClickFilter : public QObject {
  public:
    DoubleClickFilter(QWidget* w, std::function<void(QPoint)> act)
        : QObject(w), act_(std::move(act)) {
        w->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick) return false;
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) return false;
        Q_UNUSED(watched);
        act_(e->position().toPoint());
        return true;
    }

  private:
    std::function<void(QPoint)> act_;
};

} // namespace

void onDoubleClick(QWidget* w, std::function<void(QPoint at)> act) {
    new DoubleClickFilter(w, std::move(act));
}

QLabel* messageLabel(QWidget* window, const QString& objectName, int x, int y, int w, int h) {
    QLabel* l = makeLabel(window, objectName, QString(), x, y, w, h);
    l->setAutoFillBackground(true);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

int fixedPitchListWidth(const QListWidget* list, int columns) {
    const QFontMetricsF m(list->font());
    const double text = m.horizontalAdvance(QString(columns, u'0'));
    const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return int(std::ceil(text)) + 2 * textMargin(list) + 2 * list->frameWidth() + bar + 2;
}

namespace {

// A line looks chosen only when it is selected: the frame Qt draws around the current line
// would look like a selection that the list's buttons do not find.
class SelectedOnlyDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        if (!(o.state & QStyle::State_Selected)) o.state.setFlag(QStyle::State_HasFocus, false);
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

QListWidget* fixedPitchList(QWidget* window, const QString& objectName, int x, int y, int columns,
                            int h) {
    auto* l = new QListWidget(window);
    l->setItemDelegate(new SelectedOnlyDelegate(l));
    l->setObjectName(objectName);
    l->setFont(lucidaConsole(9));
    l->setUniformItemSizes(true); // the lines are alike: no measuring of each one
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->setGeometry(x, y, fixedPitchListWidth(l, columns), h);
    return l;
}

void placeHeader(QLabel* header, const QListWidget* list, int y) {
    header->setFont(list->font());
    const double charWidth = QFontMetricsF(list->font()).horizontalAdvance(u'0');
    const int x = list->x() + list->frameWidth() + textMargin(list) + int(std::lround(charWidth));
    header->setGeometry(x, y, list->x() + list->width() - x, header->height());
}

void placeUnderList(QLabel* line, const QListWidget* list, int y) {
    line->setFont(list->font());
    line->setGeometry(list->x(), y, list->width(), line->height());
    line->setIndent(list->frameWidth() + textMargin(list) - line->frameWidth());
}

void cyanWhileFocused(QPushButton* button) {
    class Shade : public QObject {
      public:
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
            // A button losing the focus while it is destroyed is no button any more.
            auto* b = qobject_cast<QPushButton*>(o);
            if (!b) return false;
            QPalette p = b->palette();
            p.setColor(QPalette::Button, e->type() == QEvent::FocusIn
                                             ? kCyan
                                             : b->window()->palette().color(QPalette::Window));
            b->setPalette(p);
            return false;
        }
    };
    button->installEventFilter(new Shade(button));
}

void refill(QListWidget* list, const QStringList& lines, bool keepPlace) {
    const int top = list->verticalScrollBar()->value();
    list->clear();
    list->addItems(lines);
    list->verticalScrollBar()->setValue(keepPlace ? top : 0);
}

int lineNumber(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    if (!item) return 0;
    const double v = leadingNumber(item->text().left(3));
    return std::fabs(v) < 32768 ? int(std::nearbyint(v)) : 0;
}

int selectedLineNumber(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? 0 : lineNumber(list, list->row(selected.first()));
}
