#pragma once

#include <QString>

// A number right-aligned in a field of `width` characters with `decimals` decimals, in the
// user's regional format. Too wide a number loses decimals one at a time, then becomes
// a row of "#" (never more than ten).
QString NumText(float value, int width, int decimals);
