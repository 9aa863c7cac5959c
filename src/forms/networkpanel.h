#pragma once
// The strang overview's small read-only panel: pump head, source flow and critical circuit
// of the network as the last calculation left it. It sits beside the overview's buttons and
// follows them when the window is resized; the whole summary is its tooltip.

#include <QLabel>

struct Project;

class NetworkPanel : public QLabel {
    Q_OBJECT
  public:
    // Placed right of `anchor` (the last button of the row) in the window `parent`.
    NetworkPanel(QWidget* parent, QWidget* anchor);

    // Shows the summary of the calculated project.
    void refresh(const Project& p);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    QWidget* anchor_;
};
