#include "networkrun.h"

#include "flows.h"
#include "model/session.h"

#include <algorithm>

namespace calc {

void beginRun(const Session& ss, NetworkRun& run) {
    const Project& p = ss.project;
    run.familyKnown = false;
    for (int j = 1; j <= kStrangs; ++j) {
        const Strang& J = p.strang[j];
        if (J.Stref < 0 || J.Stref > kStrangs || J.Nts < 0 || J.Nts > kSections) return;
    }
    // Strang j is a side strang of its reference a, and near to a and to a's reference b.
    const auto eachLink = [&p](auto&& link) {
        for (int j = 1; j <= kStrangs; ++j) {
            const int a = p.strang[j].Stref;
            const int b = p.strang[a].Stref;
            if (a >= 1) link(j, a, true);
            if (b >= 1 && b <= kStrangs && b != a) link(j, b, false);
        }
    };
    std::array<quint16, kStrangs + 2> sides{}, nears{};
    eachLink([&](int, int to, bool side) {
        if (side) ++sides[size_t(to) + 1];
        ++nears[size_t(to) + 1];
    });
    for (size_t k = 1; k < sides.size(); ++k) {
        sides[k] += sides[k - 1];
        nears[k] += nears[k - 1];
    }
    run.sideFrom = sides;
    run.nearFrom = nears;
    eachLink([&](int j, int to, bool side) {
        if (side) run.side[sides[size_t(to)]++] = qint16(j);
        run.near[nears[size_t(to)]++] = qint16(j);
    });
    run.familyKnown = true;
}

void beginStrangInRun(const Session& ss, qint16 s, NetworkRun& run) {
    run.referenceLoss = {};
    run.frictionStrang = 0;
    if (s < 1 || s > kStrangs) return;
    const Project& p = ss.project;
    if (p.Rhof <= 0 || p.Etaf <= 0 || p.Rho0 <= 0) return; // no section gets that far
    const Strang& st = p.strang[s];
    const int count = std::clamp<int>(st.Nts, 0, kSections);
    // The sections' Reynolds numbers as their calculation will find them; a section it stops
    // before the friction factor (or that fails on the way) is left out.
    ColebrookCase cases[kSections];
    int sections[kSections];
    int n = 0;
    for (int k = 1; k <= count; ++k) {
        const Section& x = st.sec[k];
        NetworkRun::Flows& flows = run.flows[size_t(k)];
        FlowFields& f = flows.found;
        f = FlowFields(x);
        flows.known = false;
        try {
            if (!flowsAndCrossSection(p, f, [](const QString&) {})) continue;
        } catch (const CalcFailure&) {
            continue;
        }
        flows.known = true;
        flows.from = FlowInputs(x);
        if (f.Dh <= 0 || x.Ks <= 0 || f.Re <= 0) continue;
        cases[n] = {f.Re, x.Ks, f.Dh};
        sections[n++] = k;
    }
    for (int k = count + 1; k <= kSections; ++k) run.flows[size_t(k)].known = false;
    colebrookSteps(cases, n);
    for (ColebrookCase& c : run.friction) c.ok = false;
    for (int k = 0; k < n; ++k) run.friction[size_t(sections[k])] = cases[k];
    run.frictionStrang = s;
}

} // namespace calc
