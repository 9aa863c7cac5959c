#pragma once
// The fonts the windows name, resolved to faces that exist on Linux.

#include <QFont>

// Run once before the first window: the Windows font names the windows use map to
// metric-compatible or fixed-pitch faces here.
void installFontSubstitutions();

// Labels, buttons and lists.
QFont calibri(qreal points = 9.75);
// The program titles of the main window.
QFont msSansSerif(qreal points, bool bold);
// Every column-aligned text: lists, header boxes, help text. Always fixed pitch.
QFont lucidaConsole(qreal points = 9);

// True when "i" and "W" advance equally: the test that the face really is fixed pitch
// (QFontInfo::fixedPitch() is not reliable with fontconfig substitutes).
bool hasEvenAdvance(const QFont& font);
