// A double click on what names a strang and a section opens that section in the section
// editor, the strang editor on its strang below it; what names only a strang opens the
// strang editor. Real mouse events on the controls the user clicks: the overview's red
// line and its lines, the strang editor's error line, a row of the valve list and of the
// pipe sizing, a section of the pressure graphic.

#include "forms/frmselect.h"
#include "forms/uitest.h"
#include "output/frmgrafik.h"
#include "output/grafik.h"
#include "ui/fonts.h"
#include "ui/windownames.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>

namespace {

using namespace windowName;

// The heating example with section 2 of strang 2 lacking its diameter: the network's red
// line names that section.
struct Heating {
    Ui ui;
    std::unique_ptr<FrmSelect> main;

    Heating() {
        ui.t.installData();
        const QString project = ui.t.path(QStringLiteral("Heizung.kx"));
        QFile::copy(QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx"), project);
        main = startMainWindow(ui.windows, project);
        ui.s.project.strang[2].sec[2].Dia = 0;
    }

    QWidget* open(const QString& name) {
        QWidget* w = ui.windows.open(name);
        if (w) activate(w);
        return w;
    }

    QString boxText(const QString& window, const char* name) const {
        QWidget* w = ui.windows.find(window);
        auto* b = w ? w->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
        return b ? b->text() : QStringLiteral("<kein %1>").arg(QString::fromLatin1(name));
    }
};

void doubleClickAt(QWidget* w, QPoint at) {
    // As the user does: the first click presses, the second is the double click.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

// The strang and section a valve list's row names, and the row's place in the list.
struct ValveRow {
    int strang = 0, section = 0;
    QPoint at;
};
ValveRow firstValveRow(QPlainTextEdit* list) {
    ValveRow row;
    bool rows = false;
    for (QTextBlock b = list->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().trimmed().startsWith(QStringLiteral("S  TS "))) {
            rows = true;
            continue;
        }
        if (!rows) continue;
        // A valve's first line: strang and section in its first eight columns.
        QString head = b.text().left(8);
        head.remove(u'*');
        const QStringList items = head.simplified().split(u' ');
        if (items.size() != 2 || items[0].toInt() <= 0) continue;
        row.strang = items.value(0).toInt();
        row.section = items.value(1).toInt();
        QTextCursor c(b);
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        row.at = list->cursorRect(c).center();
        return row;
    }
    return row;
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        QApplication::setFont(calibri());
    }

    void doubleClickOpensTheSection_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("overview red line") << QStringLiteral("overview red line");
        QTest::newRow("overview line of a strang in error")
            << QStringLiteral("overview line of a strang in error");
        QTest::newRow("strang editor error line") << QStringLiteral("strang editor error line");
        QTest::newRow("strang editor section line") << QStringLiteral("strang editor section line");
        QTest::newRow("valve list row") << QStringLiteral("valve list row");
        QTest::newRow("sizing row") << QStringLiteral("sizing row");
        QTest::newRow("pressure graphic") << QStringLiteral("pressure graphic");
    }
    void doubleClickOpensTheSection() {
        QFETCH(QString, source);
        Heating h;
        QVERIFY(h.main);
        int strang = 2, section = 2;
        if (source == u"overview red line") {
            QWidget* w = h.open(frmStraenge);
            auto* meld = child<QLabel>(w, "lblMeld");
            QVERIFY(meld->text().contains(QStringLiteral("Strang 2, Teilstrecke 2")));
            doubleClickAt(meld, meld->rect().center());
        } else if (source == u"overview line of a strang in error") {
            QWidget* w = h.open(frmStraenge);
            doubleClick(child<QListWidget>(w, "lstRaeume"), 2);
        } else if (source == u"strang editor error line") {
            h.open(frmStraenge); // the network calculated with the missing diameter
            h.ui.s.Sb = 2;
            QWidget* w = h.open(frmStrang);
            auto* meld = child<QLabel>(w, "lblMeld");
            doubleClickAt(meld, meld->rect().center());
        } else if (source == u"strang editor section line") {
            h.ui.s.Sb = 2;
            QWidget* w = h.open(frmStrang);
            doubleClick(child<QListWidget>(w, "lstTeilstr"), 2);
        } else if (source == u"valve list row") {
            QWidget* w = h.open(frmVentile);
            auto* list = child<QPlainTextEdit>(w, "txtListe");
            const ValveRow row = firstValveRow(list);
            QVERIFY(row.strang > 0 && row.section > 0);
            strang = row.strang;
            section = row.section;
            doubleClickAt(list->viewport(), row.at);
        } else if (source == u"sizing row") {
            h.ui.s.project.strang[2].sec[2].Dia = 0.02f; // every section sized
            QWidget* w = h.open(frmDimension);
            auto* table = child<QTableWidget>(w, "tblDimension");
            QVERIFY(table->rowCount() > 1);
            const int last = table->rowCount() - 1;
            strang = table->item(last, 1)->text().toInt();
            section = table->item(last, 2)->text().toInt();
            table->scrollToItem(table->item(last, 3));
            doubleClickAt(table->viewport(), table->visualItemRect(table->item(last, 3)).center());
        } else if (source == u"pressure graphic") {
            auto* w = qobject_cast<FrmGrafik*>(h.open(frmGrafik));
            QVERIFY(w);
            QWidget* surface = child<QWidget>(w, "Picture2");
            const QRectF cell = grafik::sectionRect(h.ui.s.project, w->zoom(), 2, 2);
            const QPoint at = (cell.center() * w->ratio()).toPoint();
            QTest::mouseClick(surface, Qt::LeftButton, {}, at);
            // A click selects the section, and only selects it.
            QCOMPARE(w->selected(), std::pair(2, 2));
            QVERIFY(!h.ui.windows.find(frmTeilstr));
            QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
        }
        QVERIFY(h.ui.windows.find(frmTeilstr));
        QVERIFY(h.ui.windows.find(frmStrang));
        QCOMPARE(h.ui.s.Sb, qint16(strang));
        QCOMPARE(h.ui.s.Nb, qint16(section));
        // Both levels show the place, without waiting for the user to come to them.
        QCOMPARE(h.boxText(frmTeilstr, "txtS"), u' ' + QString::number(strang));
        QCOMPARE(h.boxText(frmTeilstr, "txtR"), u' ' + QString::number(section));
        QCOMPARE(h.boxText(frmStrang, "txtR"), u' ' + QString::number(strang));
    }

    void whatNamesOnlyAStrangOpensTheStrangEditor() {
        Heating h;
        QVERIFY(h.main);
        h.ui.s.project.strang[2].sec[2].Dia = 0.02f;
        QWidget* w = h.open(frmStraenge);
        auto* list = child<QListWidget>(w, "lstRaeume");
        // The strang editor open on the free strang after the last.
        h.ui.s.Sb = qint16(list->count());
        h.open(frmStrang);
        w = h.open(frmStraenge);
        int plain = 0;
        for (int n = 1; n < list->count() && plain == 0; ++n)
            if (!list->item(n - 1)->text().endsWith(u'-') && list->item(n - 1)->toolTip().isEmpty())
                plain = n;
        QVERIFY(plain > 0);
        doubleClick(list, plain);
        QVERIFY(!h.ui.windows.find(frmTeilstr));
        QCOMPARE(h.ui.s.Sb, qint16(plain));
        QCOMPARE(h.boxText(frmStrang, "txtR"), u' ' + QString::number(plain));
    }

    void aClickOutsideTheSectionsSelectsNothing() {
        Heating h;
        QVERIFY(h.main);
        auto* w = qobject_cast<FrmGrafik*>(h.open(frmGrafik));
        QVERIFY(w);
        QWidget* surface = child<QWidget>(w, "Picture2");
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(w->selected(), std::pair(0, 0));
        QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!h.ui.windows.find(frmTeilstr));
    }
};

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
