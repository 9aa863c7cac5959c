#pragma once
// The pressure graphic window: the network drawn by Grafik on a surface that scrolls in
// the visible area, five zoom steps, and a printout of the window's image. Every
// activation recalculates the network and draws it anew.

#include <QWidget>
#include <utility>

class QLabel;
class QPushButton;
class PictureArea;
class Session;
class WindowFrame;
class Windows;

class FrmGrafik : public QWidget {
    Q_OBJECT
  public:
    explicit FrmGrafik(Windows& windows);

    float zoom() const { return zoom_; }
    // Device pixels per form unit of the screen, measured when the window opened.
    double ratio() const { return ratio_; }
    void zoomIn();
    void zoomOut();
    void print();
    // The section whose column a click selected, shown framed: {0, 0} for none.
    std::pair<int, int> selected() const { return selected_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void activated();
    void zoomBy(float step);
    void sizeSurface();
    void layoutArea();
    void clicked(QPoint at, bool twice);

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    float zoom_;
    double ratio_;
    PictureArea* area_;
    QWidget* picture2_; // the drawing surface
    QPushButton* cmdZoomPlus_;
    QPushButton* cmdZoomMinus_;
    QPushButton* cmdPrint_;
    QLabel* lblObco_;
    std::pair<int, int> selected_{0, 0};
};
