#pragma once
// The main window: the menu that opens every other window, the summary of the current
// project, the file-info line and the program titles over the background drawing. It
// owns the project's file operations and the question before unsaved data is lost.

#include "files/projectguard.h"

#include <QMainWindow>
#include <array>

class QAction;
class RecoveryKeeper;
struct RecoveryCopy;
class QLabel;
class Session;
class WindowFrame;
class Windows;

class FrmSelect : public QMainWindow {
    Q_OBJECT
  public:
    explicit FrmSelect(Windows& windows);
    ~FrmSelect() override;

    void RefreshSummary();
    void NewProject();
    void OpenProject();
    // Reads the project file into the cleared project and shows it; false when it could
    // not be read (the summary then shows what was read, without a file name).
    bool openProjectFile(const QString& path);
    // The project named on the command line, if it names one; false when it could not be
    // read.
    bool openStartupProject(const QString& argument);
    void saveProjectCmd(); // "&Speichern"
    // Saves to SavePath, asking first when the file changed on disk since it was read or
    // saved. True when saved.
    bool saveProject();
    // "Speichern &unter...": true when saved; otherwise the project keeps its file.
    bool SaveProjectAs();
    void ImportFbh();
    void openValveFile(int slot); // "Oeffnen Stellorgan &n..."
    void openPrintForm();         // "&Drucken..."
    void CloseOthers();
    // Opens a project of the "Zuletzt geöffnet" list, as "Oeffnen" would with that file.
    void openRecent(const QString& path);

    // Offers the recovery copies that programs left when they ended without saving, one
    // after the other, until one is restored. Run once at start.
    void offerLeftCopies();
    // Keeps the recovery copy of the project; its projectChanged() takes every change.
    RecoveryKeeper& recoveryKeeper() { return *keeper_; }

  Q_SIGNALS:
    // The main window has closed: the program ends.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    void buildLabels(QWidget* client);
    bool keyPressed(class QKeyEvent* key);
    // The undo and redo entries name the step they would take.
    void showHistory();
    // The question before unsaved changes are lost: Speichern, Nicht speichern or
    // Abbrechen. True when the project may be replaced (saved, or given up).
    bool mayDiscard(const QString& title);
    // Offers the copy; true when it was restored.
    bool offerCopy(const RecoveryCopy& copy);
    // The project has no unsaved state now (cleared or replaced): its copy and lock go.
    void letGoOfProject();
    void fillRecentMenu();
    void rememberRecent(const QString& path);

    Windows& windows_;
    Session& s;
    ProjectLock lock_;
    WindowFrame* frame_;
    RecoveryKeeper* keeper_;
    QLabel* lblRho_;
    QLabel* lblVol_;
    std::array<QLabel*, 7> lblVfab_{};
    QLabel* lblBerech_;
    QLabel* lblDatum_;
    QLabel* lblDatei_;
    QLabel* lblTitel_;
    QLabel* lblTitel2_;
    QAction* mnuUndo_ = nullptr;
    QAction* mnuRedo_ = nullptr;
    class QMenu* recentMenu_ = nullptr;
};
