#pragma once
// Numbers as the user reads and types them on screen: the regional decimal sign, no
// thousands separators. Files never use these (they always write a point).

#include <QString>

// The shortest text that reads back as the same value ("1000", "0,05", "1E-05").
QString shortText(float value);
QString shortText(double value);

// A box's text as a number in the regional format; a text that is not a number (the
// empty text included) or lies beyond the float range gives 0.
float localeFloat(const QString& text);

// The integer rule of the input boxes: the leading number of the text, rounded half to
// even; false (and `value` untouched) when its magnitude is 32000 or more.
bool leadingInt(const QString& text, qint16& value);
