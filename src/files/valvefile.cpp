#include "valvefile.h"

#include "cp1252.h"
#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"

bool writeValveFile(Session& s, const QString& path) {
    const ValveBuffer& b = s.valveBuffer;
    RecordWriter out;
    out.line(b.Fab);
    out.rec(b.KvRho0, b.KvDp0);
    out.rec(b.Kvs, b.StgrV);
    out.rec(QStringLiteral("bis kv[m3/h] bzw. m'[kg/h]"), QStringLiteral("Voreinstellung"));
    for (int r = 0; r < kPresetRows; ++r) out.rec(b.Mkv[r], b.Ein[r]);
    try {
        out.save(path);
    } catch (const FileFailure& e) {
        LogError(s, QStringLiteral("Kventil/Save-"),
                 QStringLiteral("Fehler beim Speichern : ") + e.description);
        return false;
    }
    return true;
}

namespace {

// The valve file at `path`, read completely. Throws FileFailure for anything the editor
// could not show as the file means it: missing lines, a value that is no number, an
// unknown table kind, more rows than a slot holds, text in another encoding.
ValveBuffer readValveFile(const QString& path) {
    const QByteArray bytes = readWholeFile(path);
    if (const QString problem = cp1252Problem(bytes); !problem.isEmpty())
        throw FileFailure{problem};
    RecordReader in(decodeCp1252(bytes));
    ValveBuffer b;
    b.Fab = in.line();
    {
        Record r = in.record();
        b.KvRho0 = r.f();
        b.KvDp0 = r.f();
    }
    {
        Record r = in.record();
        b.Kvs = r.f();
        b.StgrV = r.i();
        if (b.StgrV != 0 && b.StgrV != 1)
            throw FileFailure{QStringLiteral("unbekannte Tabellenart %1 (Zeile 3)").arg(b.StgrV)};
    }
    in.skipLines(1); // the heading
    // Rows after the end of the file are empty.
    for (int r = 0; r < kPresetRows && !in.restIsBlank(); ++r) {
        Record rec = in.record();
        b.Mkv[r] = rec.f();
        b.Ein[r] = rec.t();
    }
    if (!in.restIsBlank())
        throw FileFailure{QStringLiteral("mehr als %1 Tabellenzeilen (Zeile %2)")
                              .arg(kPresetRows)
                              .arg(in.lineNumber() + 1)};
    return b;
}

} // namespace

bool openValveIntoSlot(Session& s, const QString& path, int n) {
    if (n < 1 || n > kValveSlots) return false;
    try {
        s.valveBuffer = readValveFile(path);
    } catch (const FileFailure& e) {
        LogError(s, QStringLiteral("Select/FOpenV-"),
                 QStringLiteral("Fehler beim Öffnen von ") + path + QStringLiteral(": ") +
                     e.description);
        return false;
    }
    const ValveBuffer& b = s.valveBuffer;
    s.Changed = true;
    s.project.slot(0, 0).Ok = false;
    s.project.valve[n] = slotOf(b);
    return true;
}
