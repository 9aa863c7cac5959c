#pragma once
// The valve editor: shows one valve slot, lets the user type a valve type with its
// presetting table, stores it into the slot after checking it, and saves it as a valve
// file. Slot 0 is a scratch slot for valves that are only to be saved.

#include "model/project.h"

#include <QWidget>
#include <array>

class Box;
class ChoiceList;
class QLabel;
class QPushButton;
class Session;
class WindowFrame;
class Windows;

class FrmKventil : public QWidget {
    Q_OBJECT
  public:
    explicit FrmKventil(Windows& windows);

    // The steps of every activation: the slot `EditSlot` into the buffer and the boxes;
    // whatever was typed and not confirmed with OK is replaced.
    void showSlot();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void slotChosen(int n);
    void insertRow(int k);
    void deleteRow(int k);
    void ok();
    void save();
    // The message of the first check the typed valve fails, or empty when it passes.
    QString firstFailure() const;

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;

    ChoiceList* cboNr_;
    Box* txtFab_;
    Box* txtKvs_;
    Box* txtRho0_;
    Box* txtDp0_;
    ChoiceList* cboStgrV_;
    std::array<Box*, kPresetRows> txtMkv_{};
    std::array<Box*, kPresetRows> txtEin_{};
    QPushButton* cmdOk_;
    QPushButton* cmdSave_;
    QLabel* lblOk_;
    QLabel* lblMeld_;

    // The table values as typed, kept up to date by every change of a value box.
    std::array<float, kPresetRows> TabKv{};
    // The table kind the slot had when shown, kept should the slot hold one the list lacks.
    qint16 shownType_ = 0;
};
