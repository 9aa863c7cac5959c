#pragma once
// The choice list: the section editor names a list by a keyword in the session's `Pick`,
// the user picks one line, and the whole line comes back in `Pick` (empty when nothing was
// chosen). The window knows nothing of the section it serves: the caller reads the values
// out of the line by character position.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class Session;
class WindowFrame;
class Windows;

class FrmMulti : public QDialog {
    Q_OBJECT
  public:
    explicit FrmMulti(Windows& windows);

    // Every way of closing ends here: the window remembers its height and place.
    void done(int result) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fill(const QString& keyword);
    void addLine(const QString& line);
    void narrow();
    void choose();

    Session& s;
    WindowFrame* frame_;
    QLabel* lblTit1_;
    QLabel* lblTit2_;
    QListWidget* lstKlima_;
    QPushButton* cmdWahl_;
};
