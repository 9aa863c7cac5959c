/*
 * Splits a "description|pattern" filter string into the two parts a file request carries.
 */
#include "dialogs.h"

FileRequest FileRequest::make(const QString& title, const QString& proposed,
                              const QString& filter) {
    const qsizetype bar = filter.indexOf(u'|');
    // Without a bar, left(-1) and the fallback both give the whole filter.
    return {title, proposed, filter.left(bar), bar < 0 ? filter : filter.mid(bar + 1)};
}
