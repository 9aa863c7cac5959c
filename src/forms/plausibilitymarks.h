#pragma once
// The plausibility hints in the lists of the strang editor and the strang overview: a line
// with hints gets a light orange background and the hints as its tooltip. Its text stays
// as it is.

#include <QStringList>
#include <functional>

class QListWidget;

// reasonsOf(number): the hints for the line that begins with that number.
void markPlausibility(QListWidget* list, const std::function<QStringList(int number)>& reasonsOf);
