#include "frmkventil.h"

#include "files/valvefile.h"
#include "frmselect.h"
#include "model/session.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

// The table: row r sits 16 pixels below row r - 1, starting at 144.
constexpr int kRowTop = 144;
constexpr int kRowStep = 16;
constexpr int rowY(int r) {
    return kRowTop + kRowStep * r;
}

// A table value as the box shows it: an empty row is an empty box.
QString tableText(float v) {
    return v == 0 ? QString() : shortText(v);
}

} // namespace

FrmKventil::FrmKventil(Windows& windows)
    : windows_(windows), s(windows.s),
      frame_(new WindowFrame(this, windows, windowName::frmKventil,
                             QStringLiteral("2_Administration.hlp"))) {
    setFixedSize(752, 561);
    frame_->setCaption({QStringLiteral("Konfigurieren Stellorgan")});
    buildControls();
    frame_->addCancelButton(QStringLiteral("cmdExit"), QStringLiteral("&X"));
    frame_->onActivate = [this] { showSlot(); };

    cboNr_->addItems({QStringLiteral(" "), QStringLiteral("  1"), QStringLiteral("  2"),
                      QStringLiteral("  3"), QStringLiteral("  4"), QStringLiteral("  5"),
                      QStringLiteral("  6")});
    cboStgrV_->addItems({QStringLiteral(" kv [m3/h]"), QStringLiteral(" m' [kg/h]")});
    txtFab_->setMaxLength(90);
    cmdSave_->setEnabled(false);
    TabKv.fill(0);

    connect(cboNr_, &QComboBox::activated, this, &FrmKventil::slotChosen);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmKventil::ok);
    connect(cmdSave_, &QPushButton::clicked, this, &FrmKventil::save);
    for (Box* b : {txtKvs_, txtRho0_, txtDp0_}) b->setNumeric(false, false);
    for (int r = 0; r < kPresetRows; ++r) {
        txtMkv_[r]->setNumeric(false, false);
        connect(txtMkv_[r], &QLineEdit::textChanged, this, [this, r](const QString& t) {
            if (const auto v = typedFloat(t)) TabKv[r] = *v;
        });
    }

    // The window shows its slot at once; its first activation shows it again.
    showSlot();
    frame_->restore(false);
}

void FrmKventil::buildControls() {
    auto box = [this](const QString& name, int x, int y, int w, int h) {
        Box* b = frame_->box(name, x, y, w, h);
        b->selectOnEntry = true;
        return b;
    };
    auto button = [this](const QString& name, const QString& caption, int x, int y, int w, int h) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(x, y, w, h);
        return b;
    };

    // Created in the order the Tab key goes through them: the valve, its table row by row,
    // the two buttons, and only then the small row buttons.
    frame_->label(QStringLiteral("lblNr"), QStringLiteral("Stellorgan-Nr."), 16, 18, 78);
    cboNr_ = frame_->choiceList(QStringLiteral("cboNr"), 96, 16, 57, 21);
    frame_->label(QStringLiteral("lblFab"), QStringLiteral("Fabrikat"), 16, 41, 78);
    txtFab_ = box(QStringLiteral("txtFab"), 96, 40, 641, 19);
    txtFab_->setFont(lucidaConsole(9));
    frame_->label(QStringLiteral("lbKvs"), QStringLiteral("kvs    [m3/h]"), 16, 65, 78);
    txtKvs_ = box(QStringLiteral("txtKvs"), 96, 64, 57, 19);
    frame_->label(QStringLiteral("lblRho0"), QStringLiteral("rho0 [kg/m3]"), 16, 89, 78);
    txtRho0_ = box(QStringLiteral("txtRho0"), 96, 88, 57, 19);
    frame_->label(QStringLiteral("lblDp0"), QStringLiteral("dp0   [Pa]"), 16, 113, 78);
    txtDp0_ = box(QStringLiteral("txtDp0"), 96, 112, 57, 19);

    frame_->label(QStringLiteral("lblBis"), QStringLiteral("bis ..."), 304, 96, 89);
    cboStgrV_ = frame_->choiceList(QStringLiteral("cboStgrV"), 304, 112, 89, 22);
    frame_->label(QStringLiteral("lblVe"), QStringLiteral("Voreinstellung"), 408, 114, 100);

    // The boxes of a row are one line high, so that neighbouring rows do not overlap.
    for (int r = 0; r < kPresetRows; ++r) {
        txtMkv_[r] = box(arrayName("txtMkv", r), 320, rowY(r), 57, 17);
        txtEin_[r] = box(arrayName("txtEin", r), 416, rowY(r), 65, 17);
        txtEin_[r]->setFont(lucidaConsole(9));
        txtEin_[r]->setMaxLength(8);
    }
    for (int r : {0, 5, 10, 15})
        frame_->label(arrayName("lblN", r), QStringLiteral("%1").arg(r + 1, 2), 256, rowY(r), 16);

    cmdOk_ = button(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 160, 488, 97, 25);
    lblOk_ = frame_->label(QStringLiteral("lblOk"), QString(), 192, 514, 64);
    cmdSave_ = button(QStringLiteral("cmdSave"), QStringLiteral("&Speichern..."), 496, 488, 97, 25);
    lblMeld_ = frame_->label(QStringLiteral("lblMeld"), QString(), 272, 514, 473);
    frame_->helpLine(QStringLiteral(" F1 = Hilfe"), 16, 536, 719);

    // Insert sits half a row above its row, between the row and the one before it.
    for (int k = 0; k < kPresetRows - 1; ++k) {
        QPushButton* ins =
            button(arrayName("cmdIns", k), QStringLiteral(">"), 272, rowY(k) - 8, 17, 17);
        connect(ins, &QPushButton::clicked, this, [this, k] { insertRow(k); });
        QPushButton* del =
            button(arrayName("cmdDel", k), QStringLiteral("x"), 288, rowY(k), 17, 17);
        connect(del, &QPushButton::clicked, this, [this, k] { deleteRow(k); });
    }
}

void FrmKventil::showSlot() {
    const qint16 n = s.EditSlot >= 0 && s.EditSlot <= kValveSlots ? s.EditSlot : 0;
    cboNr_->setCurrentIndex(n);

    s.valveBuffer = bufferOf(s.project.valve[n]);
    const ValveBuffer& b = s.valveBuffer;

    shownType_ = b.StgrV;
    cboStgrV_->setCurrentIndex(b.StgrV == 0 || b.StgrV == 1 ? b.StgrV : -1);
    txtFab_->setText(b.Fab);
    txtKvs_->setText(shortText(b.Kvs));
    txtRho0_->setText(shortText(b.KvRho0));
    txtDp0_->setText(shortText(b.KvDp0));
    for (int r = 0; r < kPresetRows; ++r) {
        txtEin_[r]->setText(b.Ein[r]);
        txtMkv_[r]->setText(tableText(b.Mkv[r]));
    }
    for (Box* box : {txtFab_, txtKvs_, txtRho0_, txtDp0_}) box->setCursorPosition(0);
    lblOk_->clear();
    lblMeld_->clear();
}

void FrmKventil::slotChosen(int n) {
    if (n < 0) return;
    s.EditSlot = static_cast<qint16>(n);
    showSlot();
}

void FrmKventil::insertRow(int k) {
    for (int r = kPresetRows - 1; r > k; --r) {
        txtMkv_[r]->setText(txtMkv_[r - 1]->text());
        txtEin_[r]->setText(txtEin_[r - 1]->text());
    }
    txtMkv_[k]->clear();
    txtEin_[k]->clear();
}

void FrmKventil::deleteRow(int k) {
    for (int r = k; r < kPresetRows - 1; ++r) {
        txtMkv_[r]->setText(txtMkv_[r + 1]->text());
        txtEin_[r]->setText(txtEin_[r + 1]->text());
    }
    txtMkv_[kPresetRows - 1]->clear();
    txtEin_[kPresetRows - 1]->clear();
}

QString FrmKventil::firstFailure() const {
    if (txtFab_->text().isEmpty()) return QStringLiteral("kein Fabrikat");
    // A text that is not a number reads as 0, which no check lets pass.
    const float kvs = localeFloat(txtKvs_->text());
    if (!(kvs > 0)) return QStringLiteral("unzulässiger kvs-Wert");
    if (!(localeFloat(txtRho0_->text()) > 0) || !(localeFloat(txtDp0_->text()) > 0))
        return QStringLiteral("Standarddichte/-druckdifferenz unzulässig");
    for (int r = 1; r < kPresetRows; ++r)
        if (TabKv[r] != 0 && TabKv[r] <= TabKv[r - 1])
            return QStringLiteral("kv bzw. m' ansteigend ordnen!");
    // One empty row between filled rows; two or more in a row are passed over by the
    // presetting selection.
    for (int r = 1; r < kPresetRows - 1; ++r)
        if (TabKv[r] < TabKv[r - 1] && TabKv[r] < TabKv[r + 1])
            return QStringLiteral("Lücke in Liste");
    if (cboStgrV_->currentIndex() == 0)
        for (int r = 0; r < kPresetRows; ++r)
            if (double(TabKv[r]) > double(kvs) + 0.001) // a last row a rounding above kvs passes
                return QStringLiteral("kv > kvs unmöglich");
    // What OK takes can always be saved as a file that opens again.
    ValveBuffer texts;
    texts.Fab = txtFab_->text();
    for (int r = 0; r < kPresetRows; ++r) texts.Ein[r] = txtEin_[r]->text();
    return valveTextProblem(texts);
}

void FrmKventil::ok() {
    lblMeld_->clear();
    const QString failure = firstFailure();
    if (!failure.isEmpty()) {
        windows_.dialogs.message(this, kProgramTitle, failure);
        lblOk_->clear();
        return;
    }

    // rho0 and dp0 are read in the regional format they are shown in, as kvs is: a
    // decimal comma must not cut "999,5" to 999 when the user only confirms.
    ValveBuffer& b = s.valveBuffer;
    b.Fab = txtFab_->text();
    b.Kvs = localeFloat(txtKvs_->text());
    b.KvRho0 = localeFloat(txtRho0_->text());
    b.KvDp0 = localeFloat(txtDp0_->text());
    b.StgrV = cboStgrV_->currentIndex() >= 0 ? static_cast<qint16>(cboStgrV_->currentIndex())
                                             : shownType_;
    for (int r = 0; r < kPresetRows; ++r) {
        b.Mkv[r] = TabKv[r];
        b.Ein[r] = txtEin_[r]->text();
    }

    const qint16 n = s.EditSlot >= 0 && s.EditSlot <= kValveSlots ? s.EditSlot : 0;
    s.project.valve[n] = slotOf(b);
    s.project.slot(0, 0).Ok = false; // the network must be calculated again
    s.Changed = true;
    s.history.record(QStringLiteral("Stellorgan %1").arg(n), ChangeScope::valveSlots(), this);

    lblOk_->setText(QStringLiteral("ok"));
    cmdSave_->setEnabled(true);
    // The main window stays in view beside the editor: its summary shows the slot now,
    // not only when the user goes back to it.
    if (auto* main = windows_.findAs<FrmSelect>(windowName::frmSelect)) main->RefreshSummary();
}

void FrmKventil::save() {
    const auto path = windows_.dialogs.saveFile(
        this, FileRequest::make(QStringLiteral("Speichern Stellorgan"),
                                s.programFile(QStringLiteral("V-xxxxx.txt")),
                                QStringLiteral("Dateien  V-*.txt|V-*.txt")));
    if (!path) return;
    // A failed write has been logged; the boxes and the enabled button stay for another try.
    if (!writeValveFile(s, *path)) return;
    lblMeld_->setText(*path + QStringLiteral("  gespeichert"));
    lblOk_->clear();
    cmdSave_->setEnabled(false);
}

void FrmKventil::closeEvent(QCloseEvent* event) {
    frame_->remember(false);
    event->accept();
}
