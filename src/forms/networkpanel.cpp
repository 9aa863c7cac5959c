/*
 * A label that shows a two-line summary of the network calculation and keeps itself beside an
 * anchor widget. It filters move and resize events of both the anchor and the parent window, and
 * each of them re-runs place(). refresh() computes the summary anew from the session's project and
 * plausibility results on every call, sets it as the tooltip, and puts the head, source flow,
 * index circuit and tightest reserve in the text.
 */
#include "networkpanel.h"

#include "calc/networksummary.h"
#include "model/session.h"
#include "ui/fonts.h"

#include <QEvent>
#include <QLocale>
#include <algorithm>

NetworkPanel::NetworkPanel(QWidget* parent, QWidget* anchor, Session& s)
    : QLabel(parent), anchor_(anchor), s_(s) {
    setObjectName(QStringLiteral("lblKennwerte"));
    setFont(calibri(8.25));
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameShape(QFrame::StyledPanel);
    // Both are watched: the anchor decides where the panel starts, and the parent's width decides
    // how wide it is.
    anchor_->installEventFilter(this);
    parent->installEventFilter(this);
    place();
}

bool NetworkPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) place();
    return QLabel::eventFilter(watched, event);
}

void NetworkPanel::place() {
    // The panel starts 12 px right of the anchor and fills the width up to 8 px before the
    // parent's edge, but is never narrower than 40. For example, with a parent 600 wide and an
    // anchor ending at 300: x = 312, w = 280.
    const int x = anchor_->geometry().right() + 12;
    const int w = std::max(40, parentWidget()->width() - x - 8);
    setGeometry(x, anchor_->y() - 4, w, 34);
}

void NetworkPanel::refresh() {
    const Project& p = s_.project;
    const calc::NetworkSummary sum = calc::summarizeNetwork(p, s_.plausibility);
    setToolTip(calc::summaryText(p, sum).join(u'\n'));
    if (!sum.calculated) {
        setText(QStringLiteral("Kennwerte nach fehlerfreier Berechnung"));
        return;
    }
    // A negative index means no circuit was found; the index is used below to pick from circuits,
    // so it must be checked here.
    if (sum.indexCircuit < 0) {
        setText(QStringLiteral("Kennwerte: kein Kreis"));
        return;
    }
    QLocale loc;
    // Without group separators, 12500 Pa reads "12500" rather than "12.500" or "12,500".
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    QString line1;
    if (sum.gas) {
        // For gas the flow is shown per hour: with the unit "s", 0.5 m3/s becomes 1800 m3/h. Any
        // other unit is shown with factor 1.
        const double perHour = sum.timeUnit == u"s" ? 3600 : 1;
        line1 = QStringLiteral("Druckerhöhung des Ventilators %1 Pa   Quelle %2 m3/h")
                    .arg(loc.toString(sum.head, 'f', 0),
                         loc.toString(double(sum.volumeFlow) * perHour, 'f', 0));
    } else {
        // The head is divided by 1000 for kPa with two decimals, so 45000 shows as "45.00" in the
        // locale's decimal sign. The flow keeps its own unit, with five decimals per second and
        // three otherwise.
        line1 =
            QStringLiteral("Förderhöhe %1 kPa   Quelle %2 m3/%3")
                .arg(loc.toString(sum.head / 1000, 'f', 2),
                     loc.toString(sum.volumeFlow, 'f', sum.timeUnit == u"s" ? 5 : 3), sum.timeUnit);
    }
    QString line2 =
        QStringLiteral("Indexkreis %1").arg(calc::circuitName(sum.circuits[sum.indexCircuit]));
    // The circuit closest to the index circuit: where balancing is tightest.
    const calc::Circuit* next = nullptr;
    for (const calc::Circuit& c : sum.circuits)
        if (!c.index && (!next || c.reserve < next->reserve)) next = &c;
    if (next)
        line2 += QStringLiteral("   sonst Reserve ab %1 Pa (%2)")
                     .arg(loc.toString(next->reserve, 'f', 0), calc::circuitName(*next));
    setText(line1 + u'\n' + line2);
}
