/*
 * The main window: a backdrop drawing with labels that sum up the open project, and a menu bar for
 * the file, undo and window commands. Every command that replaces the project runs the same steps
 * first: CloseOthers, mayDiscard (which asks about unsaved changes), ClearProject, then
 * letGoOfProject (which drops the recovery copy and releases the file lock). A project that was
 * read or saved takes the lock on its file and goes into the recent list. Saving first checks
 * whether the file changed on disk since it was stamped. RefreshSummary redraws the title, the
 * undo entries and the labels, and it runs on activation and after each change of the history.
 */
#include "frmselect.h"

#include "resultmenu.h"

#include "files/fbhfile.h"
#include "files/projectfile.h"
#include "files/recoverycopy.h"
#include "files/recentprojects.h"
#include "files/valvefile.h"
#include "model/session.h"
#include "pipedrawing.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/filedialog.h"
#include "ui/fonts.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

// Separates the program title from the project name or the action in window and dialog titles.
const QString kSixBlanks = QStringLiteral("      ");

// The client area: the background drawing, painted once.
class Backdrop : public QWidget {
  public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("imgBackground"));
        setFixedSize(784, 541);
    }

  protected:
    // picture_ is null only before the first paint, so the drawing runs once; every later paint
    // just copies the pixmap.
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull()) {
            const qreal ratio = devicePixelRatioF();
            // The pixmap holds device pixels. At ratio 1.5 it is 1176 by 812 pixels, yet it still
            // draws as 784 by 541 because its own ratio is set to match.
            picture_ = QPixmap(QSize(784, 541) * ratio);
            picture_.setDevicePixelRatio(ratio);
            QPainter p(&picture_);
            paintPipeDrawing(p);
        }
        QPainter(this).drawPixmap(0, 0, picture_);
    }

  private:
    QPixmap picture_;
};

// The title fonts are wider on Linux than the faces they stand in for; shrink them until
// the text fits its label rather than cut it off.
void fitText(QLabel* l) {
    QFont f = l->font();
    // Steps down by 0.25 pt until the width fits and the height fits within 3 pixels of slack. It
    // never goes below 6 pt: a text too wide at 6 pt keeps 6 pt and is cut. From 18 pt that takes
    // at most 48 steps.
    while (f.pointSizeF() > 6) {
        const QFontMetricsF m(f);
        if (m.horizontalAdvance(l->text()) <= l->width() && m.height() <= l->height() + 3) break;
        f.setPointSizeF(f.pointSizeF() - 0.25);
    }
    l->setFont(f);
}

} // namespace

FrmSelect::FrmSelect(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmSelect, QStringLiteral("1_Info.hlp"))),
      keeper_(new RecoveryKeeper(windows.s, this)) {
    // The labels are children of the backdrop. The fixed window size adds the menu bar's height to
    // the backdrop's 541, so the drawing is never squeezed.
    auto* client = new Backdrop(this);
    setCentralWidget(client);
    buildLabels(client);
    buildMenu();
    setFixedSize(784, 541 + menuBar()->sizeHint().height());

    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    // Returning true from keyPressed consumes the key; any other key is left to the window frame.
    frame_->onKey = [this](QKeyEvent* k) { return keyPressed(k); };
    frame_->onActivate = [this] { RefreshSummary(); };
    // Whatever changed the project, the summary and the undo entries show it at once.
    connect(&s.history, &ChangeHistory::changed, this, [this] { RefreshSummary(); });

    // The titles of the load step.
    lblTitel_->setText(s.Ptitel + QStringLiteral("  DRUCKVERLUSTE IN ROHR- UND KANALNETZEN"));
    // Fitted only after the title text is set, since the width needed depends on the text.
    fitText(lblTitel_);

    // The window is centred on the primary screen's free area; with no screen it keeps the
    // position the system gives it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    RefreshSummary();
}

FrmSelect::~FrmSelect() = default;

void FrmSelect::buildLabels(QWidget* c) {
    // The labels sit on the backdrop, white unless said otherwise.
    auto label = [c](const char* name, const QString& text, int x, int y, int w, int h,
                     bool white = true) {
        // The default gives labels a white background that covers the drawing; passing false
        // leaves them transparent.
        QLabel* l = makeLabel(c, QString::fromLatin1(name), text, x, y, w, h);
        if (white) paintWhite(l);
        return l;
    };
    QFont bold = calibri();
    bold.setBold(true);
    label("lbZusfassung", QStringLiteral("Zusammenfassung"), 16, 148, 217, 17)->setFont(bold);
    label("lbRho", QStringLiteral("rho"), 16, 164, 25, 17);
    lblRho_ = label("lblRho", QStringLiteral("."), 48, 164, 233, 17);
    label("lbVol", QStringLiteral("Vol"), 16, 180, 25, 17);
    lblVol_ = label("lblVol", QStringLiteral("."), 48, 180, 233, 17);
    // The valve lines are 12 pixels apart but their font needs 16: they are drawn
    // without a background so that neighbouring lines never cover each other's text.
    for (int n = 1; n <= 6; ++n) {
        const int y = 200 + 12 * (n - 1) - 2;
        auto* lb = label("", QString::number(n), 16, y, 25, 16, false);
        lb->setObjectName(arrayName("lbVfab", n));
        lblVfab_[n] = label("", QStringLiteral("."), 48, y, 729, 16, false);
        lblVfab_[n]->setObjectName(arrayName("lblVfab", n));
    }
    label("lbBerech", QStringLiteral("Berechnung"), 16, 280, 81, 17);
    lblBerech_ = label("lblBerech", QStringLiteral("."), 104, 280, 177, 17);
    label("lbDatum", QStringLiteral("Speicherdatum"), 16, 296, 81, 17);
    lblDatum_ = label("lblDatum", QStringLiteral("."), 104, 296, 177, 17);
    label("lbDateiinfo", QStringLiteral("Datei-Info"), 16, 344, 217, 17)->setFont(bold);
    // Two lines high with word wrap, so a long path plus the project name stays readable.
    lblDatei_ = label("lblDatei", QString(), 16, 360, 769, 33);
    lblDatei_->setWordWrap(true);
    lblDatei_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QPalette blue;
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    blue.setColor(QPalette::Window, Qt::white);
    QLabel* maker = label("Label1", QStringLiteral("Ostrelin"), 16, 412, 393, 25);
    maker->setFont(msSansSerif(13.5, false));
    maker->setPalette(blue);
    lblTitel_ = label("lblTitel", QString(), 16, 436, 769, 25);
    lblTitel_->setFont(msSansSerif(18, true));
    lblTitel_->setPalette(blue);
    lblTitel2_ =
        label("lblTitel2", QStringLiteral("für  Flüssigkeiten  und  Gase"), 16, 464, 769, 20);
    lblTitel2_->setFont(msSansSerif(12, true));
    lblTitel2_->setPalette(blue);
    // This title's text is fixed, so it can be fitted here. lblTitel_ gets its text in the
    // constructor and is fitted there.
    fitText(lblTitel2_);
    label("lblHlz", QStringLiteral("F1 = Hilfe"), 720, 520, 57, 17);
}

void FrmSelect::buildMenu() {
    // An empty key sequence leaves the entry without a shortcut. Each slot is a member function
    // connected to this window.
    auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& key,
                      auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&Datei"));
    file->setObjectName(QStringLiteral("mnuFile"));
    add(file, "mnuFNew", QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")),
        &FrmSelect::NewProject);
    add(file, "mnuFOpen", QStringLiteral("&Oeffnen  Kalvex..."),
        QKeySequence(QStringLiteral("Ctrl+O")), &FrmSelect::OpenProject);
    // One entry per valve slot 1 to 6, each opening a valve file into its own slot.
    for (int n = 1; n <= 6; ++n) {
        QAction* a = file->addAction(QStringLiteral("Oeffnen Stellorgan &%1...").arg(n));
        a->setObjectName(arrayName("mnuFOpenV", n));
        connect(a, &QAction::triggered, this, [this, n] { openValveFile(n); });
    }
    add(file, "mnuFOpenF", QStringLiteral("Oeffnen &Fbh..."), QKeySequence(),
        &FrmSelect::ImportFbh);
    recentMenu_ = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    recentMenu_->setObjectName(QStringLiteral("mnuFRecent"));
    recentMenu_->setToolTipsVisible(true);
    connect(recentMenu_, &QMenu::aboutToShow, this, &FrmSelect::fillRecentMenu);
    // Filled once now and again on every aboutToShow, so files moved or deleted since the last
    // look show greyed.
    fillRecentMenu();
    file->addSeparator();
    add(file, "mnuFSave", QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")),
        &FrmSelect::saveProjectCmd);
    add(file, "mnuFSaveAs", QStringLiteral("Speichern &unter..."), QKeySequence(),
        &FrmSelect::SaveProjectAs);
    file->addSeparator();
    add(file, "mnuFPrint", QStringLiteral("&Drucken..."), QKeySequence(QStringLiteral("Ctrl+P")),
        &FrmSelect::openPrintForm);
    addResultEntries(file, windows_, this); // CSV, pipe sizing, valve list
    file->addSeparator();
    // Triggers close, so quitting from the menu goes through the same questions as closing the
    // window.
    add(file, "mnuFExit", QStringLiteral("&Beenden"), QKeySequence(QStringLiteral("Ctrl+B")),
        &QWidget::close);

    // Undo and redo: the keys work in every window (the window frame sees them first), the
    // entries are where engineers look for them.
    QMenu* edit = bar->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // The undo and redo texts stay empty here; showHistory sets them and their enabled state on
    // every refresh.
    mnuUndo_ = edit->addAction(QString());
    mnuUndo_->setObjectName(QStringLiteral("mnuEUndo"));
    connect(mnuUndo_, &QAction::triggered, this, [this] { windows_.undo(); });
    mnuRedo_ = edit->addAction(QString());
    mnuRedo_->setObjectName(QStringLiteral("mnuERedo"));
    connect(mnuRedo_, &QAction::triggered, this, [this] { windows_.redo(); });

    // Top-level entries that act directly.
    auto top = [this, bar](const char* name, const QString& text, const QString& window) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, window] { windows_.open(window); });
        return a;
    };
    top("mnuObjekt", QStringLiteral("&Objekt"), windowName::frmObjekt);
    top("mnuGrundlagen", QStringLiteral("&Grundlagen"), windowName::frmGrundlagen);
    top("mnuDruckverlust", QStringLiteral("Druck&verlust"), windowName::frmStraenge);
    top("mnuGrafik", QStringLiteral("Gra&fik"), windowName::frmGrafik);
    QMenu* config = bar->addMenu(QStringLiteral("&Konfigurieren"));
    config->setObjectName(QStringLiteral("mnuKonfig"));
    QAction* benutz = config->addAction(QStringLiteral("&Programmbenutzung"));
    benutz->setObjectName(QStringLiteral("mnuKBenutz"));
    connect(benutz, &QAction::triggered, this, [this] { windows_.open(windowName::frmBenutz); });
    QAction* kventil = config->addAction(QStringLiteral("St&ellorgan"));
    kventil->setObjectName(QStringLiteral("mnuKKventil"));
    connect(kventil, &QAction::triggered, this, [this] { windows_.open(windowName::frmKventil); });
    QAction* manual = bar->addAction(QStringLiteral("&Handbuch..."));
    manual->setObjectName(QStringLiteral("mnuHandbuch"));
    connect(manual, &QAction::triggered, this, [this] { windows_.openManual(this); });
}

bool FrmSelect::keyPressed(QKeyEvent* k) {
    // The keypad flag is masked out so that Ctrl+Alt+F matches whichever key produced the F.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_F && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        s.KeepFluid = true; // from now on, opening a project keeps the fluid table in memory
        return true;
    }
    return false;
}

void FrmSelect::showHistory() {
    const ChangeHistory& h = s.history;
    // With verb "&Rückgängig" and step "Eingabe Objekt" the entry reads "&Rückgängig: Eingabe
    // Objekt  Strg+Z". With an empty step it reads "&Rückgängig  Strg+Z".
    const auto entry = [](const QString& verb, const QString& step, const char* key) {
        return verb + (step.isEmpty() ? QString() : QStringLiteral(": ") + step) +
               QStringLiteral("  ") + QLatin1String(key);
    };
    mnuUndo_->setText(entry(QStringLiteral("&Rückgängig"), h.undoLabel(), "Strg+Z"));
    mnuUndo_->setEnabled(h.canUndo());
    mnuRedo_->setText(entry(QStringLiteral("&Wiederholen"), h.redoLabel(), "Strg+Y"));
    mnuRedo_->setEnabled(h.canRedo());
}

void FrmSelect::RefreshSummary() {
    const Project& p = s.project;
    const QString title = s.Ptitel + kSixBlanks + s.Obco;
    // A trailing '*' marks unsaved changes.
    setWindowTitle(s.Changed ? title + u'*' : title);
    showHistory();
    // A density of 0 counts as not yet given and shows ".".
    lblRho_->setText(p.Rhof == 0 ? QStringLiteral(".")
                                 : shortText(p.Rhof) + QStringLiteral(" kg/m3"));
    // Slot 0, 0 is read as the total section: its Ok flag decides between "OK" with the volume and
    // "unvollständig".
    const Section& total = p.slot(0, 0);
    if (total.Ok) {
        lblBerech_->setText(QStringLiteral("OK"));
        // Rounds to two decimals by adding 0.005 and cutting. For example, 12.3456 becomes 1235.06
        // after scaling, 1235 after cutting, and shows as 12.35.
        const double vol = std::trunc((double(total.Vol) + 0.005) * 100) / 100;
        lblVol_->setText(shortText(vol) + QStringLiteral(" m3"));
    } else {
        lblBerech_->setText(QStringLiteral("unvollständig"));
        lblVol_->setText(QStringLiteral("."));
    }
    for (int n = 1; n <= kValveSlots; ++n) {
        const ValveSlot& v = p.valve[n];
        // An empty valve name shows ".". Otherwise the line gives the count, name and kvs, for
        // example "2x   <name>    kvs= 4 m3/h".
        lblVfab_[n]->setText(v.Vfab.isEmpty()
                                 ? QStringLiteral(".")
                                 : QString::number(p.VAnz[n]) + QStringLiteral("x   ") + v.Vfab +
                                       QStringLiteral("    kvs= ") + shortText(v.Vkvs) +
                                       QStringLiteral(" m3/h"));
    }
    // Obj[35] holds the save date; empty shows ".".
    lblDatum_->setText(p.Obj[35].isEmpty() ? QStringLiteral(".") : p.Obj[35]);
    lblDatei_->setText(s.lblDatei);
}

void FrmSelect::fillRecentMenu() {
    recentMenu_->clear();
    // The list is read from its file each time, so it shows what other program windows have
    // written to it since.
    const QStringList recent = loadRecentProjects(s.programFile(kRecentFileName));
    for (int k = 0; k < recent.size(); ++k) {
        const QFileInfo file(recent[k]);
        // Each entry shows the file name with only the name of its folder, for example "&1  a.kx
        // (Projekte)"; the full path goes in the tooltip.
        const QString text = QStringLiteral("&%1  %2   (%3)")
                                 .arg(k + 1)
                                 .arg(file.fileName(), QDir(file.path()).dirName());
        QAction* a = recentMenu_->addAction(text);
        a->setObjectName(arrayName("mnuFRecent", k + 1));
        a->setToolTip(QDir::toNativeSeparators(recent[k]));
        // A project moved or deleted since stays in the list, greyed, until newer ones push
        // it out: it may come back (a drive, a share).
        a->setEnabled(file.isFile());
        // The path is copied into the lambda, because the list it came from is gone once this
        // method returns.
        const QString path = recent[k];
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    // With no recent files the submenu is disabled rather than shown empty.
    recentMenu_->setEnabled(!recent.isEmpty());
}

void FrmSelect::rememberRecent(const QString& path) {
    const QString file = s.programFile(kRecentFileName);
    // withRecentProject merges the path into the list as read from disk; the result is written
    // back and the menu rebuilt.
    saveRecentProjects(file, withRecentProject(loadRecentProjects(file), path));
    fillRecentMenu();
}

void FrmSelect::openRecent(const QString& path) {
    // Runs the same steps as OpenProject with the path already known. If the read fails, the
    // project stays cleared.
    CloseOthers();
    if (!mayDiscard(QStringLiteral("Neues Projekt"))) return;
    ClearProject(s);
    letGoOfProject();
    RefreshSummary();
    openProjectFile(path);
}

void FrmSelect::CloseOthers() {
    windows_.closeOthers();
}

bool FrmSelect::mayDiscard(const QString& title) {
    // Without unsaved changes nothing is asked.
    if (!s.Changed) return true;
    // Builds either "Die Änderungen des Projekts" or "Die Änderungen an „<name>“", depending on
    // whether the project has a name.
    const QString name = s.Obco.isEmpty() ? QStringLiteral("des Projekts") : u'„' + s.Obco + u'“';
    const int answer = windows_.dialogs.choose(
        this, title,
        QStringLiteral("Die Änderungen %1 sind nicht gespeichert.\n\nSpeichern: zuerst "
                       "speichern\nNicht speichern: die Änderungen gehen verloren\nAbbrechen: "
                       "weiter mit dem Projekt")
            .arg(s.Obco.isEmpty() ? name : QStringLiteral("an ") + name),
        {QStringLiteral("&Speichern"), QStringLiteral("&Nicht speichern"),
         QStringLiteral("Abbrechen")},
        0, 2, Dialogs::Icon::Stop);
    // Saving returns whether it succeeded, so a failed or cancelled save keeps the current project
    // and the caller stops.
    if (answer == 0) {
        // A project without a proper file of its own is saved under a name first.
        const bool named = !ProjectName(s.SavePath).isEmpty() &&
                           s.SavePath.endsWith(QStringLiteral(".kx"), Qt::CaseInsensitive);
        return named ? saveProject() : SaveProjectAs();
    }
    if (answer == 1) {
        keeper_->discard(); // on the user's word
        return true;
    }
    // Abbrechen, and any other answer such as closing the dialog, keeps the project.
    return false;
}

void FrmSelect::letGoOfProject() {
    // Discards the copy first, then releases the lock: after this, nothing on disk belongs to the
    // old project.
    keeper_->discard();
    lock_.release();
}

void FrmSelect::NewProject() {
    CloseOthers();
    if (!mayDiscard(QStringLiteral("Neues Projekt"))) return;
    ClearProject(s);
    letGoOfProject();
    RefreshSummary();
}

void FrmSelect::OpenProject() {
    CloseOthers();
    if (!mayDiscard(QStringLiteral("Neues Projekt"))) return;
    ClearProject(s);
    letGoOfProject();
    RefreshSummary();
    // The file dialog opens only after the project is cleared, so cancelling it leaves an empty
    // project.
    const auto path = FileDialog(s, windows_.dialogs, this, FileKind::Project,
                                 folderPattern(s, s.settings.PathKalvex, QStringLiteral("*.kx")));
    if (path) openProjectFile(*path);
}

bool FrmSelect::openProjectFile(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    // lockHolder reports another holder of the lock on this file. The question defaults to No, and
    // No opens nothing.
    if (const auto holder = lockHolder(full)) {
        // Opened anyway, the check before saving keeps the other program's work.
        if (!windows_.dialogs.ask(this, s.Ptitel + kSixBlanks + QStringLiteral("Öffnen"),
                                  lockHolderText(path, *holder) +
                                      QStringLiteral("\n\nTrotzdem öffnen? Vor dem Speichern "
                                                     "wird gefragt, wenn das andere Fenster "
                                                     "die Datei inzwischen geändert hat."),
                                  Dialogs::Icon::Stop, false))
            return false;
    }
    const bool read = ReadProject(s, path);
    // After a broken file the summary shows what was read, without a file name.
    if (read) {
        s.lblDatei = openedFileText(path, s.project.Obj[0]);
        // Taking the lock and checking for a left recovery copy happen only after a successful
        // read. That way a restored copy replaces the project that was just read.
        lock_.take(full);
        if (const auto copy = leftCopyOf(s, full)) offerCopy(*copy);
        rememberRecent(path);
    }
    RefreshSummary();
    return read;
}

bool FrmSelect::openStartupProject(const QString& argument) {
    const QString path = startupProjectPath(argument);
    // An empty path means the argument named no project, which counts as success.
    return path.isEmpty() || openProjectFile(path);
}

bool FrmSelect::offerCopy(const RecoveryCopy& copy) {
    // A copy of a project that never had a file is named by its project name; otherwise it is
    // named by its file.
    const QString what = copy.original.isEmpty()
                             ? QStringLiteral("des Projekts „%1“ (ohne Datei)").arg(copy.name)
                             : QStringLiteral("von %1").arg(copy.original);
    const int answer = windows_.dialogs.choose(
        this, s.Ptitel + kSixBlanks + QStringLiteral("Wiederherstellen"),
        QStringLiteral("Kalvex ist beendet worden, ohne die Änderungen %3 zu speichern. Eine "
                       "Kopie des ungespeicherten Stands vom %1, %2 Uhr ist da.\n\n"
                       "Wiederherstellen: die Kopie öffnen (ungespeichert)\nVerwerfen: die "
                       "Kopie löschen\nSpäter: die Kopie für später aufheben")
            .arg(copy.written.toString(QStringLiteral("dd.MM.yyyy")),
                 copy.written.toString(QStringLiteral("hh:mm")), what),
        {QStringLiteral("&Wiederherstellen"), QStringLiteral("&Verwerfen"),
         QStringLiteral("&Später")},
        0, 2, Dialogs::Icon::None);
    // Verwerfen deletes the copy. Später, and any answer but Wiederherstellen, keeps the copy on
    // disk for a later offer.
    if (answer == 1) {
        removeCopy(copy);
        return false;
    }
    if (answer != 0) return false;
    // Restoring replaces the current project, so its unsaved changes are asked about first.
    if (s.Changed && !mayDiscard(QStringLiteral("Wiederherstellen"))) return false;
    CloseOthers();
    letGoOfProject();
    // If the restore fails, the lock is already released and the copy stays on disk.
    if (!restoreCopy(s, copy)) {
        RefreshSummary();
        return false;
    }
    // A restored project that had a file takes that file's lock again.
    if (!s.SavePath.isEmpty()) lock_.take(s.SavePath);
    // The copy is this program's now: written anew under its name, the old one goes.
    keeper_->writeNow();
    // The old copy is removed only when the keeper writes to another path; removing it from the
    // same path would delete the copy just written.
    if (QFileInfo(keeper_->copyPath()) != QFileInfo(copy.copyPath)) removeCopy(copy);
    s.lblDatei = QStringLiteral("Datei  ") +
                 (s.SavePath.isEmpty() ? QStringLiteral("(ohne Datei)") : s.SavePath) +
                 QStringLiteral("  wiederhergestellt, nicht gespeichert      ") + s.project.Obj[0];
    RefreshSummary();
    return true;
}

void FrmSelect::offerLeftCopies() {
    // Offers the copies one by one until one is restored; the rest stay for later.
    for (const RecoveryCopy& copy : leftCopies(s))
        if (offerCopy(copy)) return;
}

void FrmSelect::saveProjectCmd() {
    saveProject();
}

bool FrmSelect::saveProject() {
    // The disk check runs only when the stamp belongs to the file being saved to; after "Speichern
    // unter" to a new file, the stamp is empty and nothing is checked.
    const bool sameFile = !s.fileStamp.path.isEmpty() &&
                          QFileInfo(s.fileStamp.path) == QFileInfo(s.SavePath);
    if (sameFile) {
        if (const auto change = changeSince(s.fileStamp)) {
            const int answer = windows_.dialogs.choose(
                this, s.Ptitel + kSixBlanks + QStringLiteral("Speichern"),
                diskChangeText(s.SavePath, *change) +
                    QStringLiteral("\n\nÜberschreiben: dieser Stand ersetzt die Datei\n"
                                   "Speichern unter ...: in eine andere Datei\n"
                                   "Abbrechen: nichts speichern"),
                {QStringLiteral("Ü&berschreiben"), QStringLiteral("Speichern &unter ..."),
                 QStringLiteral("Abbrechen")},
                2, 2, Dialogs::Icon::Stop);
            // "Speichern unter" calls back into saveProject with the new path, so its result is
            // this save's result.
            if (answer == 1) return SaveProjectAs();
            if (answer != 0) return false;
        }
    }
    switch (SaveProject(s)) {
    // A successful save releases the need for the recovery copy, since the file now holds the
    // state, and moves the file to the top of the recent list.
    case SaveResult::Saved:
        s.lblDatei = savedFileText(s.SavePath, s.clock().time());
        lock_.take(s.SavePath);
        keeper_->discard();
        rememberRecent(s.SavePath);
        RefreshSummary();
        return true;
    case SaveResult::BadName:
        windows_.dialogs.message(this, QString(), kBadNameText);
        break;
    case SaveResult::Failed: // the error log has told the user
        break;
    }
    return false;
}

bool FrmSelect::SaveProjectAs() {
    // An unnamed project takes its name from the current path.
    if (s.Obco.isEmpty()) s.Obco = ProjectName(s.SavePath);
    // A path that is not a .kx file is replaced by "<name>.kx" in the project folder, as the
    // dialog's suggestion.
    if (!s.SavePath.endsWith(QStringLiteral(".kx"), Qt::CaseInsensitive))
        s.SavePath = folderPattern(s, s.settings.PathKalvex, s.Obco + QStringLiteral(".kx"));
    const auto chosen = windows_.dialogs.saveFile(
        this, FileRequest::make(s.Ptitel + kSixBlanks + QStringLiteral("Speichern unter"),
                                s.SavePath, QStringLiteral("Kalvex-Dateien  *.kx|*.kx")));
    if (!chosen) return false;
    // A failed save leaves the project with the file it had: the title and the next
    // "Speichern" do not point to a place that took nothing.
    const QString oldPath = s.SavePath;
    const QString oldName = s.Obco;
    const FileStamp oldStamp = s.fileStamp;
    s.SavePath = *chosen;
    // The dialog has asked before replacing another file; its stamp is not ours.
    if (QFileInfo(oldStamp.path) != QFileInfo(*chosen)) s.fileStamp = {};
    if (saveProject()) return true;
    s.SavePath = oldPath;
    s.Obco = oldName;
    s.fileStamp = oldStamp;
    RefreshSummary();
    return false;
}

void FrmSelect::ImportFbh() {
    // Unlike "Neu" and "Oeffnen", the other windows stay open.
    if (!mayDiscard(QStringLiteral("Neues Projekt"))) return;
    ClearProject(s);
    letGoOfProject();
    RefreshSummary();
    // The dialog lists floor-heating files (*.df) from their own folder.
    const auto path = FileDialog(s, windows_.dialogs, this, FileKind::FloorHeating,
                                 folderPattern(s, s.settings.PathFbh, QStringLiteral("*.df")));
    if (!path) return;
    // The file line changes only after a successful read; a failed read leaves the project
    // cleared.
    if (readFbhFile(s, *path)) s.lblDatei = openedFileText(*path, s.project.Obj[0]);
    RefreshSummary();
}

void FrmSelect::openValveFile(int n) {
    // Only a warning, given when the slot is filled and in use; the file dialog follows whatever
    // the answer.
    if (!s.project.valve[n].Vfab.isEmpty() && s.project.VAnz[n] > 0)
        windows_.dialogs.message(this, s.Ptitel,
                                 QStringLiteral("Sie überschreiben das bereits verwendete "
                                                "Stellorgan ") +
                                     QString::number(n));
    const auto path = FileDialog(s, windows_.dialogs, this, FileKind::Valve,
                                 s.programFile(QStringLiteral("V*.*")), n);
    if (!path) return;
    // Recorded with the valve-slot scope, so undo can put the slot back as it was before the file
    // was read.
    if (openValveIntoSlot(s, *path, n)) {
        s.lblDatei = openedFileText(*path, s.valveBuffer.Fab);
        s.history.record(QStringLiteral("Öffnen Stellorgan %1").arg(n), ChangeScope::valveSlots(),
                         this);
    }
    RefreshSummary();
}

void FrmSelect::openPrintForm() {
    // A cancelled printer dialog keeps the printer chosen before; the print form opens
    // either way.
    windows_.dialogs.printer(this);
    windows_.open(windowName::frmPrint);
}

void FrmSelect::closeEvent(QCloseEvent* event) {
    // The other windows close even when the user then cancels quitting.
    CloseOthers();
    bool close = true;
    if (s.Changed) {
        close = mayDiscard(QStringLiteral("Beenden"));
    } else if (!s.project.Obj[0].isEmpty()) {
        close = windows_.dialogs.ask(this, s.Ptitel + kSixBlanks + QStringLiteral("Beenden"),
                                     QStringLiteral("Beenden ?"), Dialogs::Icon::None, true);
    }
    if (!close) {
        event->ignore();
        return;
    }
    // Only after the close is accepted are the lock and the recovery copy released, and closed
    // emitted.
    letGoOfProject();
    event->accept();
    Q_EMIT closed();
}
