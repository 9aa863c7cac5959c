/*
 * Colours and tooltips only the rows whose leading number has hints from reasonsOf. Rows without a
 * positive number skip the call.
 */
#include "plausibilitymarks.h"

#include "ui/editinglevel.h"

#include <QColor>
#include <QListWidget>

void markPlausibility(QListWidget* list, const std::function<QStringList(int number)>& reasonsOf) {
    for (int row = 0; row < list->count(); ++row) {
        const int number = lineNumber(list, row);
        const QStringList reasons = number > 0 ? reasonsOf(number) : QStringList();
        if (reasons.isEmpty()) continue;
        QListWidgetItem* item = list->item(row);
        // Rows without hints keep whatever background and tooltip they already had.
        item->setBackground(QColor(255, 192, 128));
        item->setToolTip(QStringLiteral("Hinweis: ") + reasons.join(QStringLiteral("\nHinweis: ")));
    }
}
