// Undo and redo through the windows: Strg+Z and Strg+Y typed into the section editor, the
// strang editor and the main window; a box's own typing first; every open window showing
// the restored state without being activated; the title marking unsaved changes.

#include "app/program.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "forms/frmselect.h"
#include "forms/frmstraenge.h"
#include "forms/frmstrang.h"
#include "forms/frmteilstr.h"
#include "projectdiff.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/windownames.h"
#include "uitest.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <memory>

namespace {

struct Heating : Ui {
    std::unique_ptr<FrmSelect> main;
    Heating() {
        t.installData();
        s.Ptitel = kProgramTitle;
        QFile::copy(QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx"),
                    t.path(QStringLiteral("H.kx")));
        main = startMainWindow(windows, t.path(QStringLiteral("H.kx")));
    }
};

void undoKey(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
}
void redoKey(QWidget* w, bool shiftZ = false) {
    if (shiftZ)
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
}

FrmTeilstr* openSection(Ui& ui, int sb, int nb) {
    ui.s.Sb = qint16(sb);
    ui.s.NbPick = qint16(nb);
    auto* w = ui.windows.openAs<FrmTeilstr>(windowName::frmTeilstr);
    return w && activate(w) ? w : nullptr;
}

QString sameProject(const Project& a, const Project& b) {
    ProjectDifferences d;
    d.project(a, b);
    return d.lines.mid(0, 6).join(u'\n');
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // L of section 1.1 typed 9 and left: Strg+Z in the section editor gives 8 back, Strg+Y
    // 9 again, Strg+Z from the main window 8; the saved file is the file before the edit.
    void sectionEditorUndoesALeftBox() {
        Heating ui;
        QVERIFY(ui.main);
        Session& s = ui.s;
        FrmTeilstr* w = openSection(ui, 1, 1);
        QVERIFY(w);
        const QByteArray fileBefore = projectFileBytes(s);
        const float before = s.project.slot(1, 1).Lang;
        QCOMPARE(before, 8.0f);
        Box* lang = box(w, "txtLang");
        typeInto(lang, QStringLiteral("9"));
        focusTo(box(w, "txtKs"));
        QCOMPARE(s.project.slot(1, 1).Lang, 9.0f);
        QVERIFY(s.Changed);
        QVERIFY(w->windowTitle().endsWith(u'*'));
        QVERIFY(ui.main->windowTitle().endsWith(u'*'));

        undoKey(box(w, "txtKs"));
        QCOMPARE(s.project.slot(1, 1).Lang, 8.0f);
        QCOMPARE(lang->text(), QStringLiteral("8"));
        QVERIFY(!s.Changed);
        QVERIFY(!w->windowTitle().endsWith(u'*'));
        QCOMPARE(projectFileBytes(s), fileBefore);

        redoKey(box(w, "txtKs"));
        QCOMPARE(s.project.slot(1, 1).Lang, 9.0f);
        QCOMPARE(lang->text(), QStringLiteral("9"));
        redoKey(box(w, "txtKs"), true); // nothing left to redo
        QCOMPARE(s.project.slot(1, 1).Lang, 9.0f);

        QVERIFY(activate(ui.main.get()));
        auto* undo = ui.main->findChild<QAction*>(QStringLiteral("mnuEUndo"));
        QVERIFY(undo);
        QCOMPARE(undo->text(), QStringLiteral("&Rückgängig: Eingabe Teilstrecke 1.1  Strg+Z"));
        undoKey(ui.main.get());
        QCOMPARE(s.project.slot(1, 1).Lang, 8.0f);
        QCOMPARE(lang->text(), QStringLiteral("8")); // shown without being activated
        QCOMPARE(undo->text(), QStringLiteral("&Rückgängig  Strg+Z"));
        QVERIFY(!undo->isEnabled());
    }

    // Typing not yet left is the box's own to undo; once it is gone, the next Strg+Z is the
    // project's.
    void typingInABoxIsUndoneFirst() {
        Heating ui;
        QVERIFY(ui.main);
        Session& s = ui.s;
        FrmTeilstr* w = openSection(ui, 1, 2);
        QVERIFY(w);
        Box* remark = box(w, "txtTsbem");
        const QString remarkBefore = s.project.slot(2, 1).Tsbem;
        typeInto(remark, QStringLiteral("alt"));
        focusTo(box(w, "txtLang"));
        QVERIFY(s.history.canUndo());
        const std::size_t steps = s.history.size();

        Box* lang = box(w, "txtLang");
        const QString shown = lang->text();
        replaceText(lang, QStringLiteral("42"));
        undoKey(lang);
        QCOMPARE(s.history.size(), steps); // nothing recorded, nothing undone
        QCOMPARE(s.project.slot(2, 1).Tsbem, QStringLiteral("alt"));
        // Qt's line edit undoes the typing in the steps it kept.
        while (lang->isUndoAvailable()) undoKey(lang);
        QCOMPARE(lang->text(), shown);
        undoKey(lang);
        QCOMPARE(s.project.slot(2, 1).Tsbem, remarkBefore);
        QCOMPARE(remark->text(), remarkBefore);
    }

    // A section deleted with the Delete key comes back with all its data; the overview shows
    // the figures of the network as it is, in both directions, without being activated.
    void deletedSectionComesBack() {
        Heating ui;
        QVERIFY(ui.main);
        Session& s = ui.s;
        auto* overview = ui.windows.openAs<FrmStraenge>(windowName::frmStraenge);
        QVERIFY(overview && activate(overview));
        auto* strangs = overview->findChild<QListWidget*>(QStringLiteral("lstRaeume"));
        const QStringList overviewBefore = lines(strangs);
        const auto before = std::make_unique<Project>(s.project);
        const QByteArray fileBefore = projectFileBytes(s);

        s.Sb = 1;
        auto* strang = ui.windows.openAs<FrmStrang>(windowName::frmStrang);
        QVERIFY(strang && activate(strang));
        auto* list = strang->findChild<QListWidget*>(QStringLiteral("lstTeilstr"));
        const QStringList linesBefore = lines(list);
        list->setFocus();
        select(list, 3);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(s.project.strang[1].Nts, qint16(before->strang[1].Nts - 1));
        QVERIFY(lines(strangs) != overviewBefore);
        auto* undo = ui.main->findChild<QAction*>(QStringLiteral("mnuEUndo"));
        QCOMPARE(undo->text(), QStringLiteral("&Rückgängig: Löschen Teilstrecke 1.3  Strg+Z"));

        undoKey(list);
        QCOMPARE(sameProject(*before, s.project), QString());
        QCOMPARE(projectFileBytes(s), fileBefore);
        QCOMPARE(lines(list), linesBefore);
        QCOMPARE(lines(strangs), overviewBefore);
        QVERIFY(!s.Changed);

        redoKey(list);
        QCOMPARE(s.project.strang[1].Nts, qint16(before->strang[1].Nts - 1));
        QCOMPARE(lines(list).size(), linesBefore.size() - 1);
    }

    // An edit in one window is shown by the others at once: the strang editor's line and the
    // main window's summary after a section's flow changes.
    void otherWindowsShowAnEditAtOnce() {
        Heating ui;
        QVERIFY(ui.main);
        Session& s = ui.s;
        s.Sb = 1;
        auto* strang = ui.windows.openAs<FrmStrang>(windowName::frmStrang);
        QVERIFY(strang && activate(strang));
        auto* list = strang->findChild<QListWidget*>(QStringLiteral("lstTeilstr"));
        const QString line = list->item(1)->text();
        FrmTeilstr* w = openSection(ui, 1, 2);
        QVERIFY(w);
        typeInto(box(w, "txtPar"), QStringLiteral("3"));
        focusTo(box(w, "txtLang"));
        QCOMPARE(s.project.slot(2, 1).Par, qint16(3));
        QVERIFY2(list->item(1)->text() != line, qPrintable(list->item(1)->text()));
        QVERIFY(list->item(1)->text().contains(QStringLiteral("  3")));
    }

    // Every window's title marks unsaved changes; saving takes the mark away and keeps the
    // history, and undoing behind the save marks the project changed again.
    void titleMarksUnsavedChanges() {
        Heating ui;
        QVERIFY(ui.main);
        Session& s = ui.s;
        FrmTeilstr* w = openSection(ui, 2, 1);
        QVERIFY(w);
        QVERIFY(!w->windowTitle().endsWith(u'*'));
        typeInto(box(w, "txtLang"), QStringLiteral("3"));
        focusTo(box(w, "txtKs"));
        QVERIFY(w->windowTitle().endsWith(u'*'));
        QVERIFY(activate(ui.main.get()));
        ui.main->saveProjectCmd();
        QVERIFY(!s.Changed);
        QVERIFY(!w->windowTitle().endsWith(u'*'));
        QVERIFY(!ui.main->windowTitle().endsWith(u'*'));
        undoKey(ui.main.get());
        QVERIFY(s.Changed);
        QVERIFY(w->windowTitle().endsWith(u'*'));
    }
};

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
