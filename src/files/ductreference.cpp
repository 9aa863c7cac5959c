/*
 * Reads the duct reference text line by line into a DuctReference, starting from the header's
 * defaults but with the list of sides emptied, so that the file's sides replace it. Blank lines
 * and lines beginning with ' are skipped, and every other line names its kind in its first item.
 * parseDuctReference works on text already in memory. loadDuctReference works on the file in the
 * program folder and falls back to the defaults when the file is absent or any line fails.
 */
#include "ductreference.h"

#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void badLine(int line, const QString& why) {
    throw FileFailure{QStringLiteral("Zeile %1: %2").arg(line).arg(why)};
}

// NaN fails !(v > 0), infinity fails isfinite, and zero or a negative value fails v > 0; an
// accepted value is returned widened to double.
double positive(float v, int line) {
    if (!std::isfinite(v) || !(v > 0))
        badLine(line, QStringLiteral("Werte müssen größer als 0 sein"));
    return v;
}

DuctReference parse(RecordReader& in) {
    DuctReference read;
    // The default list of fifteen standard sides is cleared so that only the file's sides count,
    // and a file without any "Seite" line is refused at the end.
    read.sides.clear();
    while (!in.atEnd()) {
        const QString text = in.line();
        const int number = in.lineNumber();
        if (text.trimmed().isEmpty() || text.trimmed().startsWith(u'\'')) continue;
        Record r(text, number);
        const QString kind = r.t();
        if (kind == u"Hauptkanal" || kind == u"Abzweig") {
            // Items are taken in order: R max, then v max, then the source text. A later line of
            // the same kind overwrites an earlier one.
            const double Rmax = positive(r.f(), number);
            const double vmax = positive(r.f(), number);
            const QString source = r.t();
            if (kind == u"Hauptkanal") {
                read.RmaxMain = Rmax;
                read.vmaxMain = vmax;
                read.sourceMain = source;
            } else {
                read.RmaxBranch = Rmax;
                read.vmaxBranch = vmax;
                read.sourceBranch = source;
            }
        } else if (kind == u"Seite") {
            read.sides << positive(r.f(), number);
        } else {
            // Only the first 40 characters of an unknown kind go into the message.
            badLine(number, QStringLiteral("unbekannte Zeile „%1“ (Hauptkanal, Abzweig oder Seite)")
                                .arg(kind.left(40)));
        }
    }
    if (read.sides.isEmpty()) throw FileFailure{QStringLiteral("keine Seite angegeben")};
    // Sorting first lets unique drop every repeated side, e.g. 200, 100, 200 becomes 100, 200,
    // which keeps the list ascending.
    std::sort(read.sides.begin(), read.sides.end());
    read.sides.erase(std::unique(read.sides.begin(), read.sides.end()), read.sides.end());
    return read;
}

} // namespace

DuctReference parseDuctReference(const QString& content) {
    RecordReader in(content);
    return parse(in);
}

DuctReference loadDuctReference(Session& s) {
    const QString path = s.programFile(kDuctReferenceFile);
    if (!QFileInfo::exists(path)) return {};
    try {
        RecordReader in = RecordReader::fromFile(path);
        return parse(in);
    } catch (const FileFailure& f) {
        LogError(s, QStringLiteral("Kanal/Load-"),
                 QStringLiteral("Fehler beim Oeffnen von ") + path + QStringLiteral(": ") +
                     f.description);
    }
    return {};
}
