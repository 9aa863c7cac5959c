/*
 * Print dialog: three options choose the detail level, two boxes write the section range straight
 * into s.printFirst and s.printLast, and Drucken prints the report through printReport. activated
 * runs at opening and on every activation. When slot (0, 0) of the project is not Ok, it shows a
 * red message and disables the button. The time on the printout is fixed when the form opens, and
 * the session's page length is passed through usablePageLength at the same point.
 */
#include "frmprint.h"

#include "model/session.h"
#include "report.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/printsurface.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A non-empty message also keeps the print button disabled.
const QString kNotCalculated = QStringLiteral(" Kontrollieren Sie Menü Uebersicht  ");

} // namespace

FrmPrint::FrmPrint(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmPrint,
                             QStringLiteral("2_Administration.hlp"))) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(360, 214);
    frame_->setCaption({QStringLiteral("Drucken"), s.Obco});
    // Every printout from this form carries the time at which the form opened.
    time_ = s.clock().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    // The stored setting itself is replaced by the value usablePageLength returns.
    s.settings.Pglen = usablePageLength(s.settings.Pglen);

    frame_->label(QStringLiteral("lblDet"), QStringLiteral("Detaillierungsgrad"), 16, 12, 200);
    auto option = [this](const char* name, const QString& caption, int y) {
        auto* o = new QRadioButton(caption, this);
        o->setObjectName(QString::fromLatin1(name));
        o->setGeometry(24, y, 240, 20);
        return o;
    };
    optZeilen1_ = option("optZeilen1", QStringLiteral("1 Zeile pro Teilstrecke"), 34);
    optZeilen2_ = option("optZeilen2", QStringLiteral("3 Zeilen pro Teilstrecke"), 56);
    optZeilen3_ = option("optZeilen3", QStringLiteral("vollständig"), 78);
    // Full detail is checked by default.
    optZeilen3_->setChecked(true);

    frame_->label(QStringLiteral("lblRanfa"), QStringLiteral("von S"), 16, 113, 40);
    txtRanfa_ = frame_->box(QStringLiteral("txtRanfa"), 58, 111, 49);
    frame_->label(QStringLiteral("lblRende"), QStringLiteral("bis S"), 128, 113, 40);
    txtRende_ = frame_->box(QStringLiteral("txtRende"), 170, 111, 49);
    // A value of 32000 or more keeps the range as it was. The boxes' first texts are
    // taken like typed ones, so the range is 1 to 120 until the user enters another.
    for (Box* b : {txtRanfa_, txtRende_}) b->setNumeric(true, false);
    // A text that typedInt rejects leaves the range value as it was.
    connect(txtRanfa_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (const auto v = typedInt(t)) s.printFirst = *v;
    });
    connect(txtRende_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (const auto v = typedInt(t)) s.printLast = *v;
    });
    txtRanfa_->setText(s.printFirst == 0 ? QStringLiteral("1") : QString::number(s.printFirst));
    txtRende_->setText(s.printLast == 0 ? QStringLiteral("120") : QString::number(s.printLast));
    for (Box* b : {txtRanfa_, txtRende_}) {
        // Entering a box selects its first nine characters at most, which is the whole of "120".
        connect(b, &Box::entered, b,
                [b] { b->setSelection(0, std::min<int>(9, b->text().size())); });
    }

    cmdA_ = new QPushButton(QStringLiteral("&Drucken"), this);
    cmdA_->setObjectName(QStringLiteral("cmdA"));
    cmdA_->setGeometry(16, 146, 97, 25);
    connect(cmdA_, &QPushButton::clicked, this, &FrmPrint::print);
    // Each successful print appends " ok", so two prints show " ok ok".
    lblA_ = frame_->label(QStringLiteral("lblA"), QString(), 124, 150, 220);
    lblMeld_ = frame_->label(QStringLiteral("lblMeld"), QString(), 0, 178, 360);
    lblMeld_->setAutoFillBackground(true);
    frame_->helpLine(QStringLiteral(" F1 = Hilfe"), 0, 197, 360);
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));
    frame_->onActivate = [this] { activated(); };
    frame_->restore(false);
    activated();
}

void FrmPrint::activated() {
    // The Window colour is reset to the form's colour first, so a red left from an earlier check
    // disappears once the network is calculated.
    QPalette pal = lblMeld_->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Window));
    lblMeld_->setText(QString());
    if (!s.project.slot(0, 0).Ok) {
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
        lblMeld_->setText(kNotCalculated);
    }
    lblMeld_->setPalette(pal);
    // The button is enabled exactly when there is no message.
    cmdA_->setEnabled(lblMeld_->text().isEmpty());
}

void FrmPrint::print() {
    if (!s.project.slot(0, 0).Ok) return; // the button is disabled then; a shortcut is not
    ReportOptions o;
    // When no option is checked, Full detail is used.
    o.detail = optZeilen1_->isChecked()   ? ReportDetail::OneLine
               : optZeilen2_->isChecked() ? ReportDetail::ThreeLines
                                          : ReportDetail::Full;
    o.first = s.printFirst;
    o.last = s.printLast;
    o.time = time_;
    // The job is titled Ptitel, a space and Obco; when printing cannot start, nothing is printed
    // and nothing is shown.
    const auto out = windows_.dialogs.startPrint(s.Ptitel + u' ' + s.Obco);
    if (!out) return;
    // " ok" is appended only when printReport reports success.
    if (printReport(*out, s, o)) lblA_->setText(lblA_->text() + QStringLiteral(" ok"));
}
