/*
 * The pipe sizing window. It loads the pipe series, the duct reference and the sizing settings
 * once, then shows the settings of the project's current fluid kind. Each proposal reads and
 * checks the inputs into settings_, saves them unless opening_ is set, and shows the rows
 * calc::proposeSizes returns. Marks the user clears are kept in unmarked_ by strang and section,
 * so they survive later proposals. Applying writes the chosen sizes into the project, calculates
 * it again, records one history step, emits projectChanged and proposes again without a further
 * calculation.
 */
#include "frmdimension.h"

#include "calc/recalc.h"
#include "files/sizingsettings.h"
#include "forms/networkpanel.h"
#include "model/session.h"
#include "ui/fonts.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCheckBox>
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
#include <limits>

namespace {

// The order matches the header labels set in the constructor, and ColPipe, being last, fixes the
// column count at ColPipe + 1 = 14.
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
    ColKs,
    ColPipe
};

// The user's locale without group separators: 1234.5 with one decimal becomes "1234,5" under a
// German locale.
QString fixed(double v, int decimals) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', decimals);
}

// Up to six significant digits, and trailing zeros are dropped: 0.0015 gives "0,0015" under a
// German locale.
QString shortNumber(double v) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'g', 6);
}

// A number typed in the user's regional format, or with a point.
bool readNumber(const QString& text, double& out) {
    bool ok = false;
    out = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) out = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(out);
}

// The file keeps 32-bit numbers: a limit beyond them would be written as what it is not.
bool readPositive(const QString& text, double& out) {
    // The upper bound is the largest float.
    return readNumber(text, out) && out > 0 && out <= std::numeric_limits<float>::max();
}

// Empty counts as 0.
bool readZeroOrMore(const QString& text, double& out) {
    // Whitespace alone also counts as empty.
    if (text.trimmed().isEmpty()) {
        out = 0;
        return true;
    }
    return readNumber(text, out) && out >= 0 && out <= std::numeric_limits<float>::max();
}

int rowKey(int strang, int section) {
    // The keys stay distinct only while section is below 64. For example, strang 2, section 5
    // gives 133.
    return strang * 64 + section;
}

// D of a round section, Dh of a rectangular one [mm].
double shownDiameter(const calc::PipeState& st, bool rect) {
    // Dia and the sides are in metres. A rectangle of 0.4 × 0.2 m gives 2·0.08/0.6 = 0.2667 m,
    // shown as 266.7 mm. A side of 0 or less gives 0.
    if (!rect) return double(st.Dia) * 1000;
    const double a = st.A1, b = st.A2;
    return a > 0 && b > 0 ? 2 * a * b / (a + b) * 1000 : 0;
}

} // namespace

FrmDimension::FrmDimension(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmDimension,
                             QStringLiteral("3_Kennwerte.hlp"))) {
    frame_->setCaption({QStringLiteral("Rohrdimensionierung"), s.Obco});
    series_ = calc::pipeSeriesList(s.tables);
    // The duct reference is loaded first, because the defaults for gas settings come from it.
    ducts_ = loadDuctReference(s);
    settings_ = loadSizingSettings(s, sizingDefaults(ducts_));

    auto edit = [this](const char* name, int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1StringView(name));
        e->setGeometry(x, y, w, 20);
        return e;
    };
    frame_->label(QStringLiteral("lbReihe"), QStringLiteral("Rohrreihe"), 8, 10, 65);
    cboReihe_ = new QComboBox(this);
    cboReihe_->setObjectName(QStringLiteral("cboReihe"));
    cboReihe_->setGeometry(75, 6, 250, 24);
    for (const calc::PipeSeries& ps : series_) cboReihe_->addItem(ps.name);
    frame_->label(QStringLiteral("lbReiheKs"), QStringLiteral("k [mm]"), 332, 10, 45);
    txtReiheKs_ = edit("txtReiheKs", 378, 8, 60);
    txtReiheKs_->setToolTip(QStringLiteral(
        "Rauigkeit der Reihe; leer: jede Teilstrecke behält ihr k. Stahl-Teilstrecken behalten "
        "bei Stahlreihen ihr eigenes k."));
    frame_->label(QStringLiteral("lbStrang"), QStringLiteral("Strang (leer: alle)"), 448, 10, 105);
    // Empty: the whole network, which is what sizing is usually for.
    txtStrang_ = edit("txtStrang", 555, 8, 40);
    frame_->label(QStringLiteral("lbRmax"), QStringLiteral("R max [Pa/m]"), 605, 10, 75);
    txtRmax_ = edit("txtRmax", 680, 8, 55);
    frame_->label(QStringLiteral("lbVmax"), QStringLiteral("v max [m/s]"), 745, 10, 65);
    txtVmax_ = edit("txtVmax", 812, 8, 45);
    cmdVorschlag_ = new QPushButton(QStringLiteral("&Vorschlagen"), this);
    cmdVorschlag_->setObjectName(QStringLiteral("cmdVorschlag"));
    cmdVorschlag_->setGeometry(870, 6, 100, 25);

    lblFluid_ = frame_->label(QStringLiteral("lblFluid"), QString(), 8, 38, 430);
    frame_->label(QStringLiteral("lbNeben"), QStringLiteral("Nebenstränge:"), 448, 38, 150);
    frame_->label(QStringLiteral("lbRmaxNeben"), QStringLiteral("R max [Pa/m]"), 605, 38, 75);
    txtRmaxNeben_ = edit("txtRmaxNeben", 680, 36, 55);
    frame_->label(QStringLiteral("lbVmaxNeben"), QStringLiteral("v max [m/s]"), 745, 38, 65);
    txtVmaxNeben_ = edit("txtVmaxNeben", 812, 36, 45);

    frame_->label(QStringLiteral("lbKanalKs"), QStringLiteral("Rechteckkanal k [mm]"), 8, 66, 140);
    txtKanalKs_ = edit("txtKanalKs", 150, 64, 60);
    frame_->label(QStringLiteral("lbSeiten"), QStringLiteral("Seiten bis 1 :"), 220, 66, 90);
    txtSeiten_ = edit("txtSeiten", 312, 64, 35);
    frame_->label(QStringLiteral("lbHoehe"), QStringLiteral("feste Höhe [mm]"), 357, 66, 100);
    txtHoehe_ = edit("txtHoehe", 458, 64, 50);
    txtHoehe_->setToolTip(QStringLiteral("leer: jede Höhe der Normseiten"));
    chkReferenz_ = new QCheckBox(QStringLiteral("Nebenstränge nutzen DpRef"), this);
    chkReferenz_->setObjectName(QStringLiteral("chkReferenz"));
    chkReferenz_->setGeometry(530, 64, 190, 20);
    chkReferenz_->setToolTip(QStringLiteral(
        "Nebenstränge mit Strangregulierventil bekommen die kleinsten Größen (innerhalb v max), "
        "deren Verlust bei ganz offenem Ventil DpRef abzüglich des Rests für das Ventil nicht "
        "übersteigt"));
    frame_->label(QStringLiteral("lbVentilRest"), QStringLiteral("Rest Ventil [Pa]"), 725, 66, 90);
    txtVentilRest_ = edit("txtVentilRest", 817, 64, 50);

    tblDimension_ = new QTableWidget(0, ColPipe + 1, this);
    tblDimension_->setObjectName(QStringLiteral("tblDimension"));
    tblDimension_->setHorizontalHeaderLabels(
        {QStringLiteral("Übern."), QStringLiteral("S"), QStringLiteral("TS"),
         QStringLiteral("Bezeichnung"), QStringLiteral("D [mm]"), QStringLiteral("R [Pa/m]"),
         QStringLiteral("v [m/s]"), QStringLiteral("dp [Pa]"), QStringLiteral("D neu"),
         QStringLiteral("R neu"), QStringLiteral("v neu"), QStringLiteral("dp neu"),
         QStringLiteral("k neu"), QStringLiteral("Rohr")});
    tblDimension_->horizontalHeaderItem(ColDia)->setToolTip(
        QStringLiteral("Rechteckkanal: hydraulischer Durchmesser"));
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
    lblMeld_->setWordWrap(true);
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));

    // gas_ must be known before showInputs, which picks every shown value by it.
    gas_ = calc::isGas(s.project, s.plausibility);
    showInputs();

    connect(cmdVorschlag_, &QPushButton::clicked, this, [this] { propose(); });
    connect(cboReihe_, &QComboBox::activated, this, [this] {
        showSeriesRoughness();
        propose();
    });
    connect(cmdAlle_, &QPushButton::clicked, this, [this] { apply(true); });
    connect(cmdMarkierte_, &QPushButton::clicked, this, [this] { apply(false); });
    connect(cmdKeine_, &QPushButton::clicked, this, &QWidget::close);
    // itemChanged also fires while showRows fills the table; markChanged ignores those calls
    // through filling_.
    connect(tblDimension_, &QTableWidget::itemChanged, this, &FrmDimension::markChanged);

    // A row leads to its section.
    connect(tblDimension_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The guard covers a table that is briefly out of step with rows_.
        if (row >= 0 && row < rows_.size())
            windows_.openSection(rows_[row].strang, rows_[row].section);
    });

    resize(980, 540);
    frame_->restore(true, QSize(600, 300));
    // A negative index means the series named in the settings is not in the list; showInputs then
    // selects the first one.
    if (!series_.isEmpty() && calc::settingsSeries(series_, settings_, gas_) < 0)
        seriesNote_ = QStringLiteral(" Die Rohrreihe „%1“ aus %2 gibt es nicht; die erste Reihe gilt")
                          .arg(gas_ ? settings_.gasSeries : settings_.series, kSizingSettingsFile);
    opening_ = true; // opening writes nothing: the settings are saved when the user proposes
    propose();
    opening_ = false;
    // A change made elsewhere (an edit, undo, redo) gives other proposals: they are made
    // again at once, without writing the settings.
    connect(&s.history, &ChangeHistory::changed, this, [this](const ChangeNotice& n) {
        // The window's own history step is skipped because afterApplying already proposes again. A
        // Saved notice changes no figures.
        if (n.source == this || n.kind == ChangeNotice::Kind::Saved) return;
        opening_ = true;
        propose();
        opening_ = false;
    });
    // Comes after the first proposal, so the note shows only when that proposal left no message of
    // its own.
    showSeriesNote();
}

void FrmDimension::showSeriesNote() {
    // A series the settings name but the pipe list lacks is said whenever nothing else is,
    // until the user proposes with a series of the list.
    if (lblMeld_->text().isEmpty()) lblMeld_->setText(seriesNote_);
}

const calc::PipeSeries* FrmDimension::chosenSeries() const {
    const int k = cboReihe_->currentIndex();
    // nullptr when nothing is selected (index -1) or the list is empty.
    return k >= 0 && k < series_.size() ? &series_[k] : nullptr;
}

// The settings of the kind of fluid the project has now.
void FrmDimension::showInputs() {
    const SizingSettings& st = settings_;
    const int k = calc::settingsSeries(series_, st, gas_);
    // A series missing from the list falls back to the first one.
    cboReihe_->setCurrentIndex(std::max(k, 0));
    showSeriesRoughness();
    txtRmax_->setText(shortNumber(gas_ ? st.gasRmax : st.Rmax));
    txtVmax_->setText(shortNumber(gas_ ? st.gasVmax : st.vmax));
    txtRmaxNeben_->setText(gas_ ? shortNumber(st.gasRmaxBranch) : QString());
    txtVmaxNeben_->setText(gas_ ? shortNumber(st.gasVmaxBranch) : QString());
    const double rectK = st.roughnessOf(calc::kRectSeriesName);
    // The user's k for rectangular ducts comes first, then the table's. A k of 0 or less shows an
    // empty box, which readInputs reads back as 0.
    const double k0 = rectK >= 0 ? rectK : calc::rectRoughness(s.tables).k;
    txtKanalKs_->setText(gas_ && k0 > 0 ? shortNumber(k0) : QString());
    txtSeiten_->setText(gas_ ? shortNumber(st.aspectMax) : QString());
    txtHoehe_->setText(gas_ && st.fixedHeight > 0 ? shortNumber(st.fixedHeight) : QString());
    // With a liquid, the gas-only boxes are emptied above and disabled here.
    for (QLineEdit* e : {txtRmaxNeben_, txtVmaxNeben_, txtKanalKs_, txtSeiten_, txtHoehe_})
        e->setEnabled(gas_);
    chkReferenz_->setChecked(st.useAvailable);
    txtVentilRest_->setText(shortNumber(gas_ ? st.valveMinGas : st.valveMinLiquid));
    lblFluid_->setText(gas_ ? QStringLiteral("Gas: Kanäle, Rechteckkanäle aus %1 Normseiten")
                                  .arg(ducts_.sides.size())
                            : QStringLiteral("Flüssigkeit: Rohre"));
}

void FrmDimension::showSeriesRoughness() {
    const calc::PipeSeries* ps = chosenSeries();
    if (!ps) return;
    const double user = settings_.roughnessOf(ps->name);
    const calc::SeriesRoughness byMaterial = calc::seriesRoughness(s.tables, ps->name);
    // The user's own k comes before the material's. A k of 0 shows empty, which readInputs turns
    // back into 0.
    const double k = user >= 0 ? user : byMaterial.k;
    txtReiheKs_->setText(k > 0 ? shortNumber(k) : QString());
}

// Each group of inputs is checked before it is stored, but the limits are stored before the strang
// number is checked. A refused strang therefore leaves the new limits in settings_, while propose
// then saves nothing and shows no rows.
bool FrmDimension::readInputs(int& strang) {
    SizingSettings& st = settings_;
    double Rmax = 0, vmax = 0;
    if (!readPositive(txtRmax_->text(), Rmax) || !readPositive(txtVmax_->text(), vmax)) {
        lblMeld_->setText(QStringLiteral(" R max und v max müssen Zahlen größer als 0 sein"));
        return false;
    }
    double k = 0, rest = 0;
    if (!readZeroOrMore(txtReiheKs_->text(), k) || !readZeroOrMore(txtVentilRest_->text(), rest)) {
        lblMeld_->setText(
            QStringLiteral(" k und der Rest für das Ventil müssen 0 oder größer sein"));
        return false;
    }
    if (gas_) {
        double Rb = 0, vb = 0, rectK = 0, aspect = 0, height = 0;
        if (!readPositive(txtRmaxNeben_->text(), Rb) || !readPositive(txtVmaxNeben_->text(), vb)) {
            lblMeld_->setText(QStringLiteral(" R max und v max müssen Zahlen größer als 0 sein"));
            return false;
        }
        // aspect must be at least 1, and an empty "Seiten" box fails readNumber because it has no
        // empty-as-0 rule.
        if (!readZeroOrMore(txtKanalKs_->text(), rectK) ||
            !readNumber(txtSeiten_->text(), aspect) || aspect < 1 ||
            !readZeroOrMore(txtHoehe_->text(), height)) {
            lblMeld_->setText(QStringLiteral(
                " Rechteckkanal: k und feste Höhe 0 oder größer, Seiten bis 1 : 1 oder mehr"));
            return false;
        }
        st.gasRmax = Rmax;
        st.gasVmax = vmax;
        st.gasRmaxBranch = Rb;
        st.gasVmaxBranch = vb;
        st.aspectMax = aspect;
        st.fixedHeight = height;
        st.valveMinGas = rest;
        st.setRoughness(calc::kRectSeriesName, rectK);
    } else {
        st.Rmax = Rmax;
        st.vmax = vmax;
        st.valveMinLiquid = rest;
    }
    const QString str = txtStrang_->text().trimmed();
    bool ok = true;
    // An empty box gives 0, meaning every strang. Any value from 0 to kStrangs passes.
    strang = str.isEmpty() ? 0 : str.toInt(&ok);
    if (!ok || strang < 0 || strang > kStrangs) {
        lblMeld_->setText(QStringLiteral(" Strang-Nr. 1 bis 120, leer für alle Stränge"));
        return false;
    }
    if (const calc::PipeSeries* ps = chosenSeries()) {
        (gas_ ? st.gasSeries : st.series) = ps->name;
        // Only a k other than the material's is the user's own.
        const calc::SeriesRoughness byMaterial = calc::seriesRoughness(s.tables, ps->name);
        // The relative tolerance treats values equal up to rounding as the material's. A k is
        // stored when it differs or when the series already has a user entry. With a material k of
        // 0.045 and no entry, typing 0.045 stores nothing and 0.1 is stored; typing 0.045 again
        // afterwards overwrites the 0.1.
        if (std::fabs(k - byMaterial.k) > 1e-9 * std::max(k, byMaterial.k) ||
            st.roughnessOf(ps->name) >= 0)
            st.setRoughness(ps->name, k);
    }
    // The checkbox is stored for both fluid kinds, with no separate field for each.
    st.useAvailable = chkReferenz_->isChecked();
    return true;
}

void FrmDimension::propose() {
    propose(true);
}

void FrmDimension::propose(bool recalculate) {
    lblMeld_->clear();
    lblMeld_->setStyleSheet(QString());
    rows_.clear();
    int strang = 0;
    // A fresh calculation first, so the current R, v and dp in the rows are up to date.
    if (recalculate) calc::recalcNetwork(s);
    // The fluid may have changed since the inputs were shown: then they show its settings.
    const bool gas = calc::isGas(s.project, s.plausibility);
    // The other kind's settings are shown before reading, so liquid boxes are never read into gas
    // limits or the reverse.
    if (gas != gas_) {
        gas_ = gas;
        showInputs();
    }
    if (series_.isEmpty()) {
        lblMeld_->setText(QStringLiteral(" Die Rohrliste a_Rohre.hlp enthält keine Rohrreihe"));
    } else if (readInputs(strang)) {
        // Only a user's proposal writes the file. The series is then one from the list, so the
        // note about a missing series is dropped.
        if (!opening_) {
            saveSizingSettings(s, settings_);
            seriesNote_.clear();
        }
        options_ = calc::sizingOptions(s, settings_, ducts_, series_,
                                       std::max(0, cboReihe_->currentIndex()));
        options_.strang = strang;
        rows_ = calc::proposeSizes(s.project, options_);
        int tooLarge = 0;
        for (const calc::SizingRow& r : rows_) tooLarge += r.fits ? 0 : 1;
        if (tooLarge > 0)
            lblMeld_->setText(
                QStringLiteral(
                    " %1 Teilstrecken: zu großer Durchfluss, keine Größe der Reihe genügt")
                    .arg(tooLarge));
    }
    showRows();
    showSeriesNote();
}

void FrmDimension::showRows() {
    filling_ = true;
    // filling_ stays set until the end so the setItem calls below are not taken as user marks.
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
        // Only rows that fit and would change get a checkbox, and it is checked unless the user
        // cleared it before.
        const bool offered = r.fits && r.change;
        mark->setFlags(offered ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsEnabled);
        if (offered)
            mark->setCheckState(unmarked_.contains(rowKey(r.strang, r.section)) ? Qt::Unchecked
                                                                                : Qt::Checked);
        tblDimension_->setItem(k, ColMark, mark);
        put(ColStrang, QString::number(r.strang));
        put(ColSection, QString::number(r.section));
        put(ColName, r.name);
        put(ColDia, fixed(shownDiameter(r.current, r.rect), 1));
        // Below 10 Pa/m, R shows two decimals, otherwise one.
        put(ColR, fixed(r.current.Rr, r.current.Rr < 10 ? 2 : 1));
        put(ColV, fixed(r.current.Vv, 3));
        put(ColDp, fixed(r.current.Dp, 0));
        if (r.fits) {
            put(ColNewDia, fixed(shownDiameter(r.proposed, r.rect), 1));
            put(ColNewR, fixed(r.proposed.Rr, r.proposed.Rr < 10 ? 2 : 1));
            put(ColNewV, fixed(r.proposed.Vv, 3));
            put(ColNewDp, fixed(r.proposed.Dp, 0));
            put(ColKs, shortNumber(r.Ks));
            QString pipe = r.change ? calc::sizeText(r) : QStringLiteral("(bleibt)");
            if (r.byReference) pipe += QStringLiteral("  (DpRef)");
            put(ColPipe, pipe);
        } else {
            put(ColNewDia, QStringLiteral("-"));
            put(ColPipe, QStringLiteral("zu großer Durchfluss"));
            tblDimension_->item(k, ColPipe)->setForeground(Qt::red);
        }
        if (!r.note.isEmpty())
            tblDimension_->item(k, ColPipe)->setToolTip(QStringLiteral("Nebenstrang: ") + r.note);
    }
    tblDimension_->resizeColumnsToContents();
    filling_ = false;
}

void FrmDimension::markChanged(QTableWidgetItem* item) {
    // Only user changes of the mark column count. Programmatic fills are dropped through filling_.
    if (filling_ || !item || item->column() != ColMark) return;
    const int k = item->row();
    if (k < 0 || k >= rows_.size()) return;
    const int key = rowKey(rows_[k].strang, rows_[k].section);
    if (item->checkState() == Qt::Checked)
        unmarked_.erase(key);
    else
        unmarked_.insert(key);
}

void FrmDimension::apply(bool all) {
    problems_.clear();
    int taken = 0;
    for (int k = 0; k < rows_.size(); ++k) {
        const calc::SizingRow& r = rows_[k];
        const QTableWidgetItem* mark = tblDimension_->item(k, ColMark);
        const bool marked = mark && mark->checkState() == Qt::Checked;
        // "All" ignores the marks but still skips rows that do not fit or would not change.
        if (!r.fits || !r.change || (!all && !marked)) continue;
        calc::applySize(s.project, r);
        ++taken;
    }
    if (taken > 0) {
        // A change like any edit: saved only on request, asked about before it is lost.
        s.Changed = true;
        // The project is marked not calculated, and afterApplying calculates it again at once.
        s.project.slot(0, 0).Ok = false;
        afterApplying();
    } else {
        // Nothing was taken, so only a fresh proposal follows and problems_ stays empty.
        propose(true);
    }
    if (!problems_.isEmpty()) {
        lblMeld_->setText(QStringLiteral(" Netz nicht in Ordnung: ") +
                          problems_.join(QStringLiteral("; ")));
        lblMeld_->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0)"));
    } else if (lblMeld_->text().isEmpty()) {
        lblMeld_->setText(QStringLiteral(" %1 Teilstrecken übernommen").arg(taken));
    }
}

// The one place where the project has been changed by sizing. The network is calculated
// again (twice, so side strangs see their references' new totals), and what keeps it from
// being OK is named. Every window showing project figures has to show the new ones from here
// on: they are told through projectChanged(); until a window listens to it, it calculates
// again when it is next activated.
void FrmDimension::afterApplying() {
    const QList<calc::CalcMessage> messages = calc::recalcNetwork(s);
    // Problems are named only when the calculation left the project not OK.
    problems_ =
        s.project.slot(0, 0).Ok ? QStringList() : calc::networkProblems(s.project, messages);
    // One step for every section taken; its notice brings every open window up to date.
    s.history.record(QStringLiteral("Rohrdimensionierung"), ChangeScope::allStrangs(), this);
    Q_EMIT projectChanged();
    // No further calculation, because the network was just calculated. The history notice recorded
    // above is ignored by this window, so this is the only proposal.
    propose(false);
}

void FrmDimension::resizeEvent(QResizeEvent*) {
    // Below 170 pixels of height the layout is left as it was.
    if (height() < 170) return;
    // The table runs from y = 92 to 88 pixels above the bottom, and the buttons and the two-line
    // message fill that space.
    tblDimension_->setGeometry(8, 92, width() - 16, height() - 92 - 88);
    const int y = height() - 80;
    cmdAlle_->setGeometry(8, y, 150, 25);
    cmdMarkierte_->setGeometry(166, y, 170, 25);
    cmdKeine_->setGeometry(344, y, 100, 25);
    lblMeld_->setGeometry(8, y + 30, width() - 16, 44);
}

void FrmDimension::closeEvent(QCloseEvent* event) {
    // The window's place and size are kept for its next opening.
    frame_->remember(true);
    event->accept();
}
