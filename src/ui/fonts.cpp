#include "fonts.h"

#include <QFontMetricsF>

void installFontSubstitutions() {
    // fontconfig would give a proportional face for "Lucida Console", which breaks every
    // column-aligned list; Calibri and MS Sans Serif get their usual stand-ins.
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}

QFont calibri(qreal points) {
    QFont f(QStringLiteral("Calibri"));
    f.setPointSizeF(points);
    return f;
}

QFont msSansSerif(qreal points, bool bold) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont lucidaConsole(qreal points) {
    QFont f(QStringLiteral("Lucida Console"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(points);
    return f;
}

bool hasEvenAdvance(const QFont& font) {
    const QFontMetricsF m(font);
    return qAbs(m.horizontalAdvance(QLatin1Char('i')) - m.horizontalAdvance(QLatin1Char('W'))) <
           0.01;
}
