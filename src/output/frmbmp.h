#pragma once
// The picture help window: a bitmap in a scrollable area, with paging through a numbered
// series ("4_Schema1-3.bmp" is page 1 of 3) and a printout of the window's image.

#include <QWidget>

class QLabel;
class QPushButton;
class PictureArea;
class Session;
class WindowFrame;
class Windows;

class FrmBmp : public QWidget {
    Q_OBJECT
  public:
    explicit FrmBmp(Windows& windows);

    int page() const { return page_; }
    int pageCount() const { return count_; }
    void next();
    void previous();
    void print();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void loadPicture();
    void setPage(int page);
    void layoutScrollBars();

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    PictureArea* area_;
    QLabel* picture2_; // the picture
    QPushButton* cmdPrev_;
    QPushButton* cmdNext_;
    QPushButton* cmdPrint_;
    qint16 page_ = 0;
    qint16 count_ = 0;
    qint16 pathLength_ = 0;
};
