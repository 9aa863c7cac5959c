/*
 * Calculates one section of a strang: flows and cross-section, friction and single losses, valve
 * loss and kv, the link to the reference strang, the flow balances at its points and the valve
 * presetting. calculateSection checks the indices and runs SectionCalc, which goes through
 * hydraulics, then through connections if hydraulics succeeded, then through closing; a
 * CalcFailure marks the section not OK and is logged. Messages are appended to the session's one
 * section message block, which each run resets. Within a network run, a NetworkRun supplies stored
 * flows, friction steps, reference positions and sums, and strang families.
 */
#include "sectioncalc.h"

#include "calcfailure.h"
#include "files/errorlog.h"
#include "flows.h"
#include "friction.h"
#include "limits.h"
#include "model/session.h"
#include "networkrun.h"
#include "pointname.h"

namespace calc {

namespace {

using Shade = MessageLine::Shade;

QString num(int v) {
    return QString::number(v);
}

QString where(int s, int n) {
    return QStringLiteral(" (Strang %1, Teilstrecke %2)").arg(s).arg(n);
}

// Kept out of line and marked cold, so the bounds check in checkSection stays small on the path
// that passes.
[[noreturn, gnu::cold, gnu::noinline]] void sectionOutOfRange(int s, int n) {
    fail(QStringLiteral("Index außerhalb des Bereichs: Strang %1, Teilstrecke %2").arg(s).arg(n));
}

// Strangs count from 1 to kStrangs and sections from 1 to kSections, so n = 0 is rejected as well.
void checkSection(int s, int n) {
    if (s < 1 || s > kStrangs || n < 1 || n > kSections) [[unlikely]]
        sectionOutOfRange(s, n);
}

// A section count about to be used as an index.
int ntsOf(const Strang& st) {
    // Nts may be 0, where the last section is sec[0], the strang's start; a value above kSections
    // would index past the array.
    if (st.Nts < 0 || st.Nts > kSections)
        fail(QStringLiteral("Index außerhalb des Bereichs: Anzahl Teilstrecken %1").arg(st.Nts));
    return st.Nts;
}

// Texts are appended, so several errors of one section stand in one line; an error also marks the
// section not OK, while a warning does not.
void sectionError(SectionMessages& m, Section& x, const QString& text) {
    m.meld.caption += text;
    m.meld.shade = Shade::Red;
    x.Ok = false;
}

void sectionWarning(SectionMessages& m, const QString& text) {
    m.melo.caption += text;
    m.melo.shade = Shade::LightOrange;
}

// Start and end points: at most four characters, and not one, two or three blanks.
bool validPoint(const QString& t) {
    // Examples: "" and "AB" pass, two blanks fail, four blanks pass, and "ABCDE" fails on length.
    if (t.size() > 4) return false;
    if (t.isEmpty() || t.size() == 4) return true;
    for (QChar c : t)
        if (c != u' ') return true;
    return false;
}

// Presetting tables and kvs are per hour; compared per second as 32-bit values, so that a
// need of exactly a table value matches that row.
float perSecond(float perHour) {
    return store(double(perHour) / 3600, "VeKv");
}

class SectionCalc {
  public:
    SectionCalc(Session& ss, qint16 s, qint16 n, NetworkRun* found)
        : ss_(ss), p_(ss.project), s_(s), n_(n), st_(p_.strang[s]), x_(st_.sec[n]),
          m_(ss.messages.section), found_(found) {}

    void run() {
        // Mix starts at -1 and is set to 0 by a failed flow balance, either at this section's
        // start or, for a reference section, from a side strang's check.
        x_.Ok = true;
        x_.Mix = -1;
        m_.meld.reset();
        m_.melo.reset();
        // Lines of a calculation started elsewhere stay hidden on the section editor.
        m_.meld.visible = m_.melo.visible = ss_.sectionEditorActive;
        // Later formulas divide by Rho0; without positive basics the caption is replaced rather
        // than appended, and neither the other steps nor closing run.
        if (p_.Rhof <= 0 || p_.Etaf <= 0 || p_.Rho0 <= 0) {
            m_.meld.shade = Shade::Red;
            m_.meld.caption = QStringLiteral(" Grundlagen inkorrekt");
            x_.Ok = false;
            return;
        }
        // connections needs the losses from hydraulics; closing runs after either, even when one
        // of them stopped with an error.
        if (hydraulics()) connections();
        closing();
    }

  private:
    void error(const QString& text) { sectionError(m_, x_, text); }
    void warning(const QString& text) { sectionWarning(m_, text); }

    // Flows, cross-section, velocity, friction, single resistances, section count.
    // False: error exit.
    bool hydraulics() {
        const Project& p = p_;
        Section& x = x_;
        // Within a run the flows prepared for this section are taken; otherwise
        // flowsAndCrossSection computes them and reports through error().
        if (!(found_ && found_->takeFlows(s_, n_, x)) &&
            !flowsAndCrossSection(p, x, [this](const QString& text) { error(text); }))
            return false;

        if (x.Dh <= 0) {
            // Without a cross-section a section carries only its valve.
            if (x.Lang != 0 || x.zeta[0].Zeta != 0 || x.zeta[1].Zeta != 0 || x.zeta[2].Zeta != 0)
                error(QStringLiteral(" unzulässiger hydraulischer Durchmesser  "));
            x.Flow.clear();
            x.Lamda = 0;
            x.Rr = 0;
        } else {
            if (x.Ks <= 0) {
                error(QStringLiteral(" unzulässige Rauigkeit  "));
                return false;
            }
            if (x.Re <= 0) {
                error(QStringLiteral(" unzulässige Reynoldszahl  "));
                return false;
            }
            const FrictionFactor f = friction();
            // Mostly the same text as in the last calculation: not assigned again.
            if (x.Flow.constData() != f.Flow.constData() || x.Flow.size() != f.Flow.size())
                x.Flow = f.Flow;
            x.Lamda = f.Lamda;
            // Example: Lamda 0.02, Dh 0.05 and Pd 100 give Rr = 0.02 / 0.05 × 100 = 40.
            x.Rr = store(double(x.Lamda) / x.Dh * x.Pd, "Rr");
        }

        x.Dpl = store(double(x.Rr) * x.Lang, "Dpl");
        double zetot = 0;
        for (ZetaItem& z : x.zeta) {
            // A zero value adds a zero of either sign: the sum stays as it is.
            if (z.Zeta == 0) continue;
            // A positive value without a count counts once, while a negative one keeps count 0 and
            // adds nothing. Example: Zeta 0.5 with Anz 0 adds 0.5.
            if (z.Zeta > 0 && z.Anz == 0) z.Anz = 1;
            zetot += double(z.Zeta) * z.Anz;
        }
        x.Zetot = store(zetot, "Zetot");
        x.Dpz = store(double(x.Zetot) * x.Pd, "Dpz");

        qint16 count = 0;
        // Nts becomes the highest section that has a name, so unnamed sections in between still
        // count; every section calculation sets it anew for the whole strang.
        for (int j = kSections; j >= 1; --j) {
            if (!st_.sec[j].Tsbez.isEmpty()) {
                count = static_cast<qint16>(j);
                break;
            }
        }
        st_.Nts = count;
        return true;
    }

    // Points, reference strang, valve, total loss, flow balances, content volume.
    bool connections() {
        Section& x = x_;
        // The strang's start point is held in sec[0].
        const QString& start = st_.sec[0].Pte;
        if (!validPoint(start) || !validPoint(x.Pte)) {
            error(QStringLiteral(" Punktbezeichnung inkorrekt  "));
            return false;
        }
        // For a side strang, a missing start is reported on section 1 and a missing end on the
        // last section, so each appears once per strang.
        if (st_.Stref > 0) {
            if (n_ == 1 && start.isEmpty())
                error(QStringLiteral(" Anfangspunkt Nebenstrang fehlt  "));
            if (n_ == st_.Nts && st_.sec[st_.Nts].Pte.isEmpty())
                error(QStringLiteral(" Endpunkt Nebenstrang fehlt  "));
        }
        if (!referenceStrang()) return false;

        // An out-of-range valve number is reset to 0, no valve, instead of failing.
        if (x.VEnr > kValveSlots || x.VEnr < 0) x.VEnr = 0;
        if (x.VEnr > 0 && p_.valve[x.VEnr].Vfab.isEmpty())
            warning(QStringLiteral(" Stellorgan nicht geöffnet  "));
        if (!valve()) return false;

        // Section 1 starts at the strang's start; its balance there is checked by branchBalance at
        // the reference strang.
        if (n_ > 1) pointBalance();
        branchBalance();
        // Content volume: cross-section times length times parallel paths.
        x.Vol = store(double(x.Aa) * x.Lang * x.Par, "Vol");
        return true;
    }

    // Calls f(j) in ascending order for the strangs j that a flow balance at a point of strang
    // s may find something in: every strang, or in a network run the ones listed for s, its
    // side strangs alone or with theirs (`near`).
    template <class F> void eachStrang(int s, bool near, F&& f) const {
        // Without family lists, every strang from 1 to kStrangs is visited.
        if (found_ && found_->familyKnown) {
            for (qint16 j : found_->family(s, near)) f(int(j));
        } else {
            for (int j = 1; j <= kStrangs; ++j) f(j);
        }
    }

    // The friction factor, from the steps a network run took ahead for this section when its
    // Re, Ks and Dh are still the ones they were taken for.
    FrictionFactor friction() const {
        const Section& x = x_;
        // The stored steps are used only when frictionSteps returns them for this section's
        // current values; otherwise frictionFactor runs in full on Re, Ks and Dh.
        if (const ColebrookCase* ahead = found_ ? found_->frictionSteps(s_, n_, x) : nullptr)
            return frictionFactorAfterSteps(x.Re, ahead->Lamda);
        return frictionFactor(x.Re, x.Ks, x.Dh);
    }

    // Where the strang leaves and rejoins its reference strang, and the pressure difference
    // the reference offers between those points.
    bool referenceStrang() {
        Strang& st = st_;
        const int r = st.Stref;
        // A strang cannot reference itself; 0 marks a main strang, which keeps RefVon, RefBis and
        // DpRef at 0.
        if (r > kStrangs || r < 0 || r == s_) {
            error(QStringLiteral(" unzulässige Referenzstrang-Nr  "));
            return false;
        }
        st.RefVon = 0;
        st.RefBis = 0;
        st.DpRef = 0;
        if (r == 0) return true;

        const Strang& ref = p_.strang[r];
        const QString& start = st.sec[0].Pte;
        const QString& end = st.sec[st.Nts].Pte;
        NetworkRun::Found* known = found_ ? &found_->strang[s_] : nullptr;
        // The stored search is reused only for the same reference and the same two point names;
        // any change searches again and overwrites the entry.
        if (known && known->known && known->ref == r && samePoint(known->start, start) &&
            samePoint(known->end, end)) {
            st.RefVon = known->RefVon;
            st.RefBis = known->RefBis;
        } else {
            searchReference(ref, start, end);
            if (known) *known = {true, r, start, end, st.RefVon, st.RefBis};
        }
        if (st.RefVon > 0 && st.RefBis > 0) {
            NetworkRun::ReferenceLoss* summed = found_ ? &found_->referenceLoss : nullptr;
            // One stored sum, keyed by strang, reference and both positions: consecutive sections
            // of the same strang reuse it, and another strang replaces it.
            if (summed && summed->strang == s_ && summed->ref == r && summed->RefVon == st.RefVon &&
                summed->RefBis == st.RefBis) {
                st.DpRef = summed->DpRef;
            } else {
                // DpRef sums the Dp of reference sections RefVon..RefBis; RefVon 2 and RefBis 3
                // sum sections 2 and 3.
                for (int j = st.RefVon; j <= st.RefBis; ++j)
                    st.DpRef = store(double(st.DpRef) + ref.sec[j].Dp, "DpRef");
                if (summed) *summed = {s_, qint16(r), st.RefVon, st.RefBis, st.DpRef};
            }
        }
        // RefBis before RefVon means the points lie in the wrong order along the reference; RefBis
        // 0 means not found and is reported below instead.
        if (st.RefBis < st.RefVon && st.RefBis != 0) {
            error(QStringLiteral(" verkehrte Punktreihenfolge  "));
            return false;
        }
        // Reported only on the first or the last section, so each missing point shows once per
        // strang.
        if (st.RefVon == 0 && !start.isEmpty() && n_ == 1)
            error(QStringLiteral(" Anfangspunkt aktueller Strang fehlt im Referenzstrang  "));
        if (st.RefBis == 0 && !end.isEmpty() && n_ == st.Nts)
            error(QStringLiteral(" Endpunkt aktueller Strang fehlt im Referenzstrang  "));
        // A valve sized from the reference (Sto 3) needs a pressure difference to take.
        if (st.DpRef == 0 && x_.Sto == 3) {
            error(QStringLiteral(" Druckverlust im Referenzstrang nicht berechenbar  "));
            return false;
        }
        return true;
    }

    // The last occurrence of a point name in the reference wins, so the search runs
    // backwards and stops at the first match; without a match the number stays 0.
    void searchReference(const Strang& ref, const QString& start, const QString& end) {
        if (!start.isEmpty()) {
            // RefVon is the reference section that begins at start, RefBis the one that ends at
            // end. Example: points A, B, C, D in sec[0..3] and a side strang from B to D give
            // RefVon 2 and RefBis 3.
            for (int i = kSections; i >= 1; --i) {
                if (samePoint(ref.sec[i - 1].Pte, start)) {
                    st_.RefVon = static_cast<qint16>(i);
                    break;
                }
            }
        }
        if (!end.isEmpty()) {
            for (int i = kSections; i >= 1; --i) {
                if (samePoint(ref.sec[i].Pte, end)) {
                    st_.RefBis = static_cast<qint16>(i);
                    break;
                }
            }
        }
    }

    // The kv laws: a valve kv passes the volume flow kv at Dp0 with a fluid of density Rho0.
    double valveLoss(double q) const {
        // Dp0 × (Rhof / Rho0) × (q / Kvb)²: when q equals Kvb, the loss is Dp0 scaled by the
        // density ratio.
        const double ratio = q / x_.Kvb;
        return double(p_.Dp0) * (double(p_.Rhof) / p_.Rho0) * ratio * ratio;
    }
    double requiredKv(double q) const {
        // Inverse of valveLoss: with Dpk = valveLoss(q), it gives back Kvb.
        return q * root(double(p_.Rhof) / p_.Rho0 * p_.Dp0 / x_.Dpk, "Kvb");
    }
    double valveZeta() const {
        // Expresses the kv as a zeta value relative to the section's cross-section Aa.
        const double ratio = double(x_.Aa) / x_.Kvb;
        return 2.0 * p_.Dp0 / p_.Rho0 * ratio * ratio;
    }

    bool valve() {
        Section& x = x_;
        // Parallel paths share Vp, and each valve passes one path's flow.
        const double q = double(x.Vp) / x.Par; // one path
        switch (x.Sto) {
        case 0:
            // Sto 0, no valve: all valve values are cleared, and Dp is friction plus single
            // losses.
            x.Kvb = 0;
            x.Zetav = 0;
            x.Dpk = 0;
            x.VEnr = 0;
            x.Ve.clear();
            x.Dp = store(double(x.Dpl) + x.Dpz, "Dp");
            return true;
        case 1:
            // An hourly project enters kv per hour while flows are per second, so kv is divided by
            // 3600 to match.
            x.Kvb = p_.Tim != 0 ? store(double(x.Kvin) / 3600, "Kvb") : x.Kvin;
            if (x.Kvb <= 0) {
                error(QStringLiteral(" unzulässiger kv-Wert  "));
                return false;
            }
            x.Zetav = store(valveZeta(), "Zetav");
            x.Dpk = store(valveLoss(q), "Dpk");
            NcalcVE(ss_, s_, n_);
            x.Dp = store(double(x.Dpl) + x.Dpz + x.Dpk, "Dp");
            return true;
        case 2:
            // Sto 2: the pressure difference is given, and the kv needed to take it follows from
            // it.
            x.Dpk = x.Dpin;
            if (x.Dpk <= 0) {
                error(QStringLiteral(" zu kleine Druckdifferenz  "));
                return false;
            }
            x.Kvb = store(requiredKv(q), "Kvb");
            if (x.Kvb <= 0) {
                error(QStringLiteral(" unzulässiger kv-Wert  "));
                return false;
            }
            x.Zetav = store(valveZeta(), "Zetav");
            NcalcVE(ss_, s_, n_);
            x.Dp = store(double(x.Dpl) + x.Dpz + x.Dpk, "Dp");
            return true;
        case 3:
            return valveFromReference(q);
        // An unknown Sto leaves the valve values and Dp as they were.
        default:
            return true;
        }
    }

    // The valve takes what the reference strang offers beyond the strang's other losses.
    bool valveFromReference(double q) {
        Section& x = x_;
        double others = 0;
        // All sections up to kSections count, named or not, and a second Sto 3 anywhere in the
        // strang stops the calculation.
        for (int j = 1; j <= kSections; ++j) {
            if (j == n_) continue;
            if (st_.sec[j].Sto == 3) {
                error(QStringLiteral(" mehrere 'dp aus Referenzstrang' im Strang unzulässig  "));
                return false;
            }
            others += st_.sec[j].Dp;
        }
        if (st_.Stref > kStrangs || st_.Stref < 1 || st_.Stref == s_) {
            error(QStringLiteral(" unzulässige Referenzstrang-Nr  "));
            return false;
        }
        // Example: DpRef 5000, others 3000, Dpl 800 and Dpz 200 give Dp 2000 and Dpk 1000.
        x.Dp = store(double(st_.DpRef) - others, "Dp");
        x.Dpk = store(double(x.Dp) - x.Dpl - x.Dpz, "Dpk");
        // A non-positive Dpk is reported, but the method still returns true, so the flow balances
        // run.
        if (x.Dpk <= 0) {
            error(QStringLiteral(" Druckverlust aktueller Strang zu gross  "));
            x.Kvb = 0;
            x.Zetav = 0;
            x.Ve.clear();
        } else {
            x.Kvb = store(requiredKv(q), "Kvb");
        }
        if (x.Kvb <= 0) {
            error(QStringLiteral(" unzulässiger kv-Wert  "));
            x.Zetav = 0;
        } else {
            x.Zetav = store(valveZeta(), "Zetav");
        }
        // Presetting is chosen even after an error here; with Kvb 0, a valve with a kv table gets
        // no presetting.
        NcalcVE(ss_, s_, n_);
        return true;
    }

    // Flow balance at the point where this section begins.
    void pointBalance() {
        Section& x = x_;
        // P is the point between the previous section and this one.
        const QString& P = st_.sec[n_ - 1].Pte;
        const double M1 = st_.sec[n_ - 1].Mp; // arriving along the strang
        const double M2 = x.Mp;               // leaving in this section
        // An unnamed point has no branches, so arriving and leaving flow must agree; a mismatch is
        // only a warning.
        if (P.isEmpty()) {
            if (M2 > 0 && std::fabs(M1 / M2 - 1) > kBalanceTolerance) {
                x.Mix = 0;
                warning(QStringLiteral(" Strombilanz Anfangspunkt?  "));
            }
            return;
        }
        // More arrives than leaves, beyond kSameFlow: a distribution point, where the difference
        // must leave through side strangs of this strang that start at P.
        if (M1 > (1 + kSameFlow) * M2) {
            double S = M2;
            eachStrang(s_, true, [&](int j) {
                if (j == s_) return;
                const Strang& J = p_.strang[j];
                const Strang& R = p_.strang[strangIndex(J.Stref)];
                // A side strang J is reported as not connectable when its own reference R is a
                // side strang of this strang and J starts at P where R starts.
                if (R.Stref == s_ && samePoint(R.sec[0].Pte, J.sec[0].Pte) &&
                    samePoint(J.sec[0].Pte, P))
                    notConnectable(J.Stref, P);
                // Side strangs of this strang that start at P add their first section's flow.
                if (J.Stref == s_ && samePoint(J.sec[0].Pte, P)) S += J.sec[1].Mp;
            });
            if (S > 0 && std::fabs(M1 / S - 1) > kBalanceTolerance) {
                x.Mix = 0;
                // If the side strangs add almost nothing, the mismatch is only a warning;
                // otherwise it is an error.
                if (std::fabs(S - M2) / M1 < kSameFlow)
                    warning(QStringLiteral(" Strombilanz Verteilpunkt ") + P +
                            QStringLiteral("?  "));
                else
                    error(QStringLiteral(" Strombilanz inkorrekt Verteilpunkt ") + P +
                          QStringLiteral("  "));
            }
        } else if (M1 < (1 - kSameFlow) * M2) {
            // Less arrives than leaves: a mixing point, where side strangs that end at P bring the
            // rest with their last section's flow.
            double H = M1;
            eachStrang(s_, true, [&](int j) {
                if (j == s_) return;
                const Strang& J = p_.strang[j];
                const Strang& R = p_.strang[strangIndex(J.Stref)];
                const Section& lastJ = J.sec[ntsOf(J)];
                if (R.Stref == s_ && samePoint(R.sec[ntsOf(R)].Pte, lastJ.Pte) &&
                    samePoint(lastJ.Pte, P))
                    notConnectable(J.Stref, P);
                if (J.Stref == s_ && samePoint(lastJ.Pte, P)) H += lastJ.Mp;
            });
            if (M2 > 0 && std::fabs(H / M2 - 1) > kBalanceTolerance) {
                x.Mix = 0;
                if (std::fabs(H - M1) / M2 < kSameFlow)
                    warning(QStringLiteral(" Strombilanz Mischpunkt ") + P + QStringLiteral("?  "));
                else
                    error(QStringLiteral(" Strombilanz inkorrekt Mischpunkt ") + P +
                          QStringLiteral("  "));
            }
        }
    }

    // A side strang of a side strang of this strang cannot share its point with its own
    // reference strang here.
    void notConnectable(int sideStrang, const QString& P) {
        error(QStringLiteral(" Strang ") + num(sideStrang) + QStringLiteral(" nicht an Punkt ") +
              P + QStringLiteral(" (S") + num(s_) + QStringLiteral(") anschliessbar  "));
    }

    // Flow balance where a side strang leaves and where it rejoins its reference strang.
    void branchBalance() {
        const int r = st_.Stref;
        if (r <= 0) return;
        Strang& R = p_.strang[r];
        // At the start, the flow arriving in reference section RefVon-1 must equal the flow
        // leaving in RefVon plus every side strang of the reference that starts at this point,
        // this strang included. RefVon 1 is the reference's own start, where no section arrives.
        if (n_ == 1 && st_.RefVon > 1) {
            const QString& start = st_.sec[0].Pte;
            const double in = R.sec[st_.RefVon - 1].Mp;
            double S = R.sec[st_.RefVon].Mp;
            eachStrang(r, false, [&](int j) {
                if (j == r) return;
                const Strang& J = p_.strang[j];
                if (J.Stref == r && samePoint(J.sec[0].Pte, start)) S += J.sec[1].Mp;
            });
            if (S > 0 && std::fabs((in - S) / S) > kBalanceTolerance) {
                error(QStringLiteral(" Strombilanz Anfangspunkt ") + start + QStringLiteral("  "));
                // The mark lands on the reference strang's section, not on this one.
                R.sec[st_.RefVon].Mix = 0;
            }
        }
        // At the end, the flow leaving in reference section RefBis+1 must equal the flow arriving
        // in RefBis plus the side strangs that end there. A rejoin at the reference's last section
        // has no section after it to compare.
        if (n_ == st_.Nts && st_.RefBis > 0 && st_.RefBis < ntsOf(R)) {
            const QString& end = st_.sec[st_.Nts].Pte;
            const double out = R.sec[st_.RefBis + 1].Mp;
            double S = R.sec[st_.RefBis].Mp;
            eachStrang(r, false, [&](int j) {
                if (j == r) return;
                const Strang& J = p_.strang[j];
                if (J.Stref != r) return;
                const Section& lastJ = J.sec[ntsOf(J)];
                if (samePoint(lastJ.Pte, end)) S += lastJ.Mp;
            });
            // Unlike the point balance, a mismatch at the reference is always an error.
            if (out > 0 && std::fabs((S - out) / out) > kBalanceTolerance)
                error(QStringLiteral(" Strombilanz Endpunkt ") + end + QStringLiteral("  "));
        }
    }

    void closing() {
        Section& x = x_;
        // An unnamed section that has an end point is named after it: Pte K3 gives ..-K3.
        if (x.Tsbez.isEmpty()) {
            if (!x.Pte.isEmpty())
                x.Tsbez = QStringLiteral("..-") + x.Pte;
            else
                error(QStringLiteral(" keine Bezeichnung  "));
        }
        // Flags for the editor: a high gradient, with the second limit kHighGradientGas for
        // densities below kGasDensity; a nonzero zeta sum with a zero loss; a negative valve loss.
        m_.highR = x.Rr > kHighGradient || (x.Rr > kHighGradientGas && p_.Rhof < kGasDensity);
        m_.highDpz = x.Zetot != 0 && x.Dpz == 0;
        m_.highDpk = x.Dpk < 0;
    }

    // References into the session's project; a SectionCalc lives for one section calculation.
    Session& ss_;
    Project& p_;
    const qint16 s_, n_;
    Strang& st_;
    Section& x_;
    SectionMessages& m_;
    // Null outside a network run, when every search and sum is computed anew.
    NetworkRun* found_;
};

} // namespace

namespace {

void calculateSection(Session& ss, qint16 s, qint16 n, NetworkRun* found) {
    try {
        checkSection(s, n);
        SectionCalc(ss, s, n, found).run();
    } catch (const CalcFailure& f) {
        // Results are incomplete: never let the section pass as calculated.
        if (s >= 1 && s <= kStrangs && n >= 1 && n <= kSections)
            ss.project.strang[s].sec[n].Ok = false;
        // The bounds are checked again because the failure may come from checkSection itself; the
        // error goes to the log, not to the section lines.
        LogError(ss, QStringLiteral("Teilstr/Ncalc-"),
                 QStringLiteral("Fehler ") + f.description + where(s, n));
    }
}

} // namespace

void calcSection(Session& ss, qint16 s, qint16 n) {
    // Outside a network run, so no stored results are used.
    calculateSection(ss, s, n, nullptr);
}

void calcSectionInRun(Session& ss, qint16 s, qint16 n, NetworkRun& found) {
    calculateSection(ss, s, n, &found);
}

// Chooses the presetting text Ve from the valve slot's table: the first row, in table order, whose
// per-second value reaches the demand. The demand is the kv for Vtyp 0 and the mass flow per valve
// for Vtyp 1. A Kvb above the slot's kvs is an error, and a demand below a share of the first row
// is a warning; with no matching row the valve is fully open.
void NcalcVE(Session& ss, qint16 s, qint16 n) {
    try {
        checkSection(s, n);
        Section& x = ss.project.strang[s].sec[n];
        SectionMessages& m = ss.messages.section;
        if (x.VEnr < 0 || x.VEnr > kValveSlots)
            fail(QStringLiteral("Index außerhalb des Bereichs: Stellorgan %1").arg(x.VEnr));
        const ValveSlot& vs = ss.project.valve[x.VEnr];
        // Slot 0 or a slot without a product: no valve, so no presetting.
        if (x.VEnr == 0 || vs.Vfab.isEmpty()) {
            x.Ve.clear();
            return;
        }
        // The kvs limits both table kinds.
        if (x.Kvb > perSecond(vs.Vkvs)) {
            sectionError(m, x, QStringLiteral(" zu kleines Stellorgan  "));
            x.Ve.clear();
            return;
        }
        if (vs.Vtyp == 1 && x.Par < 1) fail(QStringLiteral("Division durch 0 bei Par"));
        // Other Vtyp values give 0, which clears the presetting below.
        const float d = vs.Vtyp == 0   ? x.Kvb
                        : vs.Vtyp == 1 ? store(double(x.Mp) / x.Par, "Mp") // per valve
                                       : 0.0f;
        if (d <= 0) {
            x.Ve.clear();
            return;
        }
        // A demand below kOversizedValveShare times the first row suggests a valve that is too
        // large.
        if (d < kOversizedValveShare * perSecond(vs.preset[0].VeKv))
            sectionWarning(m, QStringLiteral(" zu grosses Stellorgan  "));
        for (const PresetRow& row : vs.preset) {
            // Example: rows of 360 and 720 per hour are 0.1 and 0.2 per second, so a demand of
            // 0.15 takes the second row's text and a demand of exactly 0.1 the first.
            if (d <= perSecond(row.VeKv)) {
                x.Ve = row.VeTxt;
                return;
            }
        }
        x.Ve = QStringLiteral("MAXI"); // fully open
    } catch (const CalcFailure& f) {
        // As in calculateSection, the section is marked not OK only when the indices are valid.
        if (s >= 1 && s <= kStrangs && n >= 1 && n <= kSections)
            ss.project.strang[s].sec[n].Ok = false;
        LogError(ss, QStringLiteral("Raum/NcalcVE-"),
                 QStringLiteral("Fehler ") + f.description + where(s, n));
    }
}

} // namespace calc
