#pragma once
// The settings form: report fonts, margins, page height, the default folders and the
// default architect and author lines. Edits take effect at once for the program run;
// "&Speichern" writes them to "Userp.txt".

#include <QWidget>
#include <array>

class Box;
class QKeyEvent;
class QLabel;
class Session;
class WindowFrame;
class Windows;

class FrmBenutz : public QWidget {
    Q_OBJECT
  public:
    explicit FrmBenutz(Windows& windows);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool keyPressed(QKeyEvent* key);
    void chooseFont(int k);
    void chooseFolder(Box* box);
    void showFont(int k);
    void save();

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    std::array<Box*, 2> txtFona_{};
    std::array<Box*, 2> txtFobo_{};
    std::array<Box*, 2> txtFosi_{};
    Box* txtRando_;
    Box* txtRandL_;
    Box* txtPglen_;
    Box* txtPathKalvex_;
    Box* txtPathFbh_;
    QLabel* lblMeld_;
    QLabel* lblHlz_;
};
