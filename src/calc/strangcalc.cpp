#include "strangcalc.h"

#include "calcfailure.h"
#include "files/errorlog.h"
#include "limits.h"
#include "model/session.h"
#include "networkrun.h"
#include "pointname.h"

#include <array>

namespace calc {

namespace {

using Shade = MessageLine::Shade;

class StrangCalc {
  public:
    StrangCalc(Session& ss, qint16 s, const NetworkRun* run, bool plain)
        : p_(ss.project), s_(s), st_(p_.strang[s]), m_(ss.messages.strang), run_(run),
          plain_(plain) {}

    void run() {
        m_.meld.reset();
        m_.melo.reset();
        totals();
        if (!total().Ok) m_.meld.shade = Shade::Red; // the sections carry the texts
        if (st_.Stref > 0) referenceChecks();
        oneFlow();
    }

  private:
    Section& total() { return st_.sec[0]; }

    void error(const QString& text) {
        m_.meld.caption += text;
        m_.meld.shade = Shade::Red;
        total().Ok = false;
    }
    void warning(const QString& text) {
        m_.melo.caption += text;
        m_.melo.shade = Shade::LightOrange;
    }

    int nts(const Strang& st) const {
        if (st.Nts < 0 || st.Nts > kSections)
            fail(
                QStringLiteral("Index außerhalb des Bereichs: Anzahl Teilstrecken %1").arg(st.Nts));
        return st.Nts;
    }

    // Every addition is stored, so the running totals are 32-bit values.
    static void add(float& sum, float v, const char* field) { sum = store(double(sum) + v, field); }

    void totals() {
        Section& t = total();
        t.Mp = t.Vp = t.Dpl = t.Dpz = t.Dpk = t.Dp = t.Lang = t.Vol = 0;
        t.Ok = true;
        const int count = nts(st_);
        const std::array<bool, kSections + 1> comesBack = startsComingBack(count);
        // A sum that leaves the float range stays outside it (infinite or not a number), so
        // sums that all end finite never failed on the way; otherwise they are made again
        // with every addition checked, to fail where it first happens.
        bool checked = plain_;
        if (!plain_) {
            Sums sums;
            for (int i = 1; i <= count; ++i) sums.add(st_.sec[i]);
            checked = !sums.finite();
            if (!checked) sums.storeTo(t);
        }
        for (int i = 1; i <= count; ++i) {
            const Section& x = st_.sec[i];
            if (checked) {
                add(t.Mp, x.Mp, "Mp");
                add(t.Vp, x.Vp, "Vp");
                add(t.Dpl, x.Dpl, "Dpl");
                add(t.Dpz, x.Dpz, "Dpz");
                add(t.Dpk, x.Dpk, "Dpk");
                add(t.Dp, x.Dp, "Dp");
                add(t.Lang, x.Lang, "Lang");
                add(t.Vol, x.Vol, "Vol");
            }
            if (!x.Ok) t.Ok = false;
            // A point where a section begins must not come back further down the strang.
            if (comesBack[i])
                warning(QStringLiteral(" Punkt ") + st_.sec[i - 1].Pte +
                        QStringLiteral(" ist mehrfach vorhanden  "));
        }
    }

    // The strang's running totals, each addition rounded to 32 bits as add() stores it.
    struct Sums {
        float Mp = 0, Vp = 0, Dpl = 0, Dpz = 0, Dpk = 0, Dp = 0, Lang = 0, Vol = 0;

        static void to(float& sum, float v) { sum = static_cast<float>(double(sum) + v); }
        void add(const Section& x) {
            to(Mp, x.Mp);
            to(Vp, x.Vp);
            to(Dpl, x.Dpl);
            to(Dpz, x.Dpz);
            to(Dpk, x.Dpk);
            to(Dp, x.Dp);
            to(Lang, x.Lang);
            to(Vol, x.Vol);
        }
        bool finite() const {
            return std::isfinite(Mp) && std::isfinite(Vp) && std::isfinite(Dpl) &&
                   std::isfinite(Dpz) && std::isfinite(Dpk) && std::isfinite(Dp) &&
                   std::isfinite(Lang) && std::isfinite(Vol);
        }
        void storeTo(Section& t) const {
            t.Mp = Mp;
            t.Vp = Vp;
            t.Dpl = Dpl;
            t.Dpz = Dpz;
            t.Dpk = Dpk;
            t.Dp = Dp;
            t.Lang = Lang;
            t.Vol = Vol;
        }
    };

    // For each section i, whether its start point (named) is the end point of a section
    // i..count. Going from the end, the end points met so far sit in a small hash set, so a
    // strang of 50 sections takes 50 look-ups instead of 1275 comparisons.
    std::array<bool, kSections + 1> startsComingBack(int count) const {
        std::array<bool, kSections + 1> back{};
        std::array<PointKey, kSections + 1> keys;
        bool longNames = false;
        for (int j = 0; j <= count; ++j) {
            keys[j] = PointKey(st_.sec[j].Pte);
            longNames = longNames || keys[j].size > 4;
        }
        if (longNames || plain_) { // names too long to pack: compare them one by one
            for (int i = 1; i <= count; ++i)
                for (int j = i; j <= count && !back[i]; ++j)
                    back[i] = keys[j].size != 0 && keys[j] == keys[i - 1];
            return back;
        }
        PointSet ends;
        for (int i = count; i >= 1; --i) {
            if (keys[i].size != 0) ends.insert(keys[i]);
            back[i] = keys[i - 1].size != 0 && ends.contains(keys[i - 1]);
        }
        return back;
    }

    // The start point must begin and the end point must end a section of the reference.
    void referenceChecks() {
        const int r = strangIndex(st_.Stref);
        const Strang& ref = p_.strang[r];
        const int refCount = nts(ref);
        const int count = nts(st_);
        const QString& start = st_.sec[0].Pte;
        const QString& end = st_.sec[count].Pte;
        bool startFound = false;
        for (int j = 0; j <= refCount - 1 && !startFound; ++j)
            startFound = samePoint(ref.sec[j].Pte, start);
        if (!startFound)
            error(QStringLiteral(" Anfangspunkt aktueller Strang fehlt im Referenzstrang.  "));
        bool endFound = false;
        for (int j = 1; j <= refCount && !endFound; ++j) endFound = samePoint(ref.sec[j].Pte, end);
        if (!endFound)
            error(QStringLiteral(" Endpunkt aktueller Strang fehlt im Referenzstrang.  "));
        if (start.isEmpty() || end.isEmpty())
            error(QStringLiteral(" Anfangs- und Endpunkt aktueller Strang bezeichnen.  "));
        if (r == s_)
            error(QStringLiteral(" Der aktuelle Strang kann nicht Referenzstrang sein.  "));
        if (refCount == 0 && r != s_)
            error(QStringLiteral(" Referenzstrang Sref=") + QString::number(r) +
                  QStringLiteral(" nicht vorhanden.  "));
    }

    // A strang without side strangs carries one flow throughout.
    void oneFlow() {
        if (hasSideStrangs()) return;
        const double first = st_.sec[1].Mp;
        if (!(first > 0)) return;
        const int count = nts(st_);
        for (int i = 1; i <= count; ++i) {
            if (std::fabs(st_.sec[i].Mp - first) / first > kBalanceTolerance) {
                warning(QStringLiteral(
                    " Im aktuellen Strang sind verschiedene Durchflüsse vorhanden  "));
                return;
            }
        }
    }

    // Whether another strang has this one as its reference; a network run has them listed.
    bool hasSideStrangs() const {
        if (run_ && run_->familyKnown) {
            for (int k = run_->sideFrom[size_t(s_)]; k < run_->sideFrom[size_t(s_) + 1]; ++k)
                if (run_->side[size_t(k)] != s_) return true;
            return false;
        }
        for (int i = 1; i <= kStrangs; ++i)
            if (i != s_ && p_.strang[i].Stref == s_) return true;
        return false;
    }

    Project& p_;
    const qint16 s_;
    Strang& st_;
    LevelMessages& m_;
    const NetworkRun* run_;
    const bool plain_;
};

void calculateStrang(Session& ss, qint16 s, const NetworkRun* run, bool plain = false) {
    try {
        if (s < 1 || s > kStrangs)
            fail(QStringLiteral("Index außerhalb des Bereichs: Strang %1").arg(s));
        StrangCalc(ss, s, run, plain).run();
    } catch (const CalcFailure& f) {
        if (s >= 1 && s <= kStrangs) ss.project.strang[s].sec[0].Ok = false;
        LogError(ss, QStringLiteral("Strang/Ncalc-"),
                 QStringLiteral("Fehler ") + f.description + QStringLiteral(" (Strang %1)").arg(s));
    }
}

} // namespace

void calcStrang(Session& ss, qint16 s) {
    calculateStrang(ss, s, nullptr);
}

void calcStrangPlain(Session& ss, qint16 s) {
    calculateStrang(ss, s, nullptr, true);
}

void calcStrangInRun(Session& ss, qint16 s, const NetworkRun& run) {
    calculateStrang(ss, s, &run);
}

} // namespace calc
