#pragma once
// The print form: the detail level and the range of strangs of the report, and the
// button that prints it. A project that is not calculated without error is not printed.

#include <QString>
#include <QWidget>

class Box;
class QLabel;
class QPushButton;
class QRadioButton;
class Session;
class WindowFrame;
class Windows;

class FrmPrint : public QWidget {
    Q_OBJECT
  public:
    explicit FrmPrint(Windows& windows);

    // "&Drucken": the report to the printer chosen last.
    void print();

  private:
    void activated();

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    QRadioButton* optZeilen1_;
    QRadioButton* optZeilen2_;
    QRadioButton* optZeilen3_;
    Box* txtRanfa_;
    Box* txtRende_;
    QPushButton* cmdA_;
    QLabel* lblA_;
    QLabel* lblMeld_;
    QString time_; // the print time of every page header: when the form opened
};
