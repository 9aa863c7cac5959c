#include "frmdimension.h"

#include "calc/recalc.h"
#include "files/sizingsettings.h"
#include "model/session.h"
#include "ui/fonts.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 980;

enum Column {
    ColMark,
    ColStrang,
    ColSection,
    ColName,
    ColDia,
    ColR,
    ColV,
    ColDp,
    ColNewDia,
    ColNewR,
    ColNewV,
    ColNewDp,
    ColPipe
};

QString fixed(double v, int decimals) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', decimals);
}

// A number typed in the user's regional format, or with a point.
bool readPositive(const QString& text, double& out) {
    bool ok = false;
    out = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) out = text.trimmed().toDouble(&ok);
    return ok && out > 0 && std::isfinite(out);
}

} // namespace

FrmDimension::FrmDimension(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmDimension,
                             QStringLiteral("3_Kennwerte.hlp"))) {
    frame_->setCaption({QStringLiteral("Rohrdimensionierung"), s.Obco});
    series_ = calc::pipeSeriesList(s.tables);
    const SizingSettings saved = loadSizingSettings(s);

    QLabel* lbReihe =
        frame_->label(QStringLiteral("lbReihe"), QStringLiteral("Rohrreihe"), 8, 10, 70);
    cboReihe_ = new QComboBox(this);
    cboReihe_->setObjectName(QStringLiteral("cboReihe"));
    for (const calc::PipeSeries& ps : series_) cboReihe_->addItem(ps.name);
    const int k = saved.series.isEmpty() ? 0 : calc::findPipeSeries(series_, saved.series);
    cboReihe_->setCurrentIndex(std::max(k, 0));

    QLabel* lbStrang =
        frame_->label(QStringLiteral("lbStrang"), QStringLiteral("Strang (leer: alle)"), 0, 10, 0);
    txtStrang_ = new QLineEdit(QString::number(s.Sb), this);
    txtStrang_->setObjectName(QStringLiteral("txtStrang"));
    QLabel* lbRmax =
        frame_->label(QStringLiteral("lbRmax"), QStringLiteral("R max [Pa/m]"), 0, 10, 0);
    txtRmax_ = new QLineEdit(QLocale().toString(saved.Rmax), this);
    txtRmax_->setObjectName(QStringLiteral("txtRmax"));
    QLabel* lbVmax =
        frame_->label(QStringLiteral("lbVmax"), QStringLiteral("v max [m/s]"), 0, 10, 0);
    txtVmax_ = new QLineEdit(QLocale().toString(saved.vmax), this);
    txtVmax_->setObjectName(QStringLiteral("txtVmax"));
    cmdVorschlag_ = new QPushButton(QStringLiteral("&Vorschlagen"), this);
    cmdVorschlag_->setObjectName(QStringLiteral("cmdVorschlag"));

    // One row, left to right, each label as wide as its text in the font this machine has;
    // the series list takes what is left.
    const auto textWidth = [](const QWidget* w, const QString& text) {
        return int(std::ceil(QFontMetricsF(w->font()).horizontalAdvance(text))) + 6;
    };
    const int boxes[] = {44, 56, 48};
    QLabel* labels[] = {lbStrang, lbRmax, lbVmax};
    QLineEdit* edits[] = {txtStrang_, txtRmax_, txtVmax_};
    int rest = 0;
    for (int n = 0; n < 3; ++n) rest += textWidth(labels[n], labels[n]->text()) + boxes[n] + 10;
    const int button = std::max(100, textWidth(cmdVorschlag_, QStringLiteral("Vorschlagen")) + 10);
    const int left = lbReihe->x() + textWidth(lbReihe, lbReihe->text());
    const int combo = std::max(200, kWidth - 16 - left - rest - button - 10);
    lbReihe->resize(left - lbReihe->x(), lbReihe->height());
    cboReihe_->setGeometry(left, 6, combo, 24);
    int x = left + combo + 10;
    for (int n = 0; n < 3; ++n) {
        const int w = textWidth(labels[n], labels[n]->text());
        labels[n]->setGeometry(x, 10, w, labels[n]->height());
        edits[n]->setGeometry(x + w, 8, boxes[n], 20);
        x += w + boxes[n] + 10;
    }
    cmdVorschlag_->setGeometry(x, 6, button, 25);

    tblDimension_ = new QTableWidget(0, ColPipe + 1, this);
    tblDimension_->setObjectName(QStringLiteral("tblDimension"));
    tblDimension_->setHorizontalHeaderLabels(
        {QStringLiteral("Übern."), QStringLiteral("S"), QStringLiteral("TS"),
         QStringLiteral("Bezeichnung"), QStringLiteral("D [mm]"), QStringLiteral("R [Pa/m]"),
         QStringLiteral("v [m/s]"), QStringLiteral("dp [Pa]"), QStringLiteral("D neu"),
         QStringLiteral("R neu"), QStringLiteral("v neu"), QStringLiteral("dp neu"),
         QStringLiteral("Rohr")});
    tblDimension_->verticalHeader()->hide();
    tblDimension_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblDimension_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblDimension_->setFont(calibri(9));

    cmdAlle_ = new QPushButton(QStringLiteral("&Alle übernehmen"), this);
    cmdAlle_->setObjectName(QStringLiteral("cmdAlle"));
    cmdMarkierte_ = new QPushButton(QStringLiteral("&Markierte übernehmen"), this);
    cmdMarkierte_->setObjectName(QStringLiteral("cmdMarkierte"));
    cmdKeine_ = new QPushButton(QStringLiteral("&Keine"), this);
    cmdKeine_->setObjectName(QStringLiteral("cmdKeine"));
    lblMeld_ = new QLabel(this);
    lblMeld_->setObjectName(QStringLiteral("lblMeld"));
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));

    connect(cmdVorschlag_, &QPushButton::clicked, this, &FrmDimension::propose);
    connect(cboReihe_, &QComboBox::activated, this, &FrmDimension::propose);
    connect(cmdAlle_, &QPushButton::clicked, this, [this] { apply(true); });
    connect(cmdMarkierte_, &QPushButton::clicked, this, [this] { apply(false); });
    connect(cmdKeine_, &QPushButton::clicked, this, &QWidget::close);
    // A row leads to its section.
    connect(tblDimension_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < rows_.size())
            windows_.openSection(rows_[row].strang, rows_[row].section);
    });

    resize(std::max(kWidth, cmdVorschlag_->geometry().right() + 9), 520);
    frame_->restore(true, QSize(600, 300));
    propose();
}

bool FrmDimension::readInputs(calc::SizingLimits& limits, int& strang) {
    if (!readPositive(txtRmax_->text(), limits.Rmax) ||
        !readPositive(txtVmax_->text(), limits.vmax)) {
        lblMeld_->setText(QStringLiteral(" R max und v max müssen Zahlen größer als 0 sein"));
        return false;
    }
    const QString st = txtStrang_->text().trimmed();
    bool ok = true;
    strang = st.isEmpty() ? 0 : st.toInt(&ok);
    if (!ok || strang < 0 || strang > kStrangs) {
        lblMeld_->setText(QStringLiteral(" Strang-Nr. 1 bis 120, leer für alle Stränge"));
        return false;
    }
    return true;
}

void FrmDimension::propose() {
    lblMeld_->clear();
    rows_.clear();
    calc::SizingLimits limits;
    int strang = 0;
    if (series_.isEmpty()) {
        lblMeld_->setText(QStringLiteral(" Die Rohrliste a_Rohre.hlp enthält keine Rohrreihe"));
    } else if (readInputs(limits, strang)) {
        const calc::PipeSeries& ps = series_[std::max(0, cboReihe_->currentIndex())];
        saveSizingSettings(s, {limits.Rmax, limits.vmax, ps.name});
        calc::recalcNetwork(s);
        rows_ = calc::proposeSizes(s.project, ps, limits, strang);
        int tooLarge = 0;
        for (const calc::SizingRow& r : rows_) tooLarge += r.fits ? 0 : 1;
        if (tooLarge > 0)
            lblMeld_->setText(
                QStringLiteral(
                    " %1 Teilstrecken: zu großer Durchfluss, keine Größe der Reihe genügt")
                    .arg(tooLarge));
    }
    showRows();
}

void FrmDimension::showRows() {
    tblDimension_->setRowCount(int(rows_.size()));
    for (int k = 0; k < rows_.size(); ++k) {
        const calc::SizingRow& r = rows_[k];
        auto put = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            if (column != ColName && column != ColPipe)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblDimension_->setItem(k, column, item);
        };
        auto* mark = new QTableWidgetItem;
        mark->setFlags(r.change ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsEnabled);
        if (r.change) mark->setCheckState(Qt::Checked);
        tblDimension_->setItem(k, ColMark, mark);
        put(ColStrang, QString::number(r.strang));
        put(ColSection, QString::number(r.section));
        put(ColName, r.name);
        put(ColDia, fixed(double(r.current.Dia) * 1000, 1));
        put(ColR, fixed(r.current.Rr, 1));
        put(ColV, fixed(r.current.Vv, 3));
        put(ColDp, fixed(r.current.Dp, 0));
        if (r.fits) {
            put(ColNewDia, fixed(double(r.proposed.Dia) * 1000, 1));
            put(ColNewR, fixed(r.proposed.Rr, 1));
            put(ColNewV, fixed(r.proposed.Vv, 3));
            put(ColNewDp, fixed(r.proposed.Dp, 0));
            // The pipe's name and outer size; its inner diameter stands in "D neu" already,
            // in the regional format.
            put(ColPipe, r.change ? r.size.line.left(40).trimmed() : QStringLiteral("(bleibt)"));
        } else {
            put(ColNewDia, QStringLiteral("-"));
            put(ColPipe, QStringLiteral("zu großer Durchfluss"));
            tblDimension_->item(k, ColPipe)->setForeground(Qt::red);
        }
    }
    tblDimension_->resizeColumnsToContents();
}

void FrmDimension::apply(bool all) {
    int taken = 0;
    for (int k = 0; k < rows_.size(); ++k) {
        const calc::SizingRow& r = rows_[k];
        const QTableWidgetItem* mark = tblDimension_->item(k, ColMark);
        const bool marked = mark && mark->checkState() == Qt::Checked;
        if (!r.fits || !r.change || (!all && !marked)) continue;
        calc::applySize(s.project, r);
        ++taken;
    }
    if (taken > 0) {
        // A change like any edit: saved only on request, asked about before it is lost.
        s.Changed = true;
        s.project.slot(0, 0).Ok = false;
    }
    propose();
    if (lblMeld_->text().isEmpty())
        lblMeld_->setText(QStringLiteral(" %1 Teilstrecken übernommen").arg(taken));
}

void FrmDimension::resizeEvent(QResizeEvent*) {
    if (height() < 120) return;
    tblDimension_->setGeometry(8, 38, width() - 16, height() - 38 - 70);
    const int y = height() - 62;
    cmdAlle_->setGeometry(8, y, 150, 25);
    cmdMarkierte_->setGeometry(166, y, 170, 25);
    cmdKeine_->setGeometry(344, y, 100, 25);
    lblMeld_->setGeometry(8, y + 30, width() - 16, 22);
}

void FrmDimension::closeEvent(QCloseEvent* event) {
    frame_->remember(true);
    event->accept();
}
