#pragma once
// Numbers as the user reads and types them on screen: the regional decimal sign, no
// thousands separators. Files never use these (they always write a point).

#include <QString>
#include <optional>

// The shortest text that reads back as the same value ("1000", "0,05", "1E-05").
QString shortText(float value);
QString shortText(double value);

// A number as the user types it: a sign, digits with one decimal sign and an exponent
// ("1E-05"). Both the comma and the point are taken as the decimal sign, whatever the
// regional format, since either key is at hand and no thousands separator is written.
// Blanks around the number are ignored. Empty when the text is no whole number (the empty
// text included) or lies beyond the float range.
std::optional<float> screenFloat(const QString& text);

// What the text of a number box is: a number, something typing can still make one ("",
// "-", "1e", ","), or neither ("8m"). `integer` takes no exponent; `negative` allows a
// minus sign.
enum class NumberText { Number, Incomplete, Invalid };
NumberText classifyNumber(const QString& text, bool integer, bool negative);

// A box's text as a number; a text that is not a number (the empty text included) or lies
// beyond the float range gives 0.
float localeFloat(const QString& text);

// What typing into a number box stores: 0 for the empty box, the number, or nothing while
// the text is no number yet.
std::optional<float> typedFloat(const QString& text);
std::optional<qint16> typedInt(const QString& text);

// An integer box's text: the number rounded half to even; empty when the text is no
// number or its magnitude is 32000 or more.
std::optional<qint16> screenInt(const QString& text);

// The integer rule of the input boxes: the leading number of the text, rounded half to
// even; false (and `value` untouched) when its magnitude is 32000 or more.
bool leadingInt(const QString& text, qint16& value);
