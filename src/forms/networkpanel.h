#pragma once
// The strang overview's small read-only panel: required head, source flow and index circuit
// of the network as the last calculation left it; while the network is in error (or not
// calculated since the last change) it gives no figures. It sits beside the overview's
// buttons and follows them when the window is resized; the whole summary is its tooltip.

#include <QLabel>

class Session;

class NetworkPanel : public QLabel {
    Q_OBJECT
  public:
    // Placed right of `anchor` (the last button of the row) in the window `parent`.
    NetworkPanel(QWidget* parent, QWidget* anchor, Session& s);

  public Q_SLOTS:
    // Shows the summary of the project's last calculation; to be called after every change
    // of the project or of its results.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    QWidget* anchor_;
    Session& s_;
};
