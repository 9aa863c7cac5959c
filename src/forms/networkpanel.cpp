#include "networkpanel.h"

#include "calc/networksummary.h"
#include "model/project.h"
#include "ui/fonts.h"

#include <QEvent>
#include <QLocale>
#include <algorithm>

NetworkPanel::NetworkPanel(QWidget* parent, QWidget* anchor) : QLabel(parent), anchor_(anchor) {
    setObjectName(QStringLiteral("lblKennwerte"));
    setFont(calibri(8.25));
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameShape(QFrame::StyledPanel);
    anchor_->installEventFilter(this);
    parent->installEventFilter(this);
    place();
}

bool NetworkPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) place();
    return QLabel::eventFilter(watched, event);
}

void NetworkPanel::place() {
    const int x = anchor_->geometry().right() + 12;
    const int w = std::max(40, parentWidget()->width() - x - 8);
    setGeometry(x, anchor_->y() - 4, w, 34);
}

void NetworkPanel::refresh(const Project& p) {
    const calc::NetworkSummary sum = calc::summarizeNetwork(p);
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    QString line1, line2;
    if (sum.mainStrang > 0) {
        line1 = QStringLiteral("Förderhöhe %1 kPa   Quelle %2 m3/%3")
                    .arg(loc.toString(double(sum.pumpHead) / 1000, 'f', 2),
                         loc.toString(sum.volumeFlow, 'f', sum.timeUnit == u"s" ? 5 : 3),
                         sum.timeUnit);
    } else {
        line1 = QStringLiteral("Förderhöhe -   (kein Hauptstrang)");
    }
    QStringList chain;
    for (qint16 s : sum.chain) chain << QString::number(s);
    line2 = QStringLiteral("Krit. Kreis %1").arg(chain.isEmpty() ? QStringLiteral("-")
                                                              : chain.join(QStringLiteral(">")));
    if (sum.hasCritical) {
        line2 += sum.critSection > 0
                     ? QStringLiteral("  TS %1").arg(sum.critSection)
                     : QString();
        line2 += QStringLiteral("  Reserve %1 Pa").arg(loc.toString(double(sum.critReserve), 'f', 0));
    }
    setText(line1 + u'\n' + line2);
    setToolTip(calc::summaryText(p, sum).join(u'\n'));
}
