#include "valvefile.h"

#include "errorlog.h"
#include "model/session.h"
#include "recordio.h"

bool WriteValveFile(Session& s, const QString& path) {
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

bool OpenValveIntoSlot(Session& s, const QString& path, int n) {
    if (n < 1 || n > kValveSlots) return false;
    ValveBuffer& b = s.valveBuffer;
    try {
        RecordReader in = RecordReader::fromFile(path);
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
        }
        in.skipLines(1);
        for (int r = 0; r < kPresetRows; ++r) {
            if (in.atEnd()) {
                b.Mkv[r] = 0;
                b.Ein[r].clear();
                continue;
            }
            Record rec = in.record();
            b.Mkv[r] = rec.f();
            b.Ein[r] = rec.t();
        }
    } catch (const FileFailure& e) {
        LogError(s, QStringLiteral("Select/FOpenV-"),
                 QStringLiteral("Fehler beim Öffnen von ") + path + QStringLiteral(": ") +
                     e.description);
        return false;
    }
    s.Changed = true;
    s.project.slot(0, 0).Ok = false;
    ValveSlot& vs = s.project.valve[n];
    vs.Vfab = b.Fab;
    vs.Vrho0 = b.KvRho0;
    vs.Vdp0 = b.KvDp0;
    vs.Vkvs = b.Kvs;
    vs.Vtyp = b.StgrV;
    for (int r = 0; r < kPresetRows; ++r) {
        vs.preset[r].VeKv = b.Mkv[r];
        vs.preset[r].VeTxt = b.Ein[r];
    }
    return true;
}
