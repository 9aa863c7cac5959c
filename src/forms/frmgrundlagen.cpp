/*
 * Edits the project's basics straight in place. Each numeric box writes its parsed value into the
 * project on every keystroke, and each list's handler copies table values into its boxes and locks
 * them. Leaving a box or list runs changeCheck, which compares a float sum of the basics with the
 * last snapshot and records a history step. projectChanged shows values that another source
 * changed, without running the lists' handlers. On closing with no change, the values from before
 * opening are put back.
 */
#include "frmgrundlagen.h"

#include "frmselect.h"
#include "model/session.h"
#include "model/timeunit.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <QPushButton>
#include <cmath>

FrmGrundlagen::FrmGrundlagen(Windows& windows)
    : s(windows.s), windows_(windows),
      frame_(new WindowFrame(this, windows, windowName::frmGrundlagen,
                             QStringLiteral("3_Druckverlust.hlp"))),
      watch_([this] { return fingerprint(); },
             [](float now, float before) { return std::fabs(now - before) > 0.001f; }) {
    setFixedSize(584, 377);
    frame_->setCaption({QStringLiteral("Grundlagen"), s.Obco});

    auto list = [this](const char* name, int y) {
        return frame_->choiceList(QString::fromLatin1(name), 208, y - 2, 265);
    };
    auto box = [this](const char* name, int x, int y, int w) {
        Box* b = frame_->box(QString::fromLatin1(name), x, y, w);
        b->selectOnEntry = true;
        return b;
    };
    auto label = [this](const char* name, const QString& text, int x, int y, int w) {
        frame_->label(QString::fromLatin1(name), text, x, y, w);
    };
    label("lbFluid", QStringLiteral("Fluid"), 40, 40, 160);
    cboFluid_ = list("cboFluid", 40);
    label("lbRhof", QStringLiteral("rho [kg/m3]"), 128, 72, 76);
    txtRhof_ = box("txtRhof", 208, 70, 65);
    label("lbEtaf", QStringLiteral("eta [Pa s]"), 344, 72, 54);
    txtEtaf_ = box("txtEtaf", 400, 70, 73);
    label("lbKv", QStringLiteral("Standard für kv-Werte"), 40, 120, 160);
    cboKv_ = list("cboKv", 120);
    label("lbRho0", QStringLiteral("rho0 [kg/m3]"), 128, 152, 78);
    txtRho0_ = box("txtRho0", 208, 150, 65);
    label("lbDp0", QStringLiteral("dp0 [Pa]"), 344, 152, 54);
    txtDp0_ = box("txtDp0", 400, 150, 73);
    label("lbKs", QStringLiteral("Vorbelegung Rauigkeit"), 40, 200, 160);
    cboKs_ = list("cboKs", 200);
    label("lbKsVor", QStringLiteral("k  [mm]"), 128, 232, 76);
    txtKs_ = box("txtKs", 208, 230, 65);
    label("lbTim", QStringLiteral("Zeiteinheit für  m', V', kv"), 40, 280, 166);
    cboTim_ = list("cboTim", 280);
    frame_->helpLine(QStringLiteral(" F1 = Hilfe"), 0, 356, 584);

    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("X"));

    // Every change of a box's text is the new value at once.
    Project& p = s.project;
    // Taken before any list handler runs, so closeEvent can undo the table values the handlers
    // copy in below.
    opening_ = {p.Fluidnr, p.Kvnr, p.Ksnr, p.Tim, p.Rhof, p.Etaf, p.Rho0, p.Dp0, p.KsVor, p.TimTxt};
    auto store = [this](Box* b, float Project::*field) {
        b->setNumeric(false, false); // densities, viscosity, pressure, roughness
        connect(b, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            // Text that yields no number leaves the field as it was, so a half-typed entry such as
            // "-" or "" keeps the last valid value.
            if (const auto v = typedFloat(t)) s.project.*field = *v;
        });
        connect(b, &Box::left, this, &FrmGrundlagen::changeCheck);
    };
    store(txtRhof_, &Project::Rhof);
    store(txtEtaf_, &Project::Etaf);
    store(txtRho0_, &Project::Rho0);
    store(txtDp0_, &Project::Dp0);
    store(txtKs_, &Project::KsVor);

    // Each setText fires the textChanged handler connected above, so the project field takes the
    // value as the box shows it.
    txtRhof_->setText(shortText(p.Rhof));
    txtEtaf_->setText(shortText(p.Etaf));
    txtRho0_->setText(shortText(p.Rho0));
    txtDp0_->setText(shortText(p.Dp0));
    txtKs_->setText(shortText(p.KsVor));

    // Selecting the stored entry runs its handler exactly as a click does: a table row
    // replaces the typed values before the snapshot, which is no change.
    for (const FluidRow& row : s.tables.fluid)
        if (!row.FluidName.isEmpty()) cboFluid_->addItem(row.FluidName);
    cboKv_->addItems(
        {QStringLiteral("Werte eingeben"), QStringLiteral("Wasser"), QStringLiteral("Luft")});
    for (const RoughRow& row : s.tables.rough)
        if (!row.RauName.isEmpty()) cboKs_->addItem(row.RauName);
    cboTim_->addItems({QStringLiteral("Sekunde [s]"), QStringLiteral("Stunde    [h]")});

    struct Wiring {
        ChoiceList* list;
        qint16 stored;
        void (FrmGrundlagen::*handler)(int);
    };
    // Pairing each list with its stored index and handler lets one loop select, apply and connect
    // all four lists the same way.
    const Wiring wiring[] = {{cboFluid_, p.Fluidnr, &FrmGrundlagen::fluidChosen},
                             {cboKv_, p.Kvnr, &FrmGrundlagen::kvChosen},
                             {cboKs_, p.Ksnr, &FrmGrundlagen::ksChosen},
                             {cboTim_, p.Tim, &FrmGrundlagen::timChosen}};
    for (const Wiring& w : wiring) {
        // An entry the list does not hold (a damaged project) selects nothing and leaves
        // the stored value alone.
        if (w.stored >= 0 && w.stored < w.list->count()) {
            // setCurrentIndex does not emit activated, so the handler is called directly to fill
            // and lock the boxes for the stored entry.
            w.list->setCurrentIndex(w.stored);
            (this->*w.handler)(w.stored);
        } else {
            w.list->setCurrentIndex(-1);
        }
        ChoiceList* list = w.list;
        const auto handler = w.handler;
        // activated fires only on a user's choice, never on the programmatic selections made here
        // or in projectChanged.
        connect(list, &QComboBox::activated, this, [this, handler](int n) { (this->*handler)(n); });
        // Leaving re-applies the current entry before the check; with no selection the index is
        // -1, which every handler ignores.
        connect(list, &ChoiceList::left, this, [this, list, handler] {
            (this->*handler)(list->currentIndex());
            changeCheck();
        });
    }
    frame_->restore(false);
    // The snapshot follows the handlers, so the table values they copied count as the starting
    // state.
    watch_.snapshot();
    // The table values the lists filled in are no change.
    s.history.absorb(ChangeScope::headOnly());
    connect(&s.history, &ChangeHistory::changed, this, &FrmGrundlagen::projectChanged);
}

void FrmGrundlagen::projectChanged(const ChangeNotice& n) {
    // Ignores notices this form sent itself and those that touch neither the head nor reset the
    // whole project.
    if (n.source == this || !(n.head || n.kind == ChangeNotice::Kind::Reset)) return;
    // The values as they are now; selecting runs none of the lists' handlers, which would
    // take table values again.
    const Project& p = s.project;
    const auto show = [](Box* b, float v) {
        // Setting only differing text avoids a textChanged that would write the field again and
        // move the cursor.
        if (b->text() != shortText(v)) b->setText(shortText(v));
    };
    const auto select = [](ChoiceList* list, qint16 stored) {
        list->setCurrentIndex(stored >= 0 && stored < list->count() ? stored : -1);
    };
    select(cboFluid_, p.Fluidnr);
    select(cboKv_, p.Kvnr);
    select(cboKs_, p.Ksnr);
    select(cboTim_, p.Tim);
    show(txtRhof_, p.Rhof);
    show(txtEtaf_, p.Etaf);
    show(txtRho0_, p.Rho0);
    show(txtDp0_, p.Dp0);
    show(txtKs_, p.KsVor);
    // Index 0 of each list means values typed by hand, so only a positive index locks its boxes.
    lock(txtRhof_, p.Fluidnr > 0);
    lock(txtEtaf_, p.Fluidnr > 0);
    lock(txtRho0_, p.Kvnr > 0);
    lock(txtDp0_, p.Kvnr > 0);
    lock(txtKs_, p.Ksnr > 0);
    // A fresh snapshot keeps the values another source set from counting as this form's change on
    // the next check.
    watch_.snapshot();
}

void FrmGrundlagen::lock(Box* b, bool locked) {
    b->setLocked(locked);
    b->setShade(locked ? kLockedGrey : kWhite);
}

void FrmGrundlagen::fluidChosen(int n) {
    if (n < 0) return;
    // Only rows 1 to kFluidRows-1 supply values; row 0 leaves the typed ones and unlocks them.
    if (n > 0 && n < kFluidRows) {
        txtRhof_->setText(shortText(s.tables.fluid[n].FluidRho));
        txtEtaf_->setText(shortText(s.tables.fluid[n].FluidEta));
    }
    lock(txtRhof_, n > 0);
    lock(txtEtaf_, n > 0);
    s.project.Fluidnr = static_cast<qint16>(n);
}

void FrmGrundlagen::kvChosen(int n) {
    if (n < 0) return;
    // Entry 1 (Wasser) fills 1000 kg/m3 and 100000 Pa, entry 2 (Luft) fills 1.2 and 100; entry 0
    // keeps the typed values.
    if (n == 1) {
        txtRho0_->setText(QStringLiteral("1000"));
        txtDp0_->setText(QStringLiteral("100000"));
    } else if (n == 2) {
        txtRho0_->setText(shortText(1.2f));
        txtDp0_->setText(QStringLiteral("100"));
    }
    lock(txtRho0_, n > 0);
    lock(txtDp0_, n > 0);
    s.project.Kvnr = static_cast<qint16>(n);
}

void FrmGrundlagen::ksChosen(int n) {
    if (n < 0) return;
    if (n > 0 && n < kRoughRows) txtKs_->setText(shortText(s.tables.rough[n].RauK));
    lock(txtKs_, n > 0);
    s.project.Ksnr = static_cast<qint16>(n);
}

void FrmGrundlagen::timChosen(int n) {
    // askingTim_ stops re-entry: the dialog takes focus, the list reports leaving, and that would
    // call timChosen again.
    if (n < 0 || askingTim_) return;
    Project& p = s.project;
    // A unit the project did not name (a damaged file) gives nothing to convert from.
    const bool change = n != p.Tim;
    // The question comes only for a real change away from a known unit while some per-time values
    // exist; otherwise the unit is simply set.
    if (change && (p.Tim == 0 || p.Tim == 1) && countPerTimeValues(p) > 0) {
        const QString from = p.Tim == 0 ? QStringLiteral("Sekunde") : QStringLiteral("Stunde");
        const QString to = n == 0 ? QStringLiteral("Sekunde") : QStringLiteral("Stunde");
        askingTim_ = true; // the question takes the focus from the list, which reports that
        const int answer = windows_.dialogs.choose(
            this, QStringLiteral("Zeiteinheit"),
            QStringLiteral("Die Durchflüsse m' und V' und die kv-Werte der Teilstrecken sind pro "
                           "%1 eingegeben.\n\nSollen sie auf pro %2 umgerechnet werden, damit "
                           "das Netz dasselbe bleibt?\n\nJa: umrechnen (zum Beispiel %3)\n"
                           "Nein: die Zahlen bleiben und gelten ab jetzt pro %2\n"
                           "Abbrechen: die Zeiteinheit bleibt pro %1")
                .arg(from, to,
                     n == 0 ? QStringLiteral("1000 m3/h zu 0,2777778 m3/s")
                            : QStringLiteral("0,2777778 m3/s zu 1000 m3/h")),
            {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}, 0, 2,
            Dialogs::Icon::None);
        askingTim_ = false;
        // Abbrechen puts the old index back with signals blocked, so no handler runs and the
        // project keeps its unit.
        if (answer == 2) {
            const QSignalBlocker quiet(cboTim_);
            cboTim_->setCurrentIndex(p.Tim);
            return;
        }
        // Ja converts the values; Nein keeps the numbers, which from now on count per the new
        // unit.
        if (answer == 0) convertTimeUnit(p, p.Tim, static_cast<qint16>(n), &s.timeUnitMemory);
    }
    p.TimTxt = n == 0 ? QStringLiteral("s") : QStringLiteral("h");
    p.Tim = static_cast<qint16>(n);
    if (change) {
        // Either way the results no longer hold; the main window says so at once.
        s.Changed = true;
        p.slot(0, 0).Ok = false;
        if (auto* main = windows_.findAs<FrmSelect>(windowName::frmSelect)) main->RefreshSummary();
        // The unit and the values converted with it are one step.
        s.history.record(QStringLiteral("Zeiteinheit"), ChangeScope::everything(), this);
    }
}

float FrmGrundlagen::fingerprint() const {
    const Project& p = s.project;
    // A plain sum of indices and values: changing Rhof from 998 to 1000 raises it by 2, well above
    // the 0.001 threshold.
    float sum = p.Fluidnr;
    sum += p.Rhof;
    sum += p.Etaf;
    sum += p.Kvnr;
    sum += p.Rho0;
    sum += p.Dp0;
    sum += p.Ksnr;
    sum += p.KsVor;
    sum += p.Tim;
    return sum;
}

void FrmGrundlagen::changeCheck() {
    // Any change invalidates the stored results, so the network must be calculated again before
    // they are shown.
    if (watch_.changed()) {
        s.Changed = true;
        s.project.slot(0, 0).Ok = false; // the results no longer hold
    }
    s.history.record(QStringLiteral("Eingabe Grundlagen"), ChangeScope::headOnly(), this);
}

void FrmGrundlagen::closeEvent(QCloseEvent* event) {
    // Checking first records an edit still pending in the box that had focus.
    changeCheck();
    // With no change, the opening values return, undoing table values the lists copied in when the
    // form opened.
    if (!watch_.changed()) {
        Project& p = s.project;
        const Basics& b = opening_;
        p.Fluidnr = b.Fluidnr;
        p.Kvnr = b.Kvnr;
        p.Ksnr = b.Ksnr;
        p.Tim = b.Tim;
        p.Rhof = b.Rhof;
        p.Etaf = b.Etaf;
        p.Rho0 = b.Rho0;
        p.Dp0 = b.Dp0;
        p.KsVor = b.KsVor;
        p.TimTxt = b.TimTxt;
    }
    frame_->remember(false);
    event->accept();
}
