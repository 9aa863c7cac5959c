#include "frmselect.h"

#include "resultmenu.h"

#include "files/fbhfile.h"
#include "files/projectfile.h"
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

const QString kSixBlanks = QStringLiteral("      ");

// The client area: the background drawing, painted once.
class Backdrop : public QWidget {
  public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("imgBackground"));
        setFixedSize(784, 541);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull()) {
            const qreal ratio = devicePixelRatioF();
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
      frame_(new WindowFrame(this, windows, windowName::frmSelect, QStringLiteral("1_Info.hlp"))) {
    auto* client = new Backdrop(this);
    setCentralWidget(client);
    buildLabels(client);
    buildMenu();
    setFixedSize(784, 541 + menuBar()->sizeHint().height());

    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    frame_->onKey = [this](QKeyEvent* k) { return keyPressed(k); };
    frame_->onActivate = [this] { RefreshSummary(); };

    // The titles of the load step.
    lblTitel_->setText(s.Ptitel + QStringLiteral("  DRUCKVERLUSTE IN ROHR- UND KANALNETZEN"));
    fitText(lblTitel_);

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
    fitText(lblTitel2_);
    label("lblHlz", QStringLiteral("F1 = Hilfe"), 720, 520, 57, 17);
}

void FrmSelect::buildMenu() {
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
    add(file, "mnuFExit", QStringLiteral("&Beenden"), QKeySequence(QStringLiteral("Ctrl+B")),
        &QWidget::close);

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
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_F && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        s.KeepFluid = true; // from now on, opening a project keeps the fluid table in memory
        return true;
    }
    return false;
}

void FrmSelect::RefreshSummary() {
    const Project& p = s.project;
    setWindowTitle(s.Ptitel + kSixBlanks + s.Obco);
    lblRho_->setText(p.Rhof == 0 ? QStringLiteral(".")
                                 : shortText(p.Rhof) + QStringLiteral(" kg/m3"));
    const Section& total = p.slot(0, 0);
    if (total.Ok) {
        lblBerech_->setText(QStringLiteral("OK"));
        const double vol = std::trunc((double(total.Vol) + 0.005) * 100) / 100;
        lblVol_->setText(shortText(vol) + QStringLiteral(" m3"));
    } else {
        lblBerech_->setText(QStringLiteral("unvollständig"));
        lblVol_->setText(QStringLiteral("."));
    }
    for (int n = 1; n <= kValveSlots; ++n) {
        const ValveSlot& v = p.valve[n];
        lblVfab_[n]->setText(v.Vfab.isEmpty()
                                 ? QStringLiteral(".")
                                 : QString::number(p.VAnz[n]) + QStringLiteral("x   ") + v.Vfab +
                                       QStringLiteral("    kvs= ") + shortText(v.Vkvs) +
                                       QStringLiteral(" m3/h"));
    }
    lblDatum_->setText(p.Obj[35].isEmpty() ? QStringLiteral(".") : p.Obj[35]);
    lblDatei_->setText(s.lblDatei);
}

void FrmSelect::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = loadRecentProjects(s.programFile(kRecentFileName));
    for (int k = 0; k < recent.size(); ++k) {
        const QFileInfo file(recent[k]);
        const QString text = QStringLiteral("&%1  %2   (%3)")
                                 .arg(k + 1)
                                 .arg(file.fileName(), QDir(file.path()).dirName());
        QAction* a = recentMenu_->addAction(text);
        a->setObjectName(arrayName("mnuFRecent", k + 1));
        a->setToolTip(QDir::toNativeSeparators(recent[k]));
        // A project moved or deleted since stays in the list, greyed, until newer ones push
        // it out: it may come back (a drive, a share).
        a->setEnabled(file.isFile());
        const QString path = recent[k];
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

void FrmSelect::rememberRecent(const QString& path) {
    const QString file = s.programFile(kRecentFileName);
    saveRecentProjects(file, withRecentProject(loadRecentProjects(file), path));
    fillRecentMenu();
}

void FrmSelect::openRecent(const QString& path) {
    CloseOthers();
    if (!mayDiscard()) return;
    ClearProject(s);
    RefreshSummary();
    openProjectFile(path);
}

void FrmSelect::CloseOthers() {
    windows_.closeOthers();
}

bool FrmSelect::mayDiscard() {
    if (!s.Changed) return true;
    return windows_.dialogs.ask(this, QStringLiteral("Neues Projekt"),
                                QStringLiteral("Residente Daten ") + s.Obco +
                                    QStringLiteral(" löschen?"),
                                Dialogs::Icon::Stop, false);
}

void FrmSelect::NewProject() {
    CloseOthers();
    if (!mayDiscard()) return;
    ClearProject(s);
    RefreshSummary();
}

void FrmSelect::OpenProject() {
    CloseOthers();
    if (!mayDiscard()) return;
    ClearProject(s);
    RefreshSummary();
    const auto path = FileDialog(s, windows_.dialogs, this, FileKind::Project,
                                 folderPattern(s, s.settings.PathKalvex, QStringLiteral("*.kx")));
    if (path) openProjectFile(*path);
}

bool FrmSelect::openProjectFile(const QString& path) {
    const bool read = ReadProject(s, path);
    // After a broken file the summary shows what was read, without a file name.
    if (read) {
        s.lblDatei = openedFileText(path, s.project.Obj[0]);
        rememberRecent(path);
    }
    RefreshSummary();
    return read;
}

bool FrmSelect::openStartupProject(const QString& argument) {
    const QString path = startupProjectPath(argument);
    return path.isEmpty() || openProjectFile(path);
}

void FrmSelect::saveProjectCmd() {
    switch (SaveProject(s)) {
    case SaveResult::Saved:
        s.lblDatei = savedFileText(s.SavePath, s.clock().time());
        rememberRecent(s.SavePath);
        RefreshSummary();
        break;
    case SaveResult::BadName:
        windows_.dialogs.message(this, QString(), kBadNameText);
        break;
    case SaveResult::Failed: // the error log has told the user
        break;
    }
}

void FrmSelect::SaveProjectAs() {
    if (s.Obco.isEmpty()) s.Obco = ProjectName(s.SavePath);
    if (!s.SavePath.endsWith(QStringLiteral(".kx"), Qt::CaseInsensitive))
        s.SavePath = folderPattern(s, s.settings.PathKalvex, s.Obco + QStringLiteral(".kx"));
    const auto chosen = windows_.dialogs.saveFile(
        this, FileRequest::make(s.Ptitel + kSixBlanks + QStringLiteral("Speichern unter"),
                                s.SavePath, QStringLiteral("Kalvex-Dateien  *.kx|*.kx")));
    if (!chosen) return;
    s.SavePath = *chosen;
    saveProjectCmd();
}

void FrmSelect::ImportFbh() {
    // Unlike "Neu" and "Oeffnen", the other windows stay open.
    if (!mayDiscard()) return;
    ClearProject(s);
    RefreshSummary();
    const auto path = FileDialog(s, windows_.dialogs, this, FileKind::FloorHeating,
                                 folderPattern(s, s.settings.PathFbh, QStringLiteral("*.df")));
    if (!path) return;
    if (readFbhFile(s, *path)) s.lblDatei = openedFileText(*path, s.project.Obj[0]);
    RefreshSummary();
}

void FrmSelect::openValveFile(int n) {
    if (!s.project.valve[n].Vfab.isEmpty() && s.project.VAnz[n] > 0)
        windows_.dialogs.message(this, s.Ptitel,
                                 QStringLiteral("Sie überschreiben das bereits verwendete "
                                                "Stellorgan ") +
                                     QString::number(n));
    const auto path = FileDialog(s, windows_.dialogs, this, FileKind::Valve,
                                 s.programFile(QStringLiteral("V*.*")), n);
    if (!path) return;
    if (openValveIntoSlot(s, *path, n)) s.lblDatei = openedFileText(*path, s.valveBuffer.Fab);
    RefreshSummary();
}

void FrmSelect::openPrintForm() {
    // A cancelled printer dialog keeps the printer chosen before; the print form opens
    // either way.
    windows_.dialogs.printer(this);
    windows_.open(windowName::frmPrint);
}

void FrmSelect::closeEvent(QCloseEvent* event) {
    CloseOthers();
    bool close = true;
    if (s.Changed) {
        close = windows_.dialogs.ask(
            this, QStringLiteral("Beenden"),
            QStringLiteral("Achtung, nicht gespeicherte Daten gehen verloren.  Beenden?"),
            Dialogs::Icon::Stop, false);
    } else if (!s.project.Obj[0].isEmpty()) {
        close = windows_.dialogs.ask(this, s.Ptitel + kSixBlanks + QStringLiteral("Beenden"),
                                     QStringLiteral("Beenden ?"), Dialogs::Icon::None, true);
    }
    if (!close) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT closed();
}
