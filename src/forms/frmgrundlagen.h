#pragma once
// The basics form: fluid, kv standard, roughness preset and time unit of the project.
// A change invalidates the project's results. Changing the time unit asks whether the flows
// and kv values entered per time unit are to be converted, so that the network keeps its
// meaning.

#include "ui/changewatch.h"

#include <QWidget>

class Box;
class ChoiceList;
class Session;
struct ChangeNotice;
class WindowFrame;
class Windows;

class FrmGrundlagen : public QWidget {
    Q_OBJECT
  public:
    explicit FrmGrundlagen(Windows& windows);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void fluidChosen(int n);
    void kvChosen(int n);
    void ksChosen(int n);
    void timChosen(int n);
    float fingerprint() const;
    void changeCheck();
    void projectChanged(const ChangeNotice& n);
    static void lock(Box* b, bool locked);

    Session& s;
    Windows& windows_;
    WindowFrame* frame_;
    bool askingTim_ = false;
    // The basics before the form opened: left without a change, the project gets them back
    // (the lists' table values taken on opening are no change).
    struct Basics {
        qint16 Fluidnr, Kvnr, Ksnr, Tim;
        float Rhof, Etaf, Rho0, Dp0, KsVor;
        QString TimTxt;
    } opening_{};
    ChoiceList* cboFluid_;
    ChoiceList* cboKv_;
    ChoiceList* cboKs_;
    ChoiceList* cboTim_;
    Box* txtRhof_;
    Box* txtEtaf_;
    Box* txtRho0_;
    Box* txtDp0_;
    Box* txtKs_;
    ChangeWatch<float> watch_;
};
