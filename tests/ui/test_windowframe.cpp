// The window machinery on probe windows: the window-wide keys and who gets them first,
// opening once, the closing order, remembered places, activation, and the boxes' habits.

#include "testsupport.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/scripteddialogs.h"
#include "ui/windowframe.h"
#include "ui/widgetdriver.h"
#include "ui/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace {

// A window as the program's windows are made: a frame, a box, a drop-down list, a menu.
class Probe : public QMainWindow {
  public:
    Probe(Windows& windows, const QString& name, QStringList* closings = nullptr)
        : frame(new WindowFrame(this, windows, name, QStringLiteral("7_Probe.hlp"))),
          closings_(closings) {
        auto* client = new QWidget(this);
        setCentralWidget(client);
        box = new Box(client, QStringLiteral("txtProbe"));
        box->setGeometry(10, 10, 120, 20);
        list = new QComboBox(client);
        list->addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
        list->setGeometry(10, 40, 120, 22);
        menu = menuBar()->addMenu(QStringLiteral("&Datei"));
        menu->addAction(QStringLiteral("&Neu"));
        frame->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("x"));
        resize(300, 200);
    }

    WindowFrame* frame;
    Box* box;
    QComboBox* list;
    QMenu* menu;

  protected:
    void closeEvent(QCloseEvent*) override {
        if (closings_) closings_->append(objectName());
    }

  private:
    QStringList* closings_;
};

struct Machinery {
    TestSession t;
    ScriptedDialogs dialogs;
    Windows windows{t.s, dialogs};
    QStringList helpShown;

    Machinery() {
        t.s.Ptitel = QStringLiteral("Kalvex-53");
        windows.setHelpRouting({[this](Windows&, const QString& f) { helpShown << f; }, {}});
    }
    ~Machinery() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Types each character as a key with that text, as a keyboard layout or an input method
// delivers it (QTest's key clicks take Latin-1 only).
void type(QWidget* w, const QString& text) {
    for (uint code : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QCoreApplication::sendEvent(w, &press);
    }
}

} // namespace

class TestWindowFrame : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void escClosesAndF1ShowsHelp() {
        Machinery m;
        auto* w = new Probe(m.windows, QStringLiteral("frmProbe"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<Probe> alive(w);
        QVERIFY(activate(w));
        QCOMPARE(w->objectName(), QStringLiteral("frmProbe"));
        QCOMPARE(w->font().family(), calibri().family());
        w->box->setFocus();
        QTest::keyClick(w->box, Qt::Key_F1);
        QCOMPARE(m.helpShown, QStringList{QStringLiteral("7_Probe.hlp")});
        QTest::keyClick(w->box, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return alive.isNull(); }));
    }

    // An open menu, drop-down list or dialog gets its keys first: Esc closes only it,
    // and F1 there shows no help behind it.
    void keysOfMenusListsAndDialogsAreTheirs() {
        Machinery m;
        Probe w(m.windows, QStringLiteral("frmProbe"));
        QVERIFY(activate(&w));

        w.menu->popup(w.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(w.menu));
        QTest::keyClick(w.menu, Qt::Key_F1);
        QTest::keyClick(w.menu, Qt::Key_Escape);
        QVERIFY(!w.menu->isVisible());
        QVERIFY(w.isVisible());

        w.list->setFocus();
        w.list->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }));
        QVERIFY(w.isVisible());

        QDialog dialog(&w);
        dialog.setModal(true);
        auto* edit = new QLineEdit(&dialog);
        QVERIFY(activate(&dialog));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F1);
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible()); // Esc cancels the dialog
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(w.isVisible());
        QVERIFY(m.helpShown.isEmpty());
    }

    void aWindowOpensOnce() {
        Machinery m;
        int made = 0;
        m.windows.define(QStringLiteral("frmProbe"), [&made](Windows& ws) {
            ++made;
            return new Probe(ws, QStringLiteral("frmProbe"));
        });
        QWidget* first = m.windows.open(QStringLiteral("frmProbe"));
        QVERIFY(first);
        QCOMPARE(m.windows.open(QStringLiteral("frmProbe")), first);
        QCOMPARE(made, 1);
        QVERIFY(!m.windows.open(QStringLiteral("frmUndefined")));
        first->close();
        QVERIFY(!m.windows.find(QStringLiteral("frmProbe")));
        QVERIFY(m.windows.open(QStringLiteral("frmProbe")));
        QCOMPARE(made, 2); // a closed window is gone for good; opening makes a new one
        m.windows.closeOthers();
    }

    void closeOthersKeepsItsOrder() {
        Machinery m;
        QStringList closings;
        for (const QString& name : {QStringLiteral("frmA"), QStringLiteral("frmB"),
                                    QStringLiteral("frmC"), QStringLiteral("frmD")})
            m.windows.define(
                name, [name, &closings](Windows& ws) { return new Probe(ws, name, &closings); });
        m.windows.setClosingOrder(
            {QStringLiteral("frmC"), QStringLiteral("frmA"), QStringLiteral("frmB")});
        for (const char* name : {"frmA", "frmB", "frmC", "frmD"})
            m.windows.open(QString::fromLatin1(name));
        m.windows.closeOthers();
        QCOMPARE(closings, (QStringList{QStringLiteral("frmC"), QStringLiteral("frmA"),
                                        QStringLiteral("frmB")}));
        QVERIFY(m.windows.find(QStringLiteral("frmD"))); // not one of the others
        m.windows.close(QStringLiteral("frmD"));
    }

    void restoreTakesOnlySizesAboveTheMinimum_data() {
        QTest::addColumn<QSize>("remembered");
        QTest::addColumn<QSize>("restored");
        QTest::newRow("both above") << QSize(640, 480) << QSize(640, 480);
        QTest::newRow("width too small") << QSize(400, 480) << QSize(300, 480);
        QTest::newRow("height too small") << QSize(640, 250) << QSize(640, 200);
        QTest::newRow("at the minimum is not above") << QSize(500, 300) << QSize(300, 200);
    }
    void restoreTakesOnlySizesAboveTheMinimum() {
        QFETCH(QSize, remembered);
        QFETCH(QSize, restored);
        Machinery m;
        m.t.s.positions.insert(QStringLiteral("frmProbe"), QRect(QPoint(40, 30), remembered));
        Probe w(m.windows, QStringLiteral("frmProbe"));
        w.frame->restore(true, QSize(500, 300));
        QCOMPARE(w.size(), restored);
        QCOMPARE(w.pos(), QPoint(40, 30));

        w.resize(700, 520);
        w.move(5, 6);
        w.frame->remember(true);
        QCOMPARE(m.t.s.positions.value(QStringLiteral("frmProbe")), QRect(5, 6, 700, 520));
    }

    void captionJoinsItsPartsWithSixBlanks() {
        Machinery m;
        Probe w(m.windows, QStringLiteral("frmProbe"));
        w.frame->setCaption({QStringLiteral("Objekt"), QStringLiteral("Anlage")});
        QCOMPARE(w.windowTitle(), QStringLiteral("Kalvex-53      Objekt      Anlage"));
        w.frame->setCaption({QString()});
        QCOMPARE(w.windowTitle(), QStringLiteral("Kalvex-53      "));
    }

    void aWindowStaysOpenUnderItsOwnDialog() {
        Machinery m;
        Probe w(m.windows, QStringLiteral("frmProbe"));
        w.show();
        auto* dialog = new QDialog(&w);
        dialog->setModal(true);
        dialog->show();
        QVERIFY(!w.close()); // the code that opened the dialog still needs the window
        QVERIFY(w.isVisible());
        dialog->close();
        QVERIFY(w.close());
    }

    void returnFromItsOwnDialogIsNoActivation() {
        Machinery m;
        Probe w(m.windows, QStringLiteral("frmProbe"));
        int activations = 0;
        w.frame->onActivate = [&] { ++activations; };
        QVERIFY(activate(&w));
        QCOMPARE(activations, 1);

        auto* dialog = new QDialog(&w);
        dialog->setModal(true);
        QVERIFY(activate(dialog));
        dialog->close();
        QVERIFY(activate(&w));
        QCOMPARE(activations, 1); // back from its own dialog: the window just carries on

        QWidget other;
        QVERIFY(activate(&other));
        QVERIFY(activate(&w));
        QCOMPARE(activations, 2); // the user came from another window
        delete dialog;
    }

    // A value typed into a box replaces the whole text, however long it was.
    void enteringABoxSelectsAllOfIt() {
        Machinery m;
        Probe w(m.windows, QStringLiteral("frmProbe"));
        auto* other = new QLineEdit(w.centralWidget());
        other->setGeometry(10, 70, 120, 20);
        QVERIFY(activate(&w));
        w.box->selectOnEntry = true;
        w.box->setText(QStringLiteral("0,00040355"));
        other->setFocus(Qt::TabFocusReason);
        w.box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.box, QStringLiteral("0,0005"));
        QCOMPARE(w.box->text(), QStringLiteral("0,0005"));
        w.box->setFocus(Qt::MouseFocusReason);
        other->setFocus(Qt::MouseFocusReason);
        w.box->setFocus(Qt::MouseFocusReason); // a click as well
        QCOMPARE(w.box->selectedText(), QStringLiteral("0,0005"));
        // A real click: its press comes after the focus and must not drop the selection.
        other->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w.box, Qt::LeftButton, {}, QPoint(5, 10));
        QVERIFY(w.box->hasFocus());
        QTest::keyClicks(w.box, QStringLiteral("12"));
        QCOMPARE(w.box->text(), QStringLiteral("12"));
        // A second click inside the box places the cursor as usual.
        QTest::mouseClick(w.box, Qt::LeftButton, {}, QPoint(2, 10));
        QVERIFY(!w.box->hasSelectedText());
    }

    // Every file is Windows-1252: what the box shows is what a file keeps.
    void boxesTakeOnlyWhatTheFilesCanStore() {
        Machinery m;
        Probe w(m.windows, QStringLiteral("frmProbe"));
        QVERIFY(activate(&w));
        w.box->setFocus();
        type(w.box, QStringLiteral("Łódź Ω€ äß „x“ 😀"));
        QCOMPARE(w.box->text(), QStringLiteral("ód € äß „x“ "));
        w.box->clear();
        w.box->insert(QStringLiteral("Mühle Ω")); // a paste with a foreign character
        QCOMPARE(w.box->text(), QString());
        w.box->insert(QStringLiteral("Mühle"));
        QCOMPARE(w.box->text(), QStringLiteral("Mühle"));
    }

    // A box reports leaving to another control, not leaving for a dialog or window.
    void leavingForAnotherWindowIsNoLeaveForAControl() {
        Machinery m;
        Probe w(m.windows, QStringLiteral("frmProbe"));
        int left = 0, leftForControl = 0;
        connect(w.box, &Box::left, this, [&] { ++left; });
        connect(w.box, &Box::leftForControl, this, [&] { ++leftForControl; });
        QFocusEvent toWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(w.box, &toWindow);
        QCOMPARE(left, 1);
        QCOMPARE(leftForControl, 0);
        QFocusEvent toControl(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w.box, &toControl);
        QCOMPARE(left, 2);
        QCOMPARE(leftForControl, 1);
    }
};

QTEST_MAIN(TestWindowFrame)
#include "test_windowframe.moc"
