// Random input to every window of the program: seeded random keys, typed text, clicks,
// menu choices, focus moves, wheel turns and resizes, with the dialogs answering at
// random, on the sample heating project. A run fails on a crash, a sanitizer report or an
// assertion (the process dies), on a file the program saved that does not read back as it
// was written, and on an error-log notice that random input does not explain.
//
// KALVEX_MONKEY_EVENTS: events per window (default 300). KALVEX_MONKEY_SEED: the seed
// (default: a fresh one each run, printed; each window's run derives its own from it).
// KALVEX_MONKEY_TRACE=1 prints every event, so a failure found with a seed can be followed
// step by step.

#include "app/program.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "files/valvefile.h"
#include "forms/frmselect.h"
#include "testsupport.h"
#include "ui/fonts.h"
#include "ui/scripteddialogs.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <random>

namespace {

int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// The dice of one run. Only std::mt19937's raw output is used: it is the same on every
// platform, so a seed repeats a run anywhere.
class Dice {
  public:
    explicit Dice(quint32 seed) : gen_(seed) {}
    int below(int n) { return n <= 1 ? 0 : int(gen_() % quint32(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class List> auto& pick(List& list) { return list[below(int(list.size()))]; }

  private:
    std::mt19937 gen_;
};

// Texts a user might type or paste: numbers in both notations, the file's own marks,
// characters of the code page and some beyond it.
QString randomText(Dice& d) {
    static const QStringList pieces = {
        QStringLiteral("0"),      QStringLiteral("1"),      QStringLiteral("7"),
        QStringLiteral("12,5"),   QStringLiteral("0.25"),   QStringLiteral("-3"),
        QStringLiteral("1E38"),   QStringLiteral("9E99"),   QStringLiteral("1e-45"),
        QStringLiteral("32767"),  QStringLiteral("99999"),  QStringLiteral(" "),
        QStringLiteral(","),      QStringLiteral("."),      QStringLiteral("\""),
        QStringLiteral("#TRUE#"), QStringLiteral("Wasser"), QStringLiteral("DN 20"),
        QStringLiteral("äöüß"),   QStringLiteral("€"),      QStringLiteral("Ω"),
        QStringLiteral("→"),      QStringLiteral("\t"),     QStringLiteral("x"),
        QStringLiteral("Strang"), QStringLiteral("Kessel"), QStringLiteral("ÿ"),
        QStringLiteral("😀"),      QStringLiteral("-"),      QStringLiteral("+"),
    };
    QString t;
    const int n = 1 + d.below(4);
    for (int k = 0; k < n; ++k) t += d.pick(pieces);
    return t;
}

// Dialogs that answer at random: yes or no, a text or nothing, a file from the pool (of
// the right kind or not, existing or not) or nothing, a font or nothing, a printer or not.
class RandomDialogs : public ScriptedDialogs {
  public:
    RandomDialogs(Dice& dice, QStringList files) : dice_(dice), files_(std::move(files)) {}

    bool ask(QWidget* parent, const QString& title, const QString& text, Icon icon,
             bool yesIsDefault) override {
        answers = {dice_.chance(50)};
        return ScriptedDialogs::ask(parent, title, text, icon, yesIsDefault);
    }
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& initial) override {
        inputs = {dice_.chance(20) ? std::nullopt : std::optional<QString>(randomText(dice_))};
        return ScriptedDialogs::input(parent, title, prompt, initial);
    }
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override {
        files = {chooseFile()};
        return ScriptedDialogs::openFile(parent, request);
    }
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override {
        files = {chooseFile()};
        return ScriptedDialogs::saveFile(parent, request);
    }
    std::optional<FontChoice> font(QWidget* parent, const FontRequest& request) override {
        static const QStringList families = {QStringLiteral("Carlito"),
                                             QStringLiteral("DejaVu Sans Mono"),
                                             QStringLiteral("Liberation Mono")};
        FontChoice c{dice_.pick(families), dice_.chance(50), float(4 + dice_.below(30))};
        fonts = {dice_.chance(30) ? std::nullopt : std::optional<FontChoice>(c)};
        return ScriptedDialogs::font(parent, request);
    }
    bool printer(QWidget* parent) override {
        printers = {dice_.chance(60)};
        return ScriptedDialogs::printer(parent);
    }

    // What was shown and printed is not looked at; a long run must not hoard it.
    void forget() {
        shown.clear();
        documents.clear();
    }

  private:
    std::optional<QString> chooseFile() {
        if (dice_.chance(25)) return std::nullopt;
        return dice_.pick(files_);
    }
    Dice& dice_;
    QStringList files_;
};

// One program run: the program folder with the shipped files, a work folder with the
// sample files (intact, damaged, of every kind) and the main window on the heating project.
struct Program {
    TestSession t;
    Session& s = t.s;
    QString work;
    Dice dice;
    std::unique_ptr<RandomDialogs> dialogs;
    std::unique_ptr<Windows> windows;
    std::unique_ptr<FrmSelect> main;
    QStringList pool; // the files the dialogs choose from

    explicit Program(quint32 seed) : dice(seed) {
        t.installData();
        work = t.path(QStringLiteral("work"));
        QDir().mkpath(work);
        const QString src = QStringLiteral(KALVEX_SOURCE_DIR);
        for (const char* f : {"examples/Heizung.kx", "examples/Lueftung.kx", "examples/V-DN15.txt",
                              "examples/V-Thermostat.txt", "examples/Ahornweg.df",
                              "tests/files/data/v40.kx", "tests/files/data/v45.kx"}) {
            const QString from = src + u'/' + QString::fromLatin1(f);
            QFile::copy(from, workFile(QFileInfo(from).fileName()));
        }
        QByteArray heizung = readBytes(workFile(QStringLiteral("Heizung.kx")));
        writeBytes(workFile(QStringLiteral("Kaputt.kx")), heizung.left(7000));
        writeBytes(workFile(QStringLiteral("V-Kaputt.txt")),
                   readBytes(workFile(QStringLiteral("V-DN15.txt"))).left(90));
        writeBytes(workFile(QStringLiteral("Leer.kx")), {});

        // Files to open and to save to: the samples, names not there yet, a name that is
        // no project name, a folder that does not exist, the program's help files.
        for (const QString& f : QDir(work).entryList(QDir::Files)) pool << workFile(f);
        pool << workFile(QStringLiteral("Neu.kx")) << workFile(QStringLiteral("V-Neu.txt"))
             << workFile(QStringLiteral("ohne Endung")) << workFile(QStringLiteral(".kx"))
             << workFile(QStringLiteral("fehlt/Projekt.kx")) << t.path(QStringLiteral("1_Info.hlp"))
             << t.path(QStringLiteral("4_Fenster2-4.bmp")) << work;
        dialogs = std::make_unique<RandomDialogs>(dice, pool);
        windows = std::make_unique<Windows>(s, *dialogs);
        defineWindows(*windows);
        s.settings.PathKalvex = work;
    }
    ~Program() {
        // Every window closes before the session goes; questions on the way answer no.
        windows->closeOthers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What the windows said as they closed is held to the same rule: the session fails
        // on what is left.
        t.notices.removeIf([this](const QString& n) { return explained(n); });
    }

    QString workFile(const QString& name) const { return work + u'/' + name; }

    // Whether a notice of the error log is what the program is meant to say to random input.
    // A shipped table that no longer opens, settings that cannot be saved, the error log
    // itself failing or any other failure of a calculation is a fault.
    bool explained(const QString& notice) const {
        if (notice.startsWith(QStringLiteral("Fehler beim Speichern der Fehlerdatei")))
            return false;
        // Random clicks open damaged and missing files and save where nothing can be saved,
        // on purpose: a file of the pool, or one the notice names without its path.
        if (notice.startsWith(QStringLiteral("Fehler beim ")))
            return notice.contains(work) || !notice.contains(s.programDir) ||
                   std::any_of(pool.begin(), pool.end(),
                               [&](const QString& f) { return notice.contains(f); });
        static const QStringList stops = {
            // Any number typed as a reference strang is taken; one beyond the strangs is the
            // calculation's logged index error, as for such a reference read from a file.
            QStringLiteral("Fehler Index außerhalb des Bereichs: Referenzstrang-Nr "),
            // Random numbers multiplied (a zeta value by its count) may leave the float
            // range: the calculation logs that and stops, as for such values from a file.
            QStringLiteral("Fehler Überlauf bei "),
        };
        return std::any_of(stops.begin(), stops.end(),
                           [&](const QString& p) { return notice.startsWith(p); });
    }
    bool start() {
        main = startMainWindow(*windows, workFile(QStringLiteral("Heizung.kx")));
        return main != nullptr;
    }
};

// The events of one run, sent from the event loop one at a time. Each step schedules the
// next before it acts, so when an event opens a modal dialog the following steps run
// inside the dialog's own loop and go to the dialog, as the user's would.
class Monkey : public QObject {
  public:
    Monkey(Program& p, const QString& under, int events)
        : p_(p), under_(under), events_(events),
          trace_(qEnvironmentVariableIsSet("KALVEX_MONKEY_TRACE")) {}

    QString failure;
    QMap<QString, int> perWindow; // events by the window that received them
    int savedFilesChecked = 0;
    int snapshotsChecked = 0;
    int noticesChecked = 0;

    void run() {
        snapshotFiles();
        QTimer::singleShot(0, this, [this] { step(); });
        loop_.exec();
    }

  private:
    void step() {
        checkSavedFiles();
        if (!failure.isEmpty() || done_ >= events_) {
            checkNotices();
            // Leave the way the user would: close what is open on top, then stop.
            if (QWidget* w = QApplication::activePopupWidget()) {
                w->close();
            } else if (QWidget* w = QApplication::activeModalWidget()) {
                w->close();
            } else {
                loop_.quit();
                return;
            }
            QTimer::singleShot(0, this, [this] { step(); });
            return;
        }
        QTimer::singleShot(0, this, [this] { step(); });
        ++done_;
        if (done_ % 250 == 0) {
            checkProjectSaves();
            p_.dialogs->forget();
            checkNotices();
        }
        act(target());
    }

    // The window the next event goes to: an open menu or modal dialog, or else mostly the
    // window under test (opened again when it was closed), sometimes another window.
    QWidget* target() {
        if (QWidget* w = QApplication::activePopupWidget()) return w;
        if (QWidget* w = QApplication::activeModalWidget()) return w;
        if (p_.main && !p_.main->isVisible()) p_.main->show(); // as if started again
        QWidget* w = under_ == windowName::frmSelect ? p_.main.get() : p_.windows->find(under_);
        if (!w) {
            note(QStringLiteral("open ") + under_);
            w = p_.windows->open(under_);
            if (!w) w = p_.main.get(); // a window that does not open at all now
        }
        if (p_.dice.chance(15)) {
            QList<QWidget*> others;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && t != w && !t->inherits("QMenu")) others << t;
            if (!others.isEmpty()) w = p_.dice.pick(others);
        }
        if (QApplication::activeWindow() != w) w->activateWindow();
        return w;
    }

    void act(QWidget* top) {
        ++perWindow[top->objectName().isEmpty()
                        ? QString::fromLatin1(top->metaObject()->className())
                        : top->objectName()];
        const int r = p_.dice.below(100);
        if (r < 38) return key(top);
        if (r < 52) return text(top);
        if (r < 76) return click(top);
        if (r < 84) return menuChoice(top);
        if (r < 90) return focus(top);
        if (r < 93) return wheel(top);
        if (r < 96) return resize(top);
        return openWindow();
    }

    void key(QWidget* top) {
        static const QList<Qt::Key> keys = {
            Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Escape,
            Qt::Key_Space,  Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Home,
            Qt::Key_End,    Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
            Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_F1,     Qt::Key_F2,     Qt::Key_F3,
            Qt::Key_F4,     Qt::Key_F5,        Qt::Key_F6,     Qt::Key_F7,     Qt::Key_F8,
            Qt::Key_F9,     Qt::Key_F10,       Qt::Key_F11,    Qt::Key_F12,    Qt::Key_A,
            Qt::Key_B,      Qt::Key_C,         Qt::Key_D,      Qt::Key_E,      Qt::Key_F,
            Qt::Key_I,      Qt::Key_K,         Qt::Key_N,      Qt::Key_O,      Qt::Key_P,
            Qt::Key_S,      Qt::Key_V,         Qt::Key_W,      Qt::Key_X,      Qt::Key_Z,
            Qt::Key_0,      Qt::Key_1,         Qt::Key_5,      Qt::Key_9,      Qt::Key_Comma,
            Qt::Key_Period, Qt::Key_Minus,     Qt::Key_Plus,
        };
        static const QList<Qt::KeyboardModifiers> mods = {
            Qt::NoModifier,
            Qt::NoModifier,
            Qt::NoModifier,
            Qt::NoModifier,
            Qt::NoModifier,
            Qt::NoModifier,
            Qt::ShiftModifier,
            Qt::ControlModifier,
            Qt::AltModifier,
            Qt::ControlModifier | Qt::AltModifier,
            Qt::ControlModifier | Qt::ShiftModifier,
        };
        const Qt::Key k = p_.dice.pick(keys);
        const Qt::KeyboardModifiers m = p_.dice.pick(mods);
        QWidget* to = focusIn(top);
        note(QStringLiteral("key %1 mods %2 to %3")
                 .arg(int(k), 0, 16)
                 .arg(int(m), 0, 16)
                 .arg(name(to)));
        QTest::keyClick(to, k, m);
    }

    void text(QWidget* top) {
        const QPointer<QWidget> to = focusIn(top);
        const QString t = randomText(p_.dice);
        note(QStringLiteral("text \"%1\" to %2").arg(t, name(to)));
        for (QChar c : t) {
            if (to.isNull()) return;
            QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    void click(QWidget* top) {
        QWidget* to = pickChild(top, [](QWidget* w) { return w->isEnabled(); });
        const QPoint at(p_.dice.below(std::max(1, to->width())),
                        p_.dice.below(std::max(1, to->height())));
        static const QList<Qt::MouseButton> buttons = {Qt::LeftButton, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::RightButton};
        const Qt::MouseButton b = p_.dice.pick(buttons);
        const bool twice = p_.dice.chance(12);
        note(QStringLiteral("%1click %2 at %3,%4 on %5")
                 .arg(twice ? QStringLiteral("double ") : QString())
                 .arg(int(b))
                 .arg(at.x())
                 .arg(at.y())
                 .arg(name(to)));
        if (twice)
            QTest::mouseDClick(to, b, Qt::NoModifier, at);
        else
            QTest::mouseClick(to, b, Qt::NoModifier, at);
    }

    // A menu entry or other action of the window, as chosen from its menu.
    void menuChoice(QWidget* top) {
        QList<QAction*> actions;
        for (QAction* a : top->findChildren<QAction*>())
            if (a->isEnabled() && !a->isSeparator()) actions << a;
        if (actions.isEmpty()) return key(top);
        QAction* a = p_.dice.pick(actions);
        note(QStringLiteral("menu %1 \"%2\"").arg(a->objectName(), a->text()));
        a->trigger();
    }

    void focus(QWidget* top) {
        QWidget* to = pickChild(
            top, [](QWidget* w) { return w->isEnabled() && w->focusPolicy() != Qt::NoFocus; });
        note(QStringLiteral("focus ") + name(to));
        to->setFocus(Qt::TabFocusReason);
    }

    void wheel(QWidget* top) {
        QWidget* to = pickChild(top, [](QWidget* w) { return w->isEnabled(); });
        const QPointF at(p_.dice.below(std::max(1, to->width())),
                         p_.dice.below(std::max(1, to->height())));
        const int delta = (p_.dice.chance(50) ? 1 : -1) * 120 * (1 + p_.dice.below(3));
        note(QStringLiteral("wheel %1 on %2").arg(delta).arg(name(to)));
        QWheelEvent e(at, to->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(to, &e);
    }

    void resize(QWidget* top) {
        const QSize size(60 + p_.dice.below(1500), 40 + p_.dice.below(1000));
        note(QStringLiteral("resize %1 to %2x%3")
                 .arg(name(top))
                 .arg(size.width())
                 .arg(size.height()));
        top->resize(size);
    }

    void openWindow() {
        if (QApplication::activeModalWidget()) return; // the user cannot reach the menu now
        QStringList names = p_.windows->definedNames();
        const QString n = p_.dice.pick(names);
        note(QStringLiteral("open ") + n);
        p_.windows->open(n);
    }

    // The control that has the focus in the window, or the window itself.
    static QWidget* focusIn(QWidget* top) {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == top ? f : top;
    }

    template <class Ok> QWidget* pickChild(QWidget* top, Ok ok) {
        QList<QWidget*> candidates{top};
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible() && ok(w)) candidates << w;
        return p_.dice.pick(candidates);
    }

    static QString name(QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    }
    void note(const QString& what) {
        if (trace_) qDebug("%d %s", done_, qPrintable(what));
    }

    // The files the program may have written: every project, valve file and the settings.
    QMap<QString, QPair<qint64, QDateTime>> stamps_;
    QStringList watchedFiles() const {
        QStringList out;
        for (const QString& f : QDir(p_.work).entryList(QDir::Files)) out << p_.workFile(f);
        out << p_.t.path(QStringLiteral("Userp.txt"));
        return out;
    }
    void snapshotFiles() {
        for (const QString& f : watchedFiles()) {
            const QFileInfo i(f);
            stamps_[f] = {i.size(), i.lastModified()};
        }
    }
    void checkSavedFiles() {
        if (!failure.isEmpty()) return;
        for (const QString& f : watchedFiles()) {
            const QFileInfo i(f);
            const QPair<qint64, QDateTime> stamp{i.size(), i.lastModified()};
            if (stamps_.value(f) == stamp) continue;
            stamps_[f] = stamp;
            checkFile(f);
        }
    }

    // A file the program has just written reads back: a project to a project that saves
    // to the same bytes, a valve file into a slot, the settings at the next start.
    void checkFile(const QString& path) {
        ++savedFilesChecked;
        TestSession fresh;
        fresh.s.programDir = p_.s.programDir;
        const QString name = QFileInfo(path).fileName();
        if (name.endsWith(QStringLiteral(".kx"), Qt::CaseInsensitive)) {
            if (!ReadProject(fresh.s, path)) {
                fail(QStringLiteral("the saved project %1 does not read back: %2")
                         .arg(path, fresh.notices.join(u' ')));
                return;
            }
            fresh.s.SavePath = fresh.path(QStringLiteral("again.kx"));
            if (SaveProject(fresh.s) != SaveResult::Saved ||
                readBytes(fresh.s.SavePath) != readBytes(path))
                fail(
                    QStringLiteral("the saved project %1 reads back to another project").arg(path));
        } else if (name.startsWith(QStringLiteral("V-")) &&
                   name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
            if (!openValveIntoSlot(fresh.s, path, 1))
                fail(QStringLiteral("the saved valve file %1 does not read back: %2")
                         .arg(path, fresh.notices.join(u' ')));
        } else if (name == u"Userp.txt") {
            if (!LoadStartup(fresh.s))
                fail(QStringLiteral("the saved settings do not read back: ") +
                     fresh.notices.join(u' '));
        }
    }

    // Whatever state the windows have put the project in saves and reads back.
    void checkProjectSaves() {
        ++snapshotsChecked;
        TestSession copy;
        copy.s.project = p_.s.project;
        copy.s.tables = p_.s.tables;
        copy.s.Ptitel = p_.s.Ptitel;
        copy.s.SavePath = copy.path(QStringLiteral("snapshot.kx"));
        if (SaveProject(copy.s) != SaveResult::Saved) {
            fail(QStringLiteral("the project in memory does not save"));
            return;
        }
        checkFile(copy.s.SavePath);
    }

    // Every notice since the last look is explained by the random input, or the run fails.
    void checkNotices() {
        for (const QString& n : std::as_const(p_.t.notices)) {
            ++noticesChecked;
            if (!p_.explained(n)) fail(QStringLiteral("error-log notice \"%1\"").arg(n));
        }
        p_.t.notices.clear();
    }

    void fail(const QString& why) {
        if (failure.isEmpty())
            failure = QStringLiteral("%1, event %2: %3").arg(under_).arg(done_).arg(why);
    }

    Program& p_;
    QString under_;
    int events_;
    int done_ = 0;
    bool trace_;
    QEventLoop loop_;
};

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        // What the offscreen platform cannot do (raise a window, grab the keyboard) it says
        // on every try; the program asks for it rightly, and a long run would drown in it.
        static const QtMessageHandler test = qInstallMessageHandler(nullptr);
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& c, const QString& m) {
            if (!m.startsWith(QStringLiteral("This plugin does not support"))) test(type, c, m);
        });
        installFontSubstitutions();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A fresh seed each run finds what the last ones did not; printed, it repeats a run.
        bool fixed = false;
        seed_ = quint32(qEnvironmentVariableIntValue("KALVEX_MONKEY_SEED", &fixed));
        if (!fixed)
            seed_ = QRandomGenerator::system()->bounded(quint32(INT_MAX)); // read back as int
        qInfo("KALVEX_MONKEY_SEED=%u repeats this run", seed_);
    }

    void windowTakesRandomInput_data() {
        QTest::addColumn<QString>("window");
        // Every window the program defines, asked of the program itself, and the main
        // window, which the program makes on its own.
        Program p(0);
        QStringList names = p.windows->definedNames();
        names.removeAll(windowName::frmSelect);
        names.prepend(windowName::frmSelect);
        for (const QString& n : names) QTest::newRow(qPrintable(n)) << n;
    }
    void windowTakesRandomInput() {
        QFETCH(QString, window);
        const int events = envNumber("KALVEX_MONKEY_EVENTS", 300);
        // Each window's run has its own seed, so that one window's changes leave the others'
        // runs as they were.
        const QByteArray name = window.toUtf8();
        const quint32 seed = seed_ ^ (quint32(qChecksum(name)) << 16);
        qDebug("%s: %d events, seed %u", qPrintable(window), events, seed);

        Program p(seed);
        QVERIFY(p.start());
        Monkey m(p, window, events);
        m.run();
        for (auto it = m.perWindow.cbegin(); it != m.perWindow.cend(); ++it)
            qDebug("  %s: %d events", qPrintable(it.key()), it.value());
        qDebug("  files the program saved, read back: %d; project in memory saved and read "
               "back: %d times; error-log notices looked at: %d",
               m.savedFilesChecked - m.snapshotsChecked, m.snapshotsChecked, m.noticesChecked);
        if (!m.failure.isEmpty())
            QFAIL(qPrintable(m.failure + QStringLiteral(" (KALVEX_MONKEY_SEED=%1)").arg(seed_)));
    }

  private:
    quint32 seed_ = 0;
};

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
