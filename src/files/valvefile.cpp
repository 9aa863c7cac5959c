#include "valvefile.h"

#include "cp1252.h"
#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"
#include "settingslines.h"

namespace {

void writeValve(RecordWriter& out, const ValveBuffer& b) {
    out.line(b.Fab);
    out.rec(b.KvRho0, b.KvDp0);
    out.rec(b.Kvs, b.StgrV);
    out.rec(QStringLiteral("bis kv[m3/h] bzw. m'[kg/h]"), QStringLiteral("Voreinstellung"));
    for (int r = 0; r < kPresetRows; ++r) out.rec(b.Mkv[r], b.Ein[r]);
}

// Two characters that Windows-1252 writes as the bytes of one UTF-8 character ("Â½").
QString utf8LookingPair(const QString& text) {
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        const QByteArray two = encodeCp1252(text.mid(k, 2));
        const auto lead = static_cast<unsigned char>(two[0]);
        const auto next = static_cast<unsigned char>(two[1]);
        if (lead >= 0xC2 && lead <= 0xF4 && (next & 0xC0) == 0x80) return text.mid(k, 2);
    }
    return {};
}

} // namespace

QString valveTextProblem(const ValveBuffer& b) {
    QStringList texts{b.Fab};
    for (const QString& t : b.Ein) texts << t;
    for (const QString& t : texts)
        for (const QChar c : t)
            if (!isCp1252(c))
                return QStringLiteral("das Zeichen „%1“ kann eine Ventildatei nicht speichern")
                    .arg(c);
    RecordWriter out;
    writeValve(out, b);
    if (cp1252Problem(out.bytes()).isEmpty()) return {};
    QString pair;
    for (const QString& t : texts)
        if (pair.isEmpty()) pair = utf8LookingPair(t);
    return QStringLiteral("„%1“ stünde in der Ventildatei wie ein Zeichen in UTF-8, und die Datei "
                          "ließe sich nicht mehr öffnen; bitte anders schreiben")
        .arg(pair);
}

bool writeValveFile(Session& s, const QString& path) {
    RecordWriter out;
    writeValve(out, s.valveBuffer);
    try {
        // Never a file its own reader refuses.
        if (const QString why = cp1252Problem(out.bytes()); !why.isEmpty())
            throw FileFailure{why};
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
    RecordReader in = settingsReader(path);
    ValveBuffer b;
    b.Fab = in.line();
    {
        Record r = settingsRecord(in, 2);
        b.KvRho0 = r.f();
        b.KvDp0 = r.f();
    }
    {
        Record r = settingsRecord(in, 2);
        b.Kvs = r.f();
        b.StgrV = r.i();
        if (b.StgrV != 0 && b.StgrV != 1)
            throw FileFailure{QStringLiteral("unbekannte Tabellenart %1 (Zeile 3)").arg(b.StgrV)};
    }
    in.skipLines(1); // the heading
    // Rows after the end of the file are empty.
    for (int r = 0; r < kPresetRows && !in.restIsBlank(); ++r) {
        Record rec = settingsRecord(in, 2);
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
