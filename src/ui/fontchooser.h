#pragma once
// The font dialog: a family list, a size list limited to a range and a bold box. The
// report's normal font offers fixed-pitch faces only, which keeps its columns aligned.

#include "dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

class FontChooser : public QDialog {
    Q_OBJECT
  public:
    FontChooser(const FontRequest& request, QWidget* parent = nullptr);
    FontChoice choice() const;

    // The families the dialog offers for a request.
    static QStringList families(bool fixedPitchOnly);

  private:
    void updateSample();

    QComboBox* family_;
    QComboBox* size_;
    QCheckBox* bold_;
    QLabel* sample_;
};
