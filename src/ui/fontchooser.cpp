/*
 * A font dialog with a family list, a list of whole-point sizes within the request's range, and a
 * bold box. Each change to any of the three redraws a sample label through updateSample.
 * updateSample reads the same choice() the caller gets once the dialog closes.
 */
#include "fontchooser.h"

#include "fonts.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QStringList FontChooser::families(bool fixedPitchOnly) {
    QStringList out;
    for (const QString& f : QFontDatabase::families(QFontDatabase::Latin)) {
        if (QFontDatabase::isPrivateFamily(f)) continue;
        if (fixedPitchOnly) {
            // Each family is built at 10 pt and kept only when hasEvenAdvance finds that i and W
            // advance equally.
            QFont font(f);
            font.setPointSize(10);
            if (!hasEvenAdvance(font)) continue;
        }
        out << f;
    }
    return out;
}

FontChooser::FontChooser(const FontRequest& request, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Schrift"));
    family_ = new QComboBox(this);
    family_->setObjectName(QStringLiteral("cboFamily"));
    family_->addItems(families(request.fixedPitchOnly));
    const QFont resolved(request.family);
    // The requested name is tried first, then the family it resolves to. When neither is listed,
    // the first entry is chosen.
    int at = family_->findText(request.family);
    if (at < 0) at = family_->findText(QFontInfo(resolved).family());
    family_->setCurrentIndex(std::max(at, 0));

    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("cboSize"));
    for (int pt = request.minSize; pt <= request.maxSize; ++pt) size_->addItem(QString::number(pt));
    // The size is rounded and clamped into range, and its row is its offset from minSize: with a
    // range of 6..72, 9.6 pt becomes 10 at row 4.
    const int wanted = std::clamp(qRound(request.size), request.minSize, request.maxSize);
    size_->setCurrentIndex(wanted - request.minSize);

    bold_ = new QCheckBox(QStringLiteral("Fett"), this);
    bold_->setObjectName(QStringLiteral("chkBold"));
    bold_->setChecked(request.bold);

    sample_ = new QLabel(QStringLiteral("AaBbYyZz 0123,45 äöüß"), this);
    sample_->setMinimumHeight(40);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Schriftart"), family_);
    form->addRow(QStringLiteral("Größe"), size_);
    form->addRow(QString(), bold_);
    form->addRow(QStringLiteral("Beispiel"), sample_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(buttons);

    connect(family_, &QComboBox::currentIndexChanged, this, &FontChooser::updateSample);
    connect(size_, &QComboBox::currentIndexChanged, this, &FontChooser::updateSample);
    connect(bold_, &QCheckBox::toggled, this, &FontChooser::updateSample);
    // Called once so that the sample shows the starting choice before any change.
    updateSample();
}

FontChoice FontChooser::choice() const {
    // The size is read back from the item's text, so it is always a whole number of points.
    return {family_->currentText(), bold_->isChecked(), size_->currentText().toFloat()};
}

void FontChooser::updateSample() {
    const FontChoice c = choice();
    QFont f(c.family);
    f.setPointSizeF(c.size);
    f.setBold(c.bold);
    sample_->setFont(f);
}
