#pragma once
// A number as the report and the graphic print it without a field: the shortest decimal
// text that gives the value back (at most 7 significant digits for a float, 15 for a
// double), with the user's decimal sign, a blank before it unless it is negative (the
// minus sign takes that place) and a blank after it: " 1000 ", "-0,5 ", " 1,8E-05 ".

#include <QString>

QString plainNumber(float value);
QString plainNumber(double value);
inline QString plainNumber(int value) {
    return plainNumber(static_cast<double>(value));
}
