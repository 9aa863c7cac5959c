#pragma once
// The text help window: a help file in a read-only box, a zoom between 9 and 10 points
// and a printout with the report's page settings.

#include "helpprint.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class Session;
class WindowFrame;
class Windows;

class FrmHlp : public QWidget {
    Q_OBJECT
  public:
    explicit FrmHlp(Windows& windows);

    const HelpLines& lines() const { return lines_; }
    float fontSize() const { return fontSize_; }
    void zoom();
    void print();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool load(); // false when the file could not be read
    void applyFont();

    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    QPlainTextEdit* txtHlp_;
    QPushButton* cmdZoom_;
    QPushButton* cmdPrint_;
    HelpLines lines_{};
    float fontSize_ = 9;
};
