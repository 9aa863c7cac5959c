#include "networkcalc.h"

#include "calcfailure.h"
#include "files/errorlog.h"
#include "limits.h"
#include "model/session.h"
#include "networkrun.h"
#include "sectioncalc.h"
#include "strangcalc.h"
#include "strangoverview.h"

#include <array>
#include <cmath>
#include <memory>

namespace calc {

namespace {

using Shade = MessageLine::Shade;

QString num(double v) {
    return QString::number(v, 'f', 0);
}

class NetworkCalc {
  public:
    NetworkCalc(Session& ss, const CalcObserver& after, RunOptions options)
        : ss_(ss), p_(ss.project), m_(ss.messages.network), after_(after), options_(options) {}

    void run() {
        ss_.LastStrang = findLastStrang(p_);
        const QList<qint16> tooLong = makeReferenceNamesUnique(p_, ss_.LastStrang);
        calculateAll();
        projectTotals();
        valveCounts();

        total().Ok = true;
        m_.meld.reset();
        // Long names that stayed ambiguous: a note only, the calculation itself is sound.
        for (qint16 i : tooLong) m_.meld.caption += tooLongNameText(i);
        pressureComparison();
        referenceNumbers();
        strangsInError();
        kvStandard();
    }

  private:
    Section& total() { return p_.strang[0].sec[0]; }

    void error(const QString& text) {
        m_.meld.caption += text;
        m_.meld.shade = Shade::Red;
        total().Ok = false;
    }

    void calculateAll() {
        if (!options_.shortcuts) return calculateAllPlain();
        auto run = std::make_unique<NetworkRun>();
        beginRun(ss_, *run);
        for (qint16 i = 1; i <= kStrangs; ++i) {
            // The count as it stands when the strang is reached; the section calculation
            // recounts it on the way.
            const int count = p_.strang[i].Nts;
            if (count > 0) beginStrangInRun(ss_, i, *run);
            for (qint16 k = 1; k <= count; ++k) {
                calcSectionInRun(ss_, i, k, *run);
                if (after_) after_(i, k);
            }
            calcStrangInRun(ss_, i, *run);
            if (after_) after_(i, 0);
        }
    }

    void calculateAllPlain() {
        for (qint16 i = 1; i <= kStrangs; ++i) {
            const int count = p_.strang[i].Nts;
            for (qint16 k = 1; k <= count; ++k) {
                calcSection(ss_, i, k);
                if (after_) after_(i, k);
            }
            calcStrangPlain(ss_, i);
            if (after_) after_(i, 0);
        }
    }

    void projectTotals() {
        Section& t = total();
        t.Lang = 0;
        t.Vol = 0;
        for (int i = 1; i <= kStrangs; ++i) {
            t.Lang = store(double(t.Lang) + p_.strang[i].sec[0].Lang, "Lang");
            t.Vol = store(double(t.Vol) + p_.strang[i].sec[0].Vol, "Vol");
        }
    }

    // The sections with each valve slot, counted by their parallel paths: one pass over the
    // sections for all slots. The counts are made slot by slot in the order of the sections,
    // so a count that leaves the 16-bit range fails where counting slot by slot would.
    void valveCounts() {
        if (!options_.shortcuts) return valveCountsPlain();
        struct Count {
            int sum = 0;
            bool overflow = false;
            int outOfRange = 0; // the sum that left the range
        };
        std::array<Count, kValveSlots + 1> counts{};
        for (int i = 1; i <= kStrangs; ++i) {
            const Strang& st = p_.strang[i];
            const int count = std::clamp<int>(st.Nts, 0, kSections);
            for (int k = 1; k <= count; ++k) {
                const int v = st.sec[k].VEnr;
                if (v < 1 || v > kValveSlots) continue;
                Count& c = counts[size_t(v)];
                if (c.overflow) continue;
                const int next = c.sum + st.sec[k].Par;
                if (next < -32768 || next > 32767) {
                    c.overflow = true;
                    c.outOfRange = next;
                    continue;
                }
                c.sum = next;
            }
        }
        for (int v = 1; v <= kValveSlots; ++v) {
            p_.VAnz[v] = 0;
            if (p_.valve[v].Vfab.isEmpty()) continue;
            const Count& c = counts[size_t(v)];
            p_.VAnz[v] = qint16(c.sum);
            if (c.overflow) storeInt(c.outOfRange, "VAnz"); // fails, the count before it kept
        }
    }

    // Slot by slot, every sum stored as it is made.
    void valveCountsPlain() {
        for (int v = 1; v <= kValveSlots; ++v) {
            p_.VAnz[v] = 0;
            if (p_.valve[v].Vfab.isEmpty()) continue;
            for (int i = 1; i <= kStrangs; ++i) {
                const Strang& st = p_.strang[i];
                const int count = std::clamp<int>(st.Nts, 0, kSections);
                for (int k = 1; k <= count; ++k)
                    if (st.sec[k].VEnr == v)
                        p_.VAnz[v] = storeInt(p_.VAnz[v] + st.sec[k].Par, "VAnz");
            }
        }
    }

    // A side strang is balanced when its loss lies within 1 Pa or 0.4 % of what the
    // reference offers between its points.
    void pressureComparison() {
        for (int i = 1; i <= kStrangs; ++i) {
            Strang& st = p_.strang[i];
            if (st.Stref <= 0) continue;
            const double R = st.DpRef;
            const double D = st.sec[0].Dp;
            // The texts are made only for a strang out of balance.
            const auto unbalanced = [&](const QString& comparison) {
                error(QStringLiteral(" Druckverlust Strang ") + QString::number(i) + comparison +
                      QString::number(st.Stref) + QStringLiteral(" (") + num(std::floor(R + 0.5)) +
                      QStringLiteral(" Pa).  "));
                st.sec[0].Ok = false;
            };
            if (R > 0) {
                if (R - D > kBalanceMarginPa && (R - D) / R > kBalanceTolerance)
                    unbalanced(QStringLiteral(" ist kleiner als Druckverlust im Referenzstrang "));
                if (D - R > kBalanceMarginPa && (D - R) / R > kBalanceTolerance)
                    unbalanced(QStringLiteral(" ist grösser als Druckverlust im Referenzstrang "));
            } else {
                error(QStringLiteral(" Unzulässiger Druckverlust im Referenzstrang ") +
                      QString::number(st.Stref) +
                      QStringLiteral(" oder fehlerhafte Punktbezeichnung.  "));
            }
        }
    }

    void referenceNumbers() {
        for (int i = 1; i <= kStrangs; ++i) {
            Strang& st = p_.strang[i];
            if (st.Stref > kStrangs || st.Stref < 0 || st.Stref == i) {
                error(QStringLiteral(" Unzulässige Referenzstrang-Nr in Strang ") +
                      QString::number(i) + QStringLiteral(".  "));
                st.sec[0].Ok = false;
            }
        }
    }

    // A strang in error without any loss (an empty one) does not count.
    void strangsInError() {
        for (int i = 1; i <= kStrangs; ++i) {
            const Section& t = p_.strang[i].sec[0];
            if (!t.Ok && t.Dp != 0) {
                m_.meld.shade = Shade::Red;
                total().Ok = false;
            }
        }
    }

    // Presetting tables hold kv values measured at their slot's own density and pressure
    // difference; they fit only a project standard within 0.5 %.
    void kvStandard() {
        if (p_.Rho0 <= 0 || p_.Dp0 <= 0) {
            error(QStringLiteral(" kv-Standard inkorrekt.  "));
            return;
        }
        for (int v = 1; v <= kValveSlots; ++v) {
            const ValveSlot& vs = p_.valve[v];
            if (vs.Vfab.isEmpty()) continue;
            if (std::fabs(double(p_.Rho0) - vs.Vrho0) / p_.Rho0 > kKvStandardTolerance ||
                std::fabs(double(p_.Dp0) - vs.Vdp0) / p_.Dp0 > kKvStandardTolerance) {
                error(QStringLiteral(" kv-Standard inkompatibel zu geöffnetem Ventil.  "));
                return;
            }
        }
    }

    Session& ss_;
    Project& p_;
    LevelMessages& m_;
    const CalcObserver& after_;
    const RunOptions options_;
};

} // namespace

void calcNetworkObserved(Session& ss, const CalcObserver& after, RunOptions options) {
    try {
        NetworkCalc(ss, after, options).run();
    } catch (const CalcFailure& f) {
        ss.project.strang[0].sec[0].Ok = false; // not calculated to the end
        LogError(ss, QStringLiteral("Straenge/Ncalc-"), QStringLiteral("Fehler ") + f.description);
    }
}

void calcNetwork(Session& ss) {
    calcNetworkObserved(ss, CalcObserver());
}

} // namespace calc
