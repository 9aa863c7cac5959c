#include "networksummary.h"

#include <QLocale>
#include <algorithm>

namespace calc {

namespace {

bool validSlot(const Project& p, int v) {
    return v >= 1 && v <= kValveSlots && !p.valve[v].Vfab.isEmpty();
}

int sectionCount(const Strang& st) {
    return std::clamp<int>(st.Nts, 0, kSections);
}

// The regional decimal sign without thousands separators, as the program's lists show numbers.
QString number(double v, int decimals) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', decimals);
}

} // namespace

double fullyOpenLoss(const Project& p, const Section& x) {
    if (!validSlot(p, x.VEnr) || p.Rho0 <= 0 || x.Par < 1) return 0;
    const double kvs = double(p.valve[x.VEnr].Vkvs) / 3600;
    if (kvs <= 0) return 0;
    const double q = double(x.Vp) / x.Par;
    return double(p.Dp0) * (double(p.Rhof) / p.Rho0) * (q / kvs) * (q / kvs);
}

QString valveModeText(qint16 Sto) {
    switch (Sto) {
    case 1:
        return QStringLiteral("kv bekannt");
    case 2:
        return QStringLiteral("dpk bekannt");
    case 3:
        return QStringLiteral("dp aus Referenzstrang");
    default:
        return QStringLiteral("kein Stellorgan");
    }
}

NetworkSummary summarizeNetwork(const Project& p) {
    NetworkSummary sum;
    sum.calculated = p.strang[0].sec[0].Ok;
    sum.timeUnit = p.Tim == 0 ? QStringLiteral("s") : QStringLiteral("h");
    const double perUnit = p.Tim == 0 ? 1 : 3600;
    double mass = 0, volume = 0;
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse() || st.Stref != 0) continue;
        if (sectionCount(st) >= 1) {
            mass += st.sec[1].Mp;
            volume += st.sec[1].Vp;
        }
        if (sum.mainStrang == 0 || st.sec[0].Dp > sum.mainLoss) {
            sum.mainStrang = qint16(i);
            sum.mainLoss = st.sec[0].Dp;
        }
    }
    sum.massFlow = float(mass * perUnit);
    sum.volumeFlow = float(volume * perUnit);

    // Reserves: every control valve, and every side strang that has none.
    auto consider = [&](int i, int j, double reserve, const QString& name) {
        if (!sum.hasCritical || reserve < sum.critReserve) {
            sum.hasCritical = true;
            sum.critStrang = qint16(i);
            sum.critSection = qint16(j);
            sum.critReserve = float(reserve);
            sum.critName = name;
        }
    };
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse()) continue;
        bool anyValve = false;
        for (int j = 1; j <= sectionCount(st); ++j) {
            const Section& x = st.sec[j];
            if (x.Sto < 1 || x.Sto > 3) continue;
            anyValve = true;
            ValveRow row;
            row.strang = qint16(i);
            row.section = qint16(j);
            row.name = x.Tsbez;
            row.slot = x.VEnr;
            row.product = validSlot(p, x.VEnr) ? p.valve[x.VEnr].Vfab : QString();
            row.mode = x.Sto;
            row.kv = float(double(x.Kvb) * 3600);
            row.preset = x.Ve;
            row.dpk = x.Dpk;
            const double dpkMin = fullyOpenLoss(p, x);
            row.dpkMin = float(dpkMin);
            row.reserve = float(double(x.Dpk) - dpkMin);
            consider(i, j, row.reserve, x.Tsbez);
            sum.valves << row;
        }
        if (!anyValve && st.Stref > 0 && st.DpRef > 0) {
            consider(i, 0, double(st.DpRef) - st.sec[0].Dp, st.Rbez);
        }
    }
    for (ValveRow& row : sum.valves)
        row.critical = sum.hasCritical && row.strang == sum.critStrang &&
                       row.section == sum.critSection;

    if (sum.hasCritical) {
        // Up the reference strangs to a main strang; a loop of references ends the walk.
        QList<qint16> chain;
        int s = sum.critStrang;
        while (s >= 1 && s <= kStrangs && !chain.contains(qint16(s))) {
            chain.prepend(qint16(s));
            s = p.strang[s].Stref;
        }
        sum.chain = chain;
    } else if (sum.mainStrang > 0) {
        sum.chain = {sum.mainStrang};
    }
    sum.pumpHead = sum.mainLoss;
    if (sum.hasCritical && sum.critReserve < 0)
        sum.pumpHead = float(double(sum.mainLoss) - sum.critReserve);
    return sum;
}

QStringList summaryText(const Project& p, const NetworkSummary& sum) {
    QStringList out;
    const QString t = sum.timeUnit;
    out << QStringLiteral("Netz %1").arg(sum.calculated ? QStringLiteral("berechnet (OK)")
                                                         : QStringLiteral("unvollständig"));
    out << QStringLiteral("Durchfluss an der Quelle:  %1 kg/%2   %3 m3/%2")
               .arg(number(sum.massFlow, 3), t, number(sum.volumeFlow, t == u"s" ? 6 : 3));
    if (sum.mainStrang > 0)
        out << QStringLiteral("Förderhöhe der Pumpe:      %1 Pa  (%2 kPa)")
                   .arg(number(sum.pumpHead, 0), number(double(sum.pumpHead) / 1000, 2));
    else
        out << QStringLiteral("Förderhöhe der Pumpe:      kein Hauptstrang");
    if (sum.mainStrang > 0)
        out << QStringLiteral("Hauptstrang:               %1 %2, Druckverlust %3 Pa")
                   .arg(sum.mainStrang)
                   .arg(p.strang[sum.mainStrang].Rbez, number(sum.mainLoss, 0));
    QStringList chain;
    for (qint16 s : sum.chain) chain << QString::number(s);
    out << QStringLiteral("Kritischer Kreis:          Strang %1")
               .arg(chain.isEmpty() ? QStringLiteral("-") : chain.join(QStringLiteral(" > ")));
    if (sum.hasCritical) {
        const QString where =
            sum.critSection > 0
                ? QStringLiteral("Strang %1, Teilstrecke %2 %3 (Stellorgan)")
                      .arg(sum.critStrang)
                      .arg(sum.critSection)
                      .arg(sum.critName)
                : QStringLiteral("Strang %1 %2 (ohne Stellorgan)").arg(sum.critStrang).arg(sum.critName);
        out << QStringLiteral("Geringste Reserve:         %1 Pa bei %2")
                   .arg(number(sum.critReserve, 0), where);
        if (sum.critReserve < 0)
            out << QStringLiteral("Reserve fehlt: die Förderhöhe enthält %1 Pa mehr")
                       .arg(number(-double(sum.critReserve), 0));
    } else {
        out << QStringLiteral("Geringste Reserve:         keine Stellorgane, keine Nebenstränge");
    }
    return out;
}

} // namespace calc
