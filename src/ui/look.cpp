#include "look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace {

const QString kStyle = QStringLiteral("Fusion");

// Qt's light Fusion colours, written out: the style's own palette follows the desktop's
// colour scheme and would be the dark one on a dark desktop.
QPalette lightFusion() {
    const QColor window(239, 239, 239);
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(190, 190, 190);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);

    QPalette p(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
    p.setBrush(QPalette::Midlight, mid.lighter(110));
    p.setBrush(QPalette::Button, window);
    p.setBrush(QPalette::Shadow, shadow);
    p.setBrush(QPalette::HighlightedText, Qt::white);
    p.setBrush(QPalette::AlternateBase, QColor(247, 247, 247));
    p.setBrush(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setBrush(QPalette::ToolTipText, Qt::black);
    p.setBrush(QPalette::Link, QColor(0, 0, 255));
    p.setBrush(QPalette::LinkVisited, QColor(255, 0, 255));
    p.setBrush(QPalette::PlaceholderText, placeholder);
    p.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setBrush(QPalette::Disabled, QPalette::Base, window);
    p.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    p.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    p.setBrush(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    p.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
    p.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

} // namespace

QPalette designedPalette() {
    const QPalette light = lightFusion();
    // Every colour set explicitly: the application takes the roles a palette leaves open
    // from the desktop's, and these would bring its colours back in.
    QPalette p;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            p.setBrush(group, role, light.brush(group, role));
        }
    return p;
}

void useDesignedLook() {
    if (QApplication::style()->name().compare(kStyle, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(kStyle);
    const QPalette light = designedPalette();
    if (QApplication::palette() != light) QApplication::setPalette(light);
}
