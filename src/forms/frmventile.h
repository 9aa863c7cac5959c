#pragma once
// The valve setting list: every control valve of the network with its flow, kvs, required
// kv, presetting, reserve or authority, those of the index circuit marked; printable through
// the print dialog (a PDF included). Each activation recalculates the network, as the overview does.

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class Session;
class WindowFrame;
class Windows;

class FrmVentile : public QWidget {
    Q_OBJECT
  public:
    explicit FrmVentile(Windows& windows);

    void activated();
    void print(); // "&Drucken..."
    QStringList lines() const { return lines_; }

  protected:
    void closeEvent(class QCloseEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

  private:
    Windows& windows_;
    Session& s;
    WindowFrame* frame_;
    QPlainTextEdit* txtListe_;
    QPushButton* cmdPrint_;
    QStringList lines_;
};
