#pragma once
// A picture larger than its window: the visible area ("Picture1") on white, the picture
// ("Picture2", made by the window as the area's child) moved by two scroll bars
// ("HScroll1", "VScroll1") that show only where the picture is larger than the area.

#include <QWidget>

class Dialogs;
class QScrollBar;

class PictureArea : public QWidget {
  public:
    explicit PictureArea(QWidget* parent);

    void setPicture(QWidget* picture);
    QWidget* picture() const { return picture_; }
    QScrollBar* hScroll() const { return hScroll_; }
    QScrollBar* vScroll() const { return vScroll_; }

    // Places the area and fits the scroll bars to the picture's present size.
    void place(const QRect& geometry);
    void fit();

  private:
    QWidget* picture_ = nullptr;
    QScrollBar* hScroll_;
    QScrollBar* vScroll_;
};

// Prints the window as it shows on the screen (the visible part of its picture with the
// buttons) on the printer the user chooses.
void printWindowImage(Dialogs& dialogs, QWidget* window, const QString& documentName);
