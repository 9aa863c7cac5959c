#pragma once
// The strang overview, the first editing level: one line per strang with its reference
// strang, end points and totals. Every activation recalculates the network. Here whole
// strangs are inserted, copied and deleted, and a strang is opened in the strang editor.

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class Session;
struct ChangeNotice;
class WindowFrame;
class Windows;

class FrmStraenge : public QWidget {
    Q_OBJECT
  public:
    explicit FrmStraenge(Windows& windows);

    // The steps of an activation: caption, header, network calculation, list.
    void activated();
    // The network calculation with its message line.
    void Ncalc();
    void ListStraenge();
    // Opens the strang of the selected line in the strang editor.
    void OpenStrang();
    void insertStrang(); // "&Einfügen Strang", the Insert key
    void CopyStrang();   // "&Kopieren Strang"
    void deleteStrang(); // "&Löschen Strang", the Delete key
    // The section a line of the list names, 0 for none: the first section in error of a
    // strang in error, else the first with a plausibility hint.
    int sectionNamedBy(int strang) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool keyPressed(class QKeyEvent* key);
    // Calculates twice, shows the list and records the change as a step named `label`.
    void afterStructuralChange(const QString& label = {});
    void projectChanged(const ChangeNotice& n);
    void message(const QString& title, const QString& text);

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    QLabel* lblTabko_;
    QListWidget* lstRaeume_;
    QPushButton* cmdDelete_;
    QPushButton* cmdCopy_;
    QPushButton* cmdInsert_;
    QLabel* lblMeld_;
    QLabel* lblHlz_;
    // The strang and section the red message line names (0: none).
    int meldStrang_ = 0;
    int meldSection_ = 0;
};
