#pragma once

#include <QString>

// A number right-aligned in a field of `width` characters with `decimals` decimals, in the
// user's regional format. Too wide a number loses decimals one at a time, then becomes
// a row of "#" (never more than ten).
QString NumText(float value, int width, int decimals);

// A number given by its significant digits (no point, the first not zero) and its decimal
// exponent, in the user's regional format without a sign: written out for everyday
// magnitudes, with an exponent ("1,8E-05") below 1E-4 and from 10^exponentFrom on.
QString decimalLayout(const QString& digits, int exp, int exponentFrom);
