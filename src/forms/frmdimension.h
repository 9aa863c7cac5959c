#pragma once
// Pipe and duct sizing: for a strang (or the whole network) the current and the proposed
// size of each round section (for gases also each rectangular one) with R, v and dp; the
// engineer takes all, the marked or none of the proposals. Taking one sets the diameter (or
// the sides) as the choice list (F2) does, the series' roughness and the remark that named
// the old pipe, marks the project changed and recalculates the network. Series, roughness and
// limits are kept per kind of fluid in "Dimensionierung.txt".

#include "calc/pipesizing.h"
#include "files/ductreference.h"
#include "files/sizingsettings.h"

#include <QWidget>
#include <set>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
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

  Q_SIGNALS:
    // Sizes were taken into the project and the network calculated again: every window that
    // shows project figures must show the new ones.
    void projectChanged();

  protected:
    void closeEvent(class QCloseEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

  private:
    void showSeriesNote();
    bool readInputs(int& strang);
    void showInputs();
    void showSeriesRoughness();
    void showRows();
    void propose(bool recalculate);
    void afterApplying();
    void markChanged(QTableWidgetItem* item);
    const calc::PipeSeries* chosenSeries() const;

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    QList<calc::PipeSeries> series_;
    DuctReference ducts_;
    SizingSettings settings_;
    bool gas_ = false; // the kind of fluid the inputs show
    calc::SizingOptions options_;
    QList<calc::SizingRow> rows_;
    std::set<int> unmarked_; // strang * 64 + section of the rows the user unticked
    QStringList problems_;
    bool filling_ = false;
    QComboBox* cboReihe_;
    QLineEdit* txtReiheKs_;
    QLineEdit* txtStrang_;
    QLineEdit* txtRmax_;
    QLineEdit* txtVmax_;
    QPushButton* cmdVorschlag_;
    QLabel* lblFluid_;
    QLineEdit* txtRmaxNeben_;
    QLineEdit* txtVmaxNeben_;
    QLineEdit* txtKanalKs_;
    QLineEdit* txtSeiten_;
    QLineEdit* txtHoehe_;
    QCheckBox* chkReferenz_;
    QLineEdit* txtVentilRest_;
    QTableWidget* tblDimension_;
    QPushButton* cmdAlle_;
    QPushButton* cmdMarkierte_;
    QPushButton* cmdKeine_;
    QLabel* lblMeld_;
    bool opening_ = false;
    QString seriesNote_; // the settings name a series the pipe list lacks // the proposal of the
                         // opening saves no settings
};
