/*
 * Walks the fixed layout of a floor-heating file, skipping what the program does not use, to take
 * its object texts and two fluid values. It then sets the fixed basics of a water circuit and
 * names the project after the file. The version on the first line decides how many pairs one block
 * holds.
 */
#include "fbhfile.h"

#include "errorlog.h"
#include "model/session.h"
#include "projectfile.h"
#include "recordio.h"

bool readFbhFile(Session& s, const QString& path) {
    Project& p = s.project;
    try {
        RecordReader in = RecordReader::fromFile(path);
        const int v = fileVersion(in.line());
        in.skipLines(7);
        // Room records: a number, then twelve items; a number above 800 closes the block.
        while (true) {
            Record r = in.record();
            if (r.i() > 800) break;
            r.skip(12);
        }
        in.skipLines(4);
        in.record().skip(2);
        in.skipLines(1);
        // Versions below 44 hold sixteen pairs in this block, and later ones twenty.
        const int pairs = v < 44 ? 16 : 20;
        for (int k = 0; k < pairs; ++k) in.record().skip(2);
        in.skipLines(2);
        for (QString& t : p.Obj) t = in.line();
        in.record().skip(8);
        in.record().skip(8);
        Record fluid = in.record();
        // The fluid record holds nine items: the first goes to Rhof, the third to Etaf, and the
        // rest are skipped.
        p.Rhof = fluid.f();
        fluid.skip(1);
        p.Etaf = fluid.f();
        fluid.skip(5);
    } catch (const FileFailure& e) {
        s.history.reset(); // what was read stays
        LogError(s, QStringLiteral("Select/FOpenF-"),
                 QStringLiteral("Fehler beim Öffnen von ") + path + QStringLiteral(": ") +
                     e.description);
        return false;
    }
    p.Kvnr = 1;
    p.Rho0 = 1000;
    p.Dp0 = 100000;
    p.KsVor = 0.05f;
    p.Tim = 1;
    p.TimTxt = QStringLiteral("h");
    // Like a project read from a file of an older version, the project counts as not calculated.
    p.slot(0, 0).Ok = false;
    s.SavePath = path;
    s.Obco = ProjectName(s.SavePath);
    s.Changed = false;
    s.history.reset();
    return true;
}
