#pragma once
// The main window: the menu that opens every other window, the summary of the current
// project, the file-info line and the program titles over the background drawing. It
// owns the project's file operations and the question before unsaved data is lost.

#include <QMainWindow>
#include <array>

class QAction;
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
    void SaveProjectAs();
    void ImportFbh();
    void openValveFile(int slot); // "Oeffnen Stellorgan &n..."
    void openPrintForm();         // "&Drucken..."
    void CloseOthers();
    // Opens a project of the "Zuletzt geöffnet" list, as "Oeffnen" would with that file.
    void openRecent(const QString& path);

  Q_SIGNALS:
    // The main window has closed: the program ends.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    void buildLabels(QWidget* client);
    bool keyPressed(class QKeyEvent* key);
    bool mayDiscard(); // the question before resident data is cleared
    void fillRecentMenu();
    void rememberRecent(const QString& path);

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    QLabel* lblRho_;
    QLabel* lblVol_;
    std::array<QLabel*, 7> lblVfab_{};
    QLabel* lblBerech_;
    QLabel* lblDatum_;
    QLabel* lblDatei_;
    QLabel* lblTitel_;
    QLabel* lblTitel2_;
    class QMenu* recentMenu_ = nullptr;
};
