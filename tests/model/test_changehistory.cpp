// The history of changes: every kind of step done, undone and redone gives the project back
// field by field and the saved file byte for byte; long random runs undo to the start;
// whether the project counts as changed follows the saved state.

#include "calc/pipesizing.h"
#include "calc/recalc.h"
#include "files/historysettings.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "files/valvefile.h"
#include "model/changehistory.h"
#include "model/records.h"
#include "model/session.h"
#include "model/strangedit.h"
#include "model/timeunit.h"
#include "projectdiff.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Checks the change history against the session's project, with no windows involved. Each test
// builds a Heating session, whose loaded and recalculated project is the history's starting image.
// It then changes s.project in place and calls s.history.record with a label and a ChangeScope.
// Undo and redo must then give the project back, compared field by field through differences and
// byte for byte through projectFileBytes. s.Changed must follow whether the current image is the
// saved one. record returns false when no input changed, so tests count a step only on true.
QString differences(const Project& a, const Project& b) {
    ProjectDifferences d;
    d.withUnstored = true;
    d.project(a, b);
    // Only the first eight difference lines are joined, so an empty string means the projects
    // agree and a failing QCOMPARE prints a short excerpt.
    return d.lines.mid(0, 8).join(u'\n');
}

// The example project is read and then recalculated before the history is reset, so the reset
// takes the calculated project as its base image and nothing can be undone at the start.
struct Heating : TestSession {
    Heating() {
        installData();
        QVERIFY(LoadStartup(s));
        QVERIFY(ReadProject(s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/Heizung.kx")));
        calc::recalcNetwork(s);
        s.history.reset();
    }
};

// A change as a window makes it: in place, then recorded with the scope it names.
struct Edit {
    // Compared with undoLabel after recording, so the menu text a window would show is checked
    // too.
    QString label;
    std::function<void(Session&)> change;
    // Handed to record with the label; the scopes below go from one section up to everything.
    ChangeScope scope;
};

} // namespace

class TestChangeHistory : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyKindOfStep_data();
    void everyKindOfStep();
    void randomEditsUndoneAndRedone();
    void savedStateDecidesChanged();
    void openingAndNewClearTheHistory();
    void resultsAloneMakeNoStep();
    void limitDropsTheOldest();
    void noticeNamesWhatChanged();
    void stepsKeptAreASetting_data();
    void stepsKeptAreASetting();
};

// Each row carries only an index into the edits vector of everyKindOfStep, so the names here must
// stay in the same order as that vector.
void TestChangeHistory::everyKindOfStep_data() {
    QTest::addColumn<int>("kind");
    const char* names[] = {"section length",
                           "section name",
                           "cross-section form",
                           "valve mode",
                           "zeta row from list",
                           "strang name and reference",
                           "insert section",
                           "delete section",
                           "copy section",
                           "insert strang",
                           "delete strang",
                           "copy strang",
                           "empty strang",
                           "valve slot opened",
                           "valve slot changed",
                           "valve slot closed",
                           "basics",
                           "header",
                           "time unit",
                           "sizing applied"};
    for (int k = 0; k < int(std::size(names)); ++k) QTest::newRow(names[k]) << k;
}

void TestChangeHistory::everyKindOfStep() {
    QFETCH(int, kind);
    Heating t;
    Session& s = t.s;
    const QString valveFile = QStringLiteral(KALVEX_SOURCE_DIR "/examples/V-DN15.txt");
    // slot takes the section first and the strang second, while sectionOf takes the strang first;
    // slot(2, 1) is section 2 of strang 1 and is recorded as sectionOf(1, 2).
    const std::vector<Edit> edits = {
        {"Länge", [](Session& s) { s.project.slot(1, 1).Lang = 9; }, ChangeScope::sectionOf(1, 1)},
        {"Name", [](Session& s) { s.project.slot(2, 1).Tsbez = QStringLiteral("Vorlauf Ost"); },
         ChangeScope::sectionOf(1, 2)},
        {"Form", [](Session& s) { s.project.slot(1, 2).RK = 1, s.project.slot(1, 2).A1 = 0.3f; },
         ChangeScope::sectionOf(2, 1)},
        {"Stellorgan", [](Session& s) { s.project.slot(3, 1).Sto = 2; },
         ChangeScope::sectionOf(1, 3)},
        {"Zeta",
         [](Session& s) {
             auto& z = s.project.slot(2, 2).zeta[1];
             z.Zetxt = QStringLiteral("Bogen 90°");
             z.Zeta = 0.5f;
             z.Anz = 2;
         },
         ChangeScope::sectionOf(2, 2)},
        {"Strang",
         [](Session& s) {
             s.project.strang[3].Rbez = QStringLiteral("Neu");
             s.project.strang[3].Stref = 2;
         },
         ChangeScope::strang(3)},
        {"Einfügen Teilstrecke", [](Session& s) { insertSectionAt(s.project, 1, 2, s.copyMark); },
         ChangeScope::strang(1)},
        {"Löschen Teilstrecke", [](Session& s) { deleteSection(s.project, 1, 1, s.copyMark); },
         ChangeScope::strang(1)},
        {"Kopieren Teilstrecke",
         [](Session& s) {
             s.copyMark = {2, 1};
             insertSectionAt(s.project, 1, 3, s.copyMark);
         },
         ChangeScope::strang(1)},
        {"Einfügen Strang", [](Session& s) { insertStrang(s.project, 2); },
         ChangeScope::allStrangs()},
        {"Löschen Strang", [](Session& s) { deleteStrang(s.project, 1); },
         ChangeScope::allStrangs()},
        {"Kopieren Strang",
         [](Session& s) {
             // Strang 10 is cleared first and then filled with a copy of strang 2.
             ClearStrang(s.project, 10);
             CopyStrang(s.project, 2, 10);
         },
         ChangeScope::allStrangs()},
        {"Leeren Strang", [](Session& s) { ClearStrang(s.project, 2); }, ChangeScope::allStrangs()},
        {"Ventil öffnen", [&](Session& s) { openValveIntoSlot(s, valveFile, 3); },
         ChangeScope::valveSlots()},
        {"Ventil ändern", [](Session& s) { s.project.valve[1].preset[2].VeKv = 0.77f; },
         ChangeScope::valveSlots()},
        {"Ventil schließen", [](Session& s) { s.project.valve[1] = ValveSlot{}; },
         ChangeScope::valveSlots()},
        {"Grundlagen",
         [](Session& s) {
             s.project.Rhof = 990;
             s.project.Kvnr = 0;
         },
         ChangeScope::headOnly()},
        {"Objekt", [](Session& s) { s.project.Obj[3] = QStringLiteral("Musterweg 1"); },
         ChangeScope::headOnly()},
        {"Zeiteinheit",
         [](Session& s) {
             // The values are converted from the old unit to the new one before Tim is switched; 1
             // - Tim toggles between 0 and 1, so a project in unit 0 becomes unit 1 with the text
             // "h".
             convertTimeUnit(s.project, s.project.Tim, qint16(1 - s.project.Tim));
             s.project.Tim = qint16(1 - s.project.Tim);
             s.project.TimTxt = s.project.Tim ? QStringLiteral("h") : QStringLiteral("s");
         },
         ChangeScope::everything()},
        {"Dimensionierung",
         [](Session& s) {
             const auto series = calc::pipeSeriesList(s.tables);
             // A failing QVERIFY here returns only from the lambda, which is why the test checks
             // currentTestFailed right after calling change.
             QVERIFY(!series.isEmpty());
             for (const auto& row : calc::proposeSizes(s.project, series.last(), {}))
                 if (row.change) calc::applySize(s.project, row);
         },
         ChangeScope::allStrangs()},
    };
    const Edit& e = edits[size_t(kind)];

    const auto before = std::make_unique<Project>(s.project);
    const QByteArray fileBefore = projectFileBytes(s);
    e.change(s);
    if (QTest::currentTestFailed()) return;
    s.project.slot(0, 0).Ok = false; // as every editing window does
    // false would mean the history found no changed input against its last image.
    QVERIFY2(s.history.record(e.label, e.scope), "the edit made no step");
    QVERIFY(s.Changed);
    const auto after = std::make_unique<Project>(s.project);
    const QByteArray fileAfter = projectFileBytes(s);
    QVERIFY(fileAfter != fileBefore);
    QCOMPARE(s.history.undoLabel(), e.label);

    QVERIFY(s.history.undo());
    QCOMPARE(differences(*before, s.project), QString());
    QCOMPARE(projectFileBytes(s), fileBefore);
    // The starting image is the saved state, so undoing the only step clears Changed and leaves
    // nothing to undo.
    QVERIFY(!s.Changed);
    QVERIFY(!s.history.canUndo());

    QVERIFY(s.history.redo());
    QCOMPARE(differences(*after, s.project), QString());
    QCOMPARE(projectFileBytes(s), fileAfter);
    QVERIFY(s.Changed);
    QVERIFY(!s.history.canRedo());
}

void TestChangeHistory::randomEditsUndoneAndRedone() {
    Heating t;
    Session& s = t.s;
    // A fixed seed makes every run draw the same 200 edits.
    QRandomGenerator rng(28);
    const auto start = std::make_unique<Project>(s.project);
    int steps = 0;
    for (int n = 0; n < 200; ++n) {
        Project& p = s.project;
        // bounded excludes the upper bound: i runs over strangs 1 to 7 and j over sections 1 to
        // 11.
        const int i = int(rng.bounded(1, 8));
        const int j = int(rng.bounded(1, 12));
        QString label = QStringLiteral("Schritt %1").arg(n);
        ChangeScope scope = ChangeScope::sectionOf(i, j);
        switch (rng.bounded(9)) {
        case 0:
            p.slot(j, i).Lang = float(rng.bounded(1000)) / 10;
            break;
        case 1:
            p.slot(j, i).Tsbez = QStringLiteral("T%1").arg(n);
            break;
        case 2:
            p.slot(j, i).Dia = float(rng.bounded(10, 80)) / 1000;
            break;
        case 3:
            // Capping the position at Nts + 1 turns a position past the end into an append.
            insertSectionAt(p, i, std::min<int>(j, p.strang[i].Nts + 1), s.copyMark);
            scope = ChangeScope::strang(i);
            break;
        case 4:
            // The lower bound of 1 keeps the position valid when the strang has no sections.
            deleteSection(p, i, std::max(1, std::min<int>(j, p.strang[i].Nts)), s.copyMark);
            scope = ChangeScope::strang(i);
            break;
        case 5:
            // When the last strang is in use no strang is inserted, so record may find nothing
            // changed; that is why steps counts only the true results.
            if (!p.strang[kStrangs].inUse()) insertStrang(p, i);
            scope = ChangeScope::allStrangs();
            break;
        case 6:
            deleteStrang(p, i);
            scope = ChangeScope::allStrangs();
            break;
        case 7:
            p.Obj[int(rng.bounded(30))] = QStringLiteral("Text %1").arg(n);
            scope = ChangeScope::headOnly();
            break;
        default:
            p.valve[int(rng.bounded(1, 7))].preset[int(rng.bounded(20))].VeKv = float(n);
            scope = ChangeScope::valveSlots();
            break;
        }
        // Results a calculation finds now and then are no steps of their own.
        if (n % 17 == 0) calc::recalcNetwork(s);
        if (s.history.record(label, scope)) ++steps;
    }
    // At most 50 of the 200 draws may have produced no step.
    QVERIFY(steps > 150);
    const auto last = std::make_unique<Project>(s.project);
    int undone = 0;
    while (s.history.undo()) ++undone;
    // Each recorded step is undone exactly once before undo reports false.
    QCOMPARE(undone, steps);
    // Every input comes back exactly. The results are those each image was taken with (a
    // calculation between steps changes results without a step), so both are compared as
    // the network calculation finds them again.
    const auto calculatedFrom = [&](const Project& p) {
        // Keeps the session's project in c, calculates p in the session and swaps back, so the
        // session is unchanged and c holds p with fresh results.
        auto c = std::make_unique<Project>(s.project);
        s.project = p;
        calc::recalcNetwork(s);
        std::swap(*c, s.project);
        return c;
    };
    QCOMPARE(differences(*calculatedFrom(*start), *calculatedFrom(s.project)), QString());
    // redo is called until it reports false; the loop needs no body.
    while (s.history.redo()) {
    }
    QCOMPARE(differences(*calculatedFrom(*last), *calculatedFrom(s.project)), QString());
}

void TestChangeHistory::savedStateDecidesChanged() {
    Heating t;
    Session& s = t.s;
    // A path in the test's own folder, so SaveProject writes nothing into the examples.
    s.SavePath = t.path(QStringLiteral("H.kx"));
    s.project.slot(1, 1).Lang = 9;
    s.history.record(QStringLiteral("a"), ChangeScope::sectionOf(1, 1));
    QCOMPARE(SaveProject(s), SaveResult::Saved);
    QVERIFY(!s.Changed);
    QVERIFY(s.history.canUndo()); // saving keeps the history

    s.history.undo();
    QVERIFY2(s.Changed, "undo behind the saved state is a change");
    s.history.redo();
    QVERIFY2(!s.Changed, "back at the saved state");

    // Recording a new step from the saved state marks a change, and undoing it returns to the
    // saved image.
    s.project.slot(1, 1).Lang = 10;
    s.history.record(QStringLiteral("b"), ChangeScope::sectionOf(1, 1));
    QVERIFY(s.Changed);
    s.history.undo();
    QVERIFY(!s.Changed);

    // A new step after an undo behind the saved state leaves that state out of reach.
    s.history.undo();
    s.project.slot(2, 1).Lang = 3;
    s.history.record(QStringLiteral("c"), ChangeScope::sectionOf(1, 2));
    s.history.undo();
    QVERIFY(s.Changed);
}

void TestChangeHistory::openingAndNewClearTheHistory() {
    Heating t;
    Session& s = t.s;
    // Each clearing action runs after one recorded edit, so there is a step and a changed flag for
    // it to clear.
    for (const auto& clear : std::vector<std::function<void()>>{
             [&] { ReadProject(s, QStringLiteral(KALVEX_SOURCE_DIR "/examples/Lueftung.kx")); },
             [&] { ClearProject(s); }}) {
        s.project.slot(1, 1).Lang = 9;
        QVERIFY(s.history.record(QStringLiteral("a"), ChangeScope::sectionOf(1, 1)));
        clear();
        QVERIFY(!s.history.canUndo());
        QVERIFY(!s.history.canRedo());
        QVERIFY(!s.Changed);
        // The images are those of the new project: nothing of it counts as changed.
        QVERIFY(!s.history.record(QStringLiteral("b"), ChangeScope::everything()));
    }
}

void TestChangeHistory::resultsAloneMakeNoStep() {
    Heating t;
    Session& s = t.s;
    // Only a result and the Ok flag change, and record must find no step in them.
    s.project.slot(1, 1).Dpl = 123;
    s.project.slot(0, 0).Ok = false;
    QVERIFY(!s.history.record(QStringLiteral("x"), ChangeScope::everything()));
    QVERIFY(!s.history.canUndo());
    // Unchanged inputs after an undo are not a step either.
    s.project.slot(1, 1).Lang = 2;
    QVERIFY(s.history.record(QStringLiteral("y"), ChangeScope::sectionOf(1, 1)));
    s.history.undo();
    // After the undo the project equals the current image; record makes no step and must not drop
    // the redo either.
    QVERIFY(!s.history.record(QStringLiteral("z"), ChangeScope::everything()));
    QVERIFY(s.history.canRedo());
}

void TestChangeHistory::limitDropsTheOldest() {
    Heating t;
    Session& s = t.s;
    // With a limit of 5, recording Lang 1 to 8 keeps the steps that set 4 to 8; five undos reach
    // the image of step 3, which sets Lang to 3.
    s.history.setLimit(5);
    for (int n = 1; n <= 8; ++n) {
        s.project.slot(1, 1).Lang = float(n);
        s.history.record(QString::number(n), ChangeScope::sectionOf(1, 1));
    }
    QCOMPARE(s.history.size(), std::size_t(5));
    int undone = 0;
    while (s.history.undo()) ++undone;
    QCOMPARE(undone, 5);
    QCOMPARE(s.project.slot(1, 1).Lang, 3.0f);
    // The loaded image was dropped with the oldest steps, so no image left in the history matches
    // the saved file.
    QVERIFY2(s.Changed, "the saved state has left the history");
}

void TestChangeHistory::noticeNamesWhatChanged() {
    Heating t;
    Session& s = t.s;
    QSignalSpy spy(&s.history, &ChangeHistory::changed);
    const int source = 0;
    s.project.slot(2, 3).Lang = 7;
    // The address passed as source comes back unchanged in the notice, compared only as a pointer.
    s.history.record(QStringLiteral("a"), ChangeScope::sectionOf(3, 2), &source);
    deleteStrang(s.project, 2);
    s.history.record(QStringLiteral("b"), ChangeScope::allStrangs());
    s.history.undo();
    // One notice for each of the two recorded steps and one for the undo.
    QCOMPARE(spy.size(), 3);
    const auto edit = spy[0][0].value<ChangeNotice>();
    QCOMPARE(edit.kind, ChangeNotice::Kind::Edit);
    QCOMPARE(edit.source, static_cast<const void*>(&source));
    QVERIFY(edit.touches(3) && !edit.touches(2) && !edit.structural());
    QCOMPARE(edit.section, qint16(2));
    const auto undo = spy[2][0].value<ChangeNotice>();
    QCOMPARE(undo.kind, ChangeNotice::Kind::Undo);
    // Undoing the strang deletion is structural and reaches strangs 2 and 4 but not strang 1,
    // which lies before the deleted one.
    QVERIFY(undo.structural() && undo.touches(2) && undo.touches(4));
    QVERIFY(!undo.touches(1));
}

void TestChangeHistory::stepsKeptAreASetting_data() {
    // Each row gives the file's bytes, the step count loadHistorySteps must return and text the
    // single notice must contain; 1000 is what every refused or missing file yields.
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no file") << QByteArray() << 1000 << QString();
    QTest::newRow("500") << QByteArray("500\r\n") << 500 << QString();
    QTest::newRow("decimal comma") << QByteArray("5,0\r\n") << 1000
                                   << QStringLiteral("2 statt 1 Werte");
    QTest::newRow("too few") << QByteArray("3\r\n") << 1000
                             << QStringLiteral("die Zahl der Schritte muss von 10 bis 30000");
    QTest::newRow("a folder") << QByteArray("/") << 1000 << QStringLiteral("Fehler beim Oeffnen");
}

void TestChangeHistory::stepsKeptAreASetting() {
    QFETCH(QByteArray, file);
    QFETCH(int, steps);
    QFETCH(QString, refusal);
    TestSession t;
    const QString path = t.path(kHistorySettingsFile);
    // For the "/" row a folder is created at the file's path, so opening it as a file fails.
    if (file == "/")
        QDir().mkpath(path);
    else if (!file.isEmpty())
        writeBytes(path, file);
    // The notice is expected before loading so that TestSession takes it as answered; the checks
    // below then read its text.
    if (!refusal.isEmpty()) t.expectNotice(QStringLiteral("Fehler beim Oeffnen"));
    QCOMPARE(loadHistorySteps(t.s), steps);
    if (!refusal.isEmpty()) {
        QCOMPARE(t.notices.size(), 1);
        QVERIFY2(t.notices[0].contains(refusal), qPrintable(t.notices[0]));
    }
}

// The history needs no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestChangeHistory)
#include "test_changehistory.moc"
