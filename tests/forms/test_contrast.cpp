// Text stands out from its background in every window of the program and in the Qt dialogs
// it uses, whatever palette the desktop's theme hands the application (a dark one, a
// light one); and nothing of a window lies beyond its edge, nor the level digit beyond
// its label. The theme's palette is set before the windows are made, as a platform theme
// sets it before the program starts.

#include "forms/frmselect.h"
#include "forms/uitest.h"
#include "ui/fontchooser.h"
#include "ui/fonts.h"
#include "ui/wholetext.h"
#include "ui/windownames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// What GNOME's dark and light styles hand a Qt application through the platform theme.
QPalette themePalette(bool dark) {
    const QColor window = dark ? QColor(53, 53, 53) : QColor(246, 245, 244);
    const QColor text = dark ? QColor(238, 238, 236) : QColor(46, 52, 54);
    const QColor base = dark ? QColor(45, 45, 45) : QColor(255, 255, 255);
    QPalette p(text, window, window.lighter(130), window.darker(130), window.darker(110), text,
               base);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(53, 132, 228));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// Perceived lightness, 0 to 255.
int lightness(QRgb c) {
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// A difference of lightness that reads clearly: a quarter of the range. Light grey on white
// (a dark theme's text on the forms' white boxes) differs by about 20; the program's
// faintest designed pair, black on the red error line, by 76. Disabled text is meant to be
// dim, but must still be seen.
constexpr int kClearMargin = 64;
constexpr int kDisabledMargin = 40;

// The window's controls that show a text of their own, each with a way to take the text
// away and to put it back.
struct TextControl {
    QWidget* widget;
    std::function<void()> clear;
    std::function<void()> restore;
};

std::vector<TextControl> textControls(QWidget* window) {
    std::vector<TextControl> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->visibleRegion().isEmpty()) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = l->text();
            if (text.trimmed().isEmpty() || !l->pixmap().isNull()) continue;
            out.push_back({w, [l] { l->setText(QString()); }, [l, text] { l->setText(text); }});
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString text = e->text();
            if (text.trimmed().isEmpty() || e->echoMode() != QLineEdit::Normal) continue;
            // Quietly: the window must not take the empty box for an edit.
            out.push_back({w,
                           [e] {
                               const QSignalBlocker quiet(e);
                               e->setText(QString());
                           },
                           [e, text] {
                               const QSignalBlocker quiet(e);
                               e->setText(text);
                           }});
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString text = b->text();
            if (text.trimmed().isEmpty() || qobject_cast<QToolButton*>(b)) continue;
            out.push_back({w, [b] { b->setText(QString()); }, [b, text] { b->setText(text); }});
        }
    }
    return out;
}

QImage picture(QWidget* window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where each text control shows its text too faintly: the window is drawn with and without
// the texts; the pixels that differ are the texts', and the largest difference of
// lightness among a control's pixels is how far its text stands out (0: not at all).
QStringList faintTexts(QWidget* window) {
    const std::vector<TextControl> controls = textControls(window);
    const QImage with = picture(window);
    for (const TextControl& c : controls) c.clear();
    const QImage without = picture(window);
    for (const TextControl& c : controls) c.restore();

    QStringList faint;
    const qreal ratio = with.devicePixelRatio();
    for (const TextControl& c : controls) {
        const QRect shown = c.widget->visibleRegion().boundingRect().translated(
            c.widget->mapTo(window, QPoint(0, 0)));
        const QRect px =
            QRect((shown.topLeft() * ratio), (shown.size() * ratio)).intersected(with.rect());
        int contrast = 0;
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                contrast = std::max(contrast, std::abs(lightness(with.pixel(x, y)) -
                                                       lightness(without.pixel(x, y))));
        const int margin = c.widget->isEnabled() ? kClearMargin : kDisabledMargin;
        if (contrast < margin)
            faint << QStringLiteral("%1 %2 \"%3\": %4")
                         .arg(QString::fromLatin1(c.widget->metaObject()->className()),
                              c.widget->objectName(),
                              c.widget->property("text").toString().left(30))
                         .arg(contrast);
    }
    return faint;
}

// The pairs of colours each control draws its text with, where no text control shows it
// (lists, menus, drop-down lists, help texts): they must differ as clearly.
QStringList faintPalettes(QWidget* window) {
    static const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
    };
    QStringList faint;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (const QWidget* w : all) {
        const QPalette& p = w->palette();
        for (const auto& [text, back] : pairs) {
            const int d = std::abs(lightness(p.color(QPalette::Active, text).rgb()) -
                                   lightness(p.color(QPalette::Active, back).rgb()));
            if (d < kClearMargin)
                faint << QStringLiteral("%1 %2 role %3 on %4: %5")
                             .arg(QString::fromLatin1(w->metaObject()->className()),
                                  w->objectName())
                             .arg(int(text))
                             .arg(int(back))
                             .arg(d);
        }
    }
    return faint;
}

// The part of a control that shows something: of a label, the lines of its text.
QRect usedRect(const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->text().isEmpty() || !l->pixmap().isNull()) return w->rect();
    const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
    return l->fontMetrics().boundingRect(l->contentsRect(), flags, l->text());
}

// The room a control has for its text, and the text's own width, in the control's font;
// empty `name` when the control shows no text to measure.
struct TextRoom {
    QString what;
    double needed = 0;
    double room = 0;
};

QString plainCaption(QString text) {
    // An access key's "&" is not drawn; "&&" shows one "&".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

bool isNumber(const QString& text) {
    bool ok = false;
    QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) text.trimmed().toDouble(&ok);
    return ok;
}

// Every text of the window that does not show whole: labels, button captions, number boxes,
// drop-down lists, the columns and cells of tables, the lines of fixed-pitch lists.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    auto report = [&cut](const QWidget* w, const QString& text, double needed, double room) {
        // Half a pixel for the rounding of advances at fractional scales.
        if (needed > room + 0.5)
            cut << QStringLiteral("%1 %2 \"%3\": %4 > %5")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                            text.left(40))
                       .arg(needed, 0, 'f', 1)
                       .arg(room, 0, 'f', 1);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        // Out of sight on purpose: the hidden cancel buttons.
        if (!w->geometry().intersects(w->parentWidget()->rect())) continue;
        const QFontMetricsF m(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = l->text();
            if (text.trimmed().isEmpty() || !l->pixmap().isNull() ||
                l->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
                continue;
            const QRect r =
                l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            if (l->wordWrap()) {
                report(l, text, l->heightForWidth(l->width()), l->height());
            } else {
                double widest = 0;
                for (const QString& line : text.split(u'\n'))
                    widest = std::max(widest, m.horizontalAdvance(plainCaption(line)));
                report(l, text, widest, r.width() - (l->indent() > 0 ? l->indent() : 0));
            }
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString text = plainCaption(b->text());
            if (text.trimmed().isEmpty()) continue;
            report(b, text, m.horizontalAdvance(text) + 4, b->width());
        } else if (auto* c = qobject_cast<QAbstractButton*>(w)) {
            const QString text = plainCaption(c->text());
            if (text.trimmed().isEmpty() || qobject_cast<QToolButton*>(c)) continue;
            const int mark = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                             c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
            report(c, text, m.horizontalAdvance(text) + mark, c->width());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!isNumber(e->text()) || e->echoMode() != QLineEdit::Normal) continue;
            const int frame =
                e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e)
                              : 0;
            const QMargins tm = e->textMargins();
            // QLineEdit keeps two pixels either side of its text.
            const double room = e->width() - 2 * frame - tm.left() - tm.right() - 4;
            report(e, e->text(), m.horizontalAdvance(e->text()), room);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->currentText().isEmpty()) continue;
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            opt.frame = c->hasFrame();
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                           QStyle::SC_ComboBoxEditField, c);
            report(c, c->currentText(), m.horizontalAdvance(c->currentText()), field.width());
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            // Each column as wide as its header and its cells ask for, measured as the view
            // itself measures them; the whole table without sideways scrolling.
            const QHeaderView* h = t->horizontalHeader();
            for (int col = 0; col < t->columnCount(); ++col) {
                if (t->isColumnHidden(col)) continue;
                const QString head = t->horizontalHeaderItem(col)
                                         ? t->horizontalHeaderItem(col)->text()
                                         : QString::number(col);
                report(t, QStringLiteral("Spalte ") + head, h->sectionSizeHint(col),
                       h->sectionSize(col));
                QStyleOptionViewItem opt;
                opt.initFrom(t);
                opt.widget = t;
                opt.font = t->font();
                opt.fontMetrics = QFontMetrics(t->font());
                const int iconSize = t->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, t);
                opt.decorationSize = QSize(iconSize, iconSize);
                for (int row = 0; row < t->rowCount(); ++row) {
                    const QModelIndex index = t->model()->index(row, col);
                    report(t, head + QStringLiteral(": ") + index.data().toString(),
                           t->itemDelegate()->sizeHint(opt, index).width(), t->columnWidth(col));
                }
            }
            report(t, QStringLiteral("ohne seitliches Blättern"), h->length(),
                   t->viewport()->width());
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const QFontMetricsF lm(list->font());
            double widest = 0;
            for (int row = 0; row < list->count(); ++row)
                widest = std::max(widest, lm.horizontalAdvance(list->item(row)->text()));
            if (list->count() > 0)
                report(list, QStringLiteral("Zeilen"), widest + 4, list->viewport()->width());
        }
    }
    return cut;
}

// One of Qt's dialogs, filled as the program fills it, shown without waiting for it.
std::unique_ptr<QWidget> qtDialog(const QString& name, QPrinter& printer) {
    if (name == u"QMessageBox") {
        auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Kalvex-53"),
                                                 QStringLiteral("Projekt speichern?"),
                                                 QMessageBox::NoButton);
        box->addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        box->addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        return box;
    }
    if (name == u"QInputDialog") {
        auto d = std::make_unique<QInputDialog>();
        d->setLabelText(QStringLiteral("Titel"));
        d->setTextValue(QStringLiteral("Heizung"));
        return d;
    }
    if (name == u"QFileDialog")
        return std::make_unique<QFileDialog>(nullptr, QStringLiteral("Projekt öffnen"),
                                             QStringLiteral(KALVEX_SOURCE_DIR "/examples"),
                                             QStringLiteral("Projekte (*.kx)"));
    if (name == u"QPrintDialog") return std::make_unique<QPrintDialog>(&printer);
    FontRequest r;
    r.family = QStringLiteral("Lucida Console");
    r.fixedPitchOnly = true;
    return std::make_unique<FontChooser>(r);
}

const QStringList kDialogs = {QStringLiteral("QMessageBox"), QStringLiteral("QInputDialog"),
                              QStringLiteral("QFileDialog"), QStringLiteral("QPrintDialog"),
                              QStringLiteral("FontChooser")};

// Every window of the program, as it opens on the sample heating project: the editors on
// its first strang and section, help on its text and its pictures.
struct OpenWindow {
    Ui ui;
    std::unique_ptr<FrmSelect> main;
    QPrinter printer;
    std::unique_ptr<QWidget> dialog;
    QWidget* window = nullptr;

    explicit OpenWindow(const QString& name) {
        ui.t.installData();
        const QString project = ui.t.path(QStringLiteral("Heizung.kx"));
        QFile::copy(QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx"), project);
        main = startMainWindow(ui.windows, project);
        if (!main) return;
        if (kDialogs.contains(name)) {
            dialog = qtDialog(name, printer);
            window = dialog.get();
            window->show();
        } else if (name == windowName::frmSelect) {
            window = main.get();
        } else {
            ui.s.Sb = 1;
            ui.s.NbPick = 1;
            if (name == windowName::frmHlp)
                ui.s.HlpFile = ui.s.programFile(QStringLiteral("3_Druckverlust.hlp"));
            if (name == windowName::frmBmp)
                ui.s.HlpFile = ui.s.programFile(QStringLiteral("4_Fenster1-4.bmp"));
            window = ui.windows.open(name);
        }
        if (window) QVERIFY(QTest::qWaitForWindowExposed(window));
    }
};

QStringList everyWindow() {
    using namespace windowName;
    return QStringList{frmSelect, frmStraenge, frmStrang,     frmTeilstr,   frmGrafik,
                       frmPrint,  frmObjekt,   frmGrundlagen, frmKventil,   frmMulti,
                       frmBenutz, frmHlp,      frmBmp,        frmDimension, frmVentile} +
           kDialogs;
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        QApplication::setFont(calibri());
    }

    void textStandsOut_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("name");
        for (const bool dark : {true, false})
            for (const QString& name : everyWindow())
                QTest::addRow("%s %s", dark ? "dark" : "light", qPrintable(name)) << dark << name;
    }
    void textStandsOut() {
        QFETCH(bool, dark);
        QFETCH(QString, name);
        QApplication::setPalette(themePalette(dark));
        const OpenWindow open(name);
        QVERIFY(open.window);
        const QStringList faint = faintTexts(open.window) + faintPalettes(open.window);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("\n"))));
    }

    void nothingBeyondTheEdge_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : everyWindow()) QTest::newRow(qPrintable(name)) << name;
    }
    void nothingBeyondTheEdge() {
        QFETCH(QString, name);
        const OpenWindow open(name);
        QVERIFY(open.window);
        const QRect edge = open.window->rect();
        QStringList cut;
        for (const QWidget* w : open.window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(open.window) || w->isWindow()) continue;
            // What scrolls inside a view is meant to go beyond it.
            if (w->parentWidget()->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
                continue;
            const QRect r = usedRect(w).translated(w->mapTo(open.window, QPoint(0, 0)));
            // A control wholly outside (the hidden cancel button) is not cut, it is away.
            if (r.intersects(edge) && !edge.contains(r))
                cut << QStringLiteral("%1 %2").arg(
                    QString::fromLatin1(w->metaObject()->className()), w->objectName());
        }
        // The level digit's ink stays inside its label, whatever the font and scale make of it.
        static const QRegularExpression digit(QStringLiteral("^lb[123]$"));
        for (const QLabel* l : open.window->findChildren<QLabel*>(digit)) {
            const QFontMetrics m = l->fontMetrics();
            const QRect placed = QStyle::alignedRect(
                Qt::LeftToRight, l->alignment(), QSize(m.horizontalAdvance(l->text()), m.height()),
                l->contentsRect());
            const QRect ink =
                m.tightBoundingRect(l->text()).translated(placed.x(), placed.y() + m.ascent());
            if (!l->contentsRect().contains(ink)) cut << l->objectName() + QStringLiteral(" ink");
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // The measure itself: a label, a number box and a table column too narrow for their
    // texts are found; the program's fitting makes each whole.
    void cutTextsAreFound() {
        QWidget form;
        form.resize(400, 200);
        auto* label = new QLabel(QStringLiteral("Speicherdatum"), &form);
        label->setObjectName(QStringLiteral("lbDatum"));
        label->setGeometry(10, 10, 30, 17);
        auto* number = new QLineEdit(QLocale().toString(0.00040355, 'f', 8), &form);
        number->setObjectName(QStringLiteral("txtEtaf"));
        number->setGeometry(10, 40, 30, 20);
        auto* table = new QTableWidget(1, 1, &form);
        table->setObjectName(QStringLiteral("tblDimension"));
        table->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung")});
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Vorlauf Kessel - Verteiler")));
        table->setGeometry(10, 70, 300, 100);
        table->setColumnWidth(0, 40);
        form.show();
        const QString found = cutTexts(&form).join(u'\n');
        for (const char* name : {"lbDatum", "txtEtaf", "Spalte Bezeichnung", "Vorlauf Kessel"})
            QVERIFY2(found.contains(QLatin1String(name)), qPrintable(found));

        // The fitting: the label and the box grow into the free room beside them.
        table->hide();
        showTextsWhole(&form);
        QVERIFY2(cutTexts(&form).isEmpty(), qPrintable(cutTexts(&form).join(u'\n')));
        QCOMPARE(number->cursorPosition(), 0);
    }

    // Run at the scales 1 (here), 1.25, 1.5 and 2 (by ctest with QT_SCALE_FACTOR). The
    // program's own windows only: Qt's dialogs lay themselves out.
    void textWhole_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : everyWindow())
            if (!kDialogs.contains(name)) QTest::newRow(qPrintable(name)) << name;
    }
    void textWhole() {
        QFETCH(QString, name);
        const OpenWindow open(name);
        QVERIFY(open.window);
        QWidget* window = open.window;
        QStringList cut = cutTexts(window);
        // The pipe sizing names every section of the network, the widest texts it shows.
        if (name == windowName::frmDimension) {
            if (auto* b = window->findChild<QLineEdit*>(QStringLiteral("txtStrang"))) {
                b->clear();
                if (auto* go = window->findChild<QPushButton*>(QStringLiteral("cmdVorschlag")))
                    go->click();
                cut += cutTexts(window);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
