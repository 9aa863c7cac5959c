#pragma once
// Pipe sizing: for a strang (or the whole network) the current and the proposed size of
// each round section with R, v and dp; the engineer takes all, the marked or none of the
// proposals. Taking one sets the diameter as the choice list (F2) does, marks the project
// changed and recalculates the network. R max, v max and the series are kept in
// "Dimensionierung.txt".

#include "calc/pipesizing.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Session;
class WindowFrame;
class Windows;

class FrmDimension : public QWidget {
    Q_OBJECT
  public:
    explicit FrmDimension(Windows& windows);

    // Recalculates the network and shows the proposals for the inputs of the window.
    void propose();
    // Takes the proposals of the marked rows (all: every row that changes a size).
    void apply(bool all);
    const QList<calc::SizingRow>& rows() const { return rows_; }

  protected:
    void closeEvent(class QCloseEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

  private:
    bool readInputs(calc::SizingLimits& limits, int& strang);
    void showRows();

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    QList<calc::PipeSeries> series_;
    QList<calc::SizingRow> rows_;
    QComboBox* cboReihe_;
    QLineEdit* txtStrang_;
    QLineEdit* txtRmax_;
    QLineEdit* txtVmax_;
    QPushButton* cmdVorschlag_;
    QTableWidget* tblDimension_;
    QPushButton* cmdAlle_;
    QPushButton* cmdMarkierte_;
    QPushButton* cmdKeine_;
    QLabel* lblMeld_;
    bool opening_ = false; // the proposal of the opening saves no settings
};
