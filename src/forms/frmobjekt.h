#pragma once
// The project header form: the header texts that head the printed report. Every edit
// goes into the model at once; leaving a box compares the texts with the snapshot taken
// when the form opened.

#include "model/project.h"
#include "ui/changewatch.h"

#include <QWidget>
#include <array>

class Box;
class Session;
struct ChangeNotice;
class WindowFrame;
class Windows;

class FrmObjekt : public QWidget {
    Q_OBJECT
  public:
    explicit FrmObjekt(Windows& windows);

    Box* box(int index) const { return txtObj_[index]; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QString headerTexts() const;
    void changeCheck();
    void projectChanged(const ChangeNotice& n);
    void setCaption();

    Session& s;
    WindowFrame* frame_;
    std::array<Box*, 30> txtObj_{}; // indexed like Obj; null where a text has no box
    std::array<QString, kObjTexts> opening_{}; // the header texts before the form opened
    ChangeWatch<QString> watch_{[this] { return headerTexts(); }};
};
