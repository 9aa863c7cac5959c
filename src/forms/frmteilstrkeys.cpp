// The section editor's activation, its function keys (F2 choice lists, F6 insert), the
// rules that keep or clear a single resistance's text, and its steps between sections and
// strangs.

#include "files/recordio.h"
#include "frmteilstr.h"
#include "model/session.h"
#include "model/strangedit.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/screentext.h"
#include "ui/windowframe.h"
#include "ui/windownames.h"
#include "ui/windows.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace {

// A number read from a choice line as a field value: one beyond the float range stores 0,
// as a box does.
float fieldValue(double v) {
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0;
    return static_cast<float>(v);
}

// Characters `from` to `to` of a line, counted from 1.
QString columns(const QString& line, int from, int to) {
    return line.mid(from - 1, to - from + 1);
}

} // namespace

void FrmTeilstr::activation() {
    frame_->setCaption({QStringLiteral("Teilstrecke"), s.Obco});
    if (s.Sb < 1 || s.Sb > kStrangs) s.Sb = 1;
    // The strang editor hands over the section to show; without it the window keeps its own.
    if (s.NbPick > 0) {
        s.Nb = s.NbPick;
        s.NbPick = 0;
    }
    if (s.Nb <= 0) s.Nb = 1;
    if (s.Nb > kSections) s.Nb = kSections;
    showSection();
}

void FrmTeilstr::showSection() {
    takeDefaults();
    Ncalc();
    Showing = true;
    ShowTeilstr();
    Showing = false;
    snapshot();
    // The defaults the display took are no step of their own.
    s.history.absorb(ChangeScope::sectionOf(Sb(), Nb()));
}

void FrmTeilstr::enterName() {
    ShowHelpLine(QStringLiteral(" F1 = Hilfe      F6 = Einfügen Teilstrecke"));
    // The window coming back with the focus in the box is no entry: from another window
    // its activation has shown the section already, and from a message box or the choice
    // list of its own nothing is to be shown again (a failing calculation would report
    // itself over and over).
    if (txtTsbez_->entryReason() != Qt::ActiveWindowFocusReason && !calculating_) showSection();
    noSelection(txtTsbez_);
}

void FrmTeilstr::leaveName() {
    Ncalc();
    CheckChanged();
}

bool FrmTeilstr::onKey(int key) {
    QWidget* f = focusWidget();
    if (key == Qt::Key_F2) {
        if (f == txtDia_) {
            pickPipe();
        } else if (f == txtKs_) {
            pickRoughness();
        } else if (f == txtKvin_) {
            pickValve(true);
        } else if (f == txtVEnr_) {
            pickValve(false);
        } else {
            for (int k = 0; k < 3; ++k)
                if (f == txtZeta_[k]) {
                    pickZeta(k);
                    return true;
                }
            return false;
        }
        return true;
    }
    if (key == Qt::Key_F6 && f == txtTsbez_) {
        insertSection();
        return true;
    }
    return false;
}

QString FrmTeilstr::pick(const QString& keyword) {
    if (!windows_.defined(windowName::frmMulti)) return {};
    s.Pick = keyword;
    windows_.openModal(windowName::frmMulti, this);
    // Back to the box the list was asked from; without a window manager nobody else
    // gives this window the keyboard again.
    activateWindow();
    const QString line = s.Pick;
    s.Pick.clear();
    return line;
}

void FrmTeilstr::pickPipe() {
    const QString line = pick(QStringLiteral("Rohr"));
    if (line.isEmpty()) return;
    // The list gives the inner diameter in mm.
    sec().Dia = fieldValue(leadingNumber(columns(line, 41, 48)) / 1000);
    put(txtDia_, shortText(sec().Dia));
}

void FrmTeilstr::pickRoughness() {
    const QString line = pick(QStringLiteral("Rau"));
    if (line.isEmpty()) return;
    sec().Ks = localeFloat(columns(line, 41, 48));
    put(txtKs_, shortText(sec().Ks));
}

void FrmTeilstr::pickZeta(int k) {
    ZetaFromList[k] = 0;
    const QString line = pick(QStringLiteral("Zeta"));
    if (line.isEmpty()) return;
    ZetaItem& z = sec().zeta[k];
    z.Zeta = fieldValue(leadingNumber(columns(line, 41, 48)));
    z.Zetxt = line.left(37);
    lblZetxt_[k]->setText(z.Zetxt);
    put(txtZeta_[k], shortText(z.Zeta));
    ZetaFromList[k] = z.Zeta;
    // The value taken is the one found in the box now: leaving it keeps the text.
    ZetaAtEntry = z.Zeta;
}

void FrmTeilstr::pickValve(bool withKv) {
    const QString line = pick(QStringLiteral("Ventil"));
    if (line.isEmpty()) return;
    Section& x = sec();
    const double slot = leadingNumber(columns(line, 1, 2));
    x.VEnr = std::fabs(slot) < 32000 ? static_cast<qint16>(std::nearbyint(slot)) : 0;
    if (withKv) {
        // Valve files give kvs per hour; the box takes kv per the project's time unit.
        const float kvs = localeFloat(columns(line, 45, 52));
        x.Kvin = s.project.Tim == 0 ? fieldValue(double(kvs) / 3600) : kvs;
        put(txtKvin_, shortText(x.Kvin));
    }
    put(txtVEnr_, QString::number(x.VEnr));
    lblVfab_->setText(x.VEnr >= 1 && x.VEnr <= kValveSlots ? s.project.valve[x.VEnr].Vfab
                                                           : QString());
}

void FrmTeilstr::zetaLeft(int k) {
    // A row's text describes the value taken from the zeta list; a value typed over it,
    // or 0, takes the text away.
    ZetaItem& z = sec().zeta[k];
    const auto clearText = [&] {
        z.Zetxt.clear();
        lblZetxt_[k]->clear();
    };
    if (z.Zeta == 0) clearText();
    if (std::fabs(z.Zeta - ZetaAtEntry) > 0.001f) {
        clearText();
        ZetaAtEntry = 0;
    }
    if (ZetaFromList[k] != 0 && std::fabs(z.Zeta - ZetaFromList[k]) > 0.001f) {
        clearText();
        ZetaFromList[k] = 0;
    }
    recalculate();
}

void FrmTeilstr::insertSection() {
    Strang& st = s.project.strang[Sb()];
    if (st.Nts >= kSections) {
        windows_.dialogs.message(this, QString(),
                                 QStringLiteral("Einfügen nicht möglich, zu viele Teilstrecken"));
        return;
    }
    // The section shown and those after it move one down; the point-balance flags stay
    // where they are.
    const qint16 nb = Nb();
    for (int n = kSections; n >= nb + 1; --n) copySection(st.sec[n], st.sec[n - 1]);
    clearSection(st.sec[nb]);
    st.sec[nb].Tsbez = QStringLiteral(">");
    ++st.Nts;
    s.project.slot(0, 0).Ok = false;
    ShowTeilstr();
    s.history.record(QStringLiteral("Einfügen Teilstrecke %1.%2").arg(Sb()).arg(nb),
                     ChangeScope::strang(Sb()), this);
}

void FrmTeilstr::stepSection(int delta) {
    if (delta < 0 && s.Nb > 1) --s.Nb;
    if (delta > 0 && s.Nb < kSections) ++s.Nb;
    // The name box's entry shows the section and takes its snapshot; a box that has the
    // focus already, or a window without it, gets no entry.
    const bool had = txtTsbez_->hasFocus();
    txtTsbez_->setFocus(Qt::OtherFocusReason);
    if (had || !txtTsbez_->hasFocus()) showSection();
}

void FrmTeilstr::stepStrang(int delta) {
    if (delta < 0 && s.Sb > 1) --s.Sb;
    if (delta > 0 && s.Sb < kStrangs) ++s.Sb;
    const Strang& st = s.project.strang[Sb()];
    if (st.Nts < s.Nb) s.Nb = st.Nts;
    if (s.Nb <= 0) s.Nb = 1;
    // Another strang's section is shown as on activation, with a snapshot of its own: its
    // defaults and results are no edit of the user's.
    showSection();
    cmdPrev_->setFocus(Qt::OtherFocusReason);
}
