// The project file's reader and writer as they were before the records were described
// once, kept here only to show that the description-driven ones give the same, byte for byte.

#include "projectfilebefore.h"

#include "files/projectfile.h"
#include "files/recordio.h"
#include "model/session.h"

#include <cmath>

namespace before {

namespace {

using Z = RecordWriter::Zeros;

// Heading pair written above each valve's preset rows; readBody skips this line without reading
// it.
const QString kPresetHeading1 = QStringLiteral("bis kv[m3/h] bzw. m'[kg/h]");
const QString kPresetHeading2 = QStringLiteral("Voreinstellung");

// The layout of one file version.
struct Layout {
    // Rows of the fluid table the file holds; valveSlots and presetRows give the valve blocks
    // stored and the preset rows in each.
    int fluidRows;
    int valveSlots;
    int presetRows;
    bool valveRefLine; // line 2 of a valve block holds Vrho0, Vdp0
    // Whether the results block holds a record of VAnz values.
    bool vanzLine;
    // Whether each section holds the second of its three zeta records.
    bool zetaRow1;
};

// Picks the layout from the version number of the file's first line. 51 and above get 121 fluid
// rows. 41 to 50 get 51 rows with six valve slots. 40 and below get one valve slot of 16 preset
// rows, with no reference line, no VAnz record and no second zeta record.
Layout layoutFor(int v) {
    if (v > 50) return {121, 6, 20, true, true, true};
    if (v > 40) return {51, 6, 20, true, true, true};
    return {51, 1, 16, false, false, false};
}

// Reads a section in the order writeSection writes it; each record holds eight values, and the
// skips pass its zero padding. The caller reads the slot number before the section.
void readSection(RecordReader& in, Section& x, const Layout& lay) {
    x.Tsbez = in.line();
    x.Tsbem = in.line();
    x.Pte = in.line();
    x.Flow = in.line();
    x.Ve = in.line();
    x.Ok = in.record().b();
    {
        Record r = in.record();
        x.Mpin = r.f();
        x.Vpin = r.f();
        x.Mp = r.f();
        x.Vp = r.f();
        x.Par = r.i();
        r.skip(3);
    }
    {
        Record r = in.record();
        x.RK = r.i();
        x.Lang = r.f();
        x.Ks = r.f();
        x.Dia = r.f();
        x.A1 = r.f();
        x.A2 = r.f();
        x.Aka = r.f();
        x.Uka = r.f();
    }
    {
        Record r = in.record();
        x.Dh = r.f();
        x.Aa = r.f();
        x.Vv = r.f();
        x.Pd = r.f();
        x.Re = r.f();
        x.Lamda = r.f();
        x.Rr = r.f();
        r.skip(1);
    }
    {
        Record r = in.record();
        x.Dpl = r.f();
        r.skip(7);
    }
    for (int k = 0; k < kZetaRows; ++k) {
        // Without that record, zeta[1] keeps whatever it held before reading.
        if (k == 1 && !lay.zetaRow1) continue;
        Record r = in.record();
        ZetaItem& z = x.zeta[k];
        z.Zetxt = r.t();
        z.Zeta = r.f();
        z.Anz = r.i();
        // The third zeta record also carries the section's total zeta.
        if (k == 2) {
            x.Zetot = r.f();
            r.skip(4);
        } else {
            r.skip(5);
        }
    }
    {
        Record r = in.record();
        x.Dpz = r.f();
        r.skip(7);
    }
    {
        Record r = in.record();
        x.Sto = r.i();
        x.Kvin = r.f();
        x.Kvb = r.f();
        x.Zetav = r.f();
        x.VEnr = r.i();
        r.skip(3);
    }
    {
        Record r = in.record();
        x.Dpk = r.f();
        r.skip(7);
    }
    {
        Record r = in.record();
        x.Dpin = r.f();
        r.skip(7);
    }
    {
        Record r = in.record();
        x.Dp = r.f();
        x.Vol = r.f();
        r.skip(6);
    }
}

// Writes slot j's number, five text lines, thirteen records of eight values and a closing empty
// line, which readBody skips after each section.
void writeSection(RecordWriter& out, int j, const Section& x) {
    out.rec(j);
    out.line(x.Tsbez);
    out.line(x.Tsbem);
    out.line(x.Pte);
    out.line(x.Flow);
    out.line(x.Ve);
    out.rec(x.Ok);
    out.rec(x.Mpin, x.Vpin, x.Mp, x.Vp, x.Par, Z{3});
    out.rec(x.RK, x.Lang, x.Ks, x.Dia, x.A1, x.A2, x.Aka, x.Uka);
    out.rec(x.Dh, x.Aa, x.Vv, x.Pd, x.Re, x.Lamda, x.Rr, Z{1});
    out.rec(x.Dpl, Z{7});
    out.rec(x.zeta[0].Zetxt, x.zeta[0].Zeta, x.zeta[0].Anz, Z{5});
    out.rec(x.zeta[1].Zetxt, x.zeta[1].Zeta, x.zeta[1].Anz, Z{5});
    out.rec(x.zeta[2].Zetxt, x.zeta[2].Zeta, x.zeta[2].Anz, x.Zetot, Z{4});
    out.rec(x.Dpz, Z{7});
    out.rec(x.Sto, x.Kvin, x.Kvb, x.Zetav, x.VEnr, Z{3});
    out.rec(x.Dpk, Z{7});
    out.rec(x.Dpin, Z{7});
    out.rec(x.Dp, x.Vol, Z{6});
    out.line();
}

// How many sections of a strang are stored. The calculation counts the sections before it
// names a nameless one, so until the next calculation a strang can hold a named section
// beyond its count; stored with the count alone, that section would be lost on reading.
int storedSections(const Strang& st) {
    // Example: Nts 1 with slot 3 named gives 3, while Nts -3 with no named slot above it gives 0.
    const int n = std::clamp<int>(st.Nts, 0, kSections);
    for (int j = kSections; j > n; --j)
        if (!st.sec[j].Tsbez.isEmpty()) return j;
    return n;
}

// The whole file, in the current version.
void writeProject(RecordWriter& out, const Session& s) {
    const Project& p = s.project;
    {
        // The tables and the valves take some 20 kB, a section rarely more than 400 bytes.
        size_t sections = 0;
        // Each strang in use adds its stored sections plus slot 0, so strangs of 3, 3 and 0
        // sections reserve 32768 + 512 × 9 = 37376 bytes; only the buffer's capacity depends on
        // this.
        for (int i = 1; i <= kStrangs; ++i)
            if (p.strang[i].inUse()) sections += size_t(storedSections(p.strang[i])) + 1;
        out.reserve(32768 + 512 * sections);
    }
    // An empty title falls back to kProgramTitle.
    out.line(s.Ptitel.isEmpty() ? kProgramTitle : s.Ptitel);
    out.line();
    out.line();
    out.line(QStringLiteral("FLUID"));
    out.line();
    for (const FluidRow& row : s.tables.fluid) out.rec(row.FluidName, row.FluidRho, row.FluidEta);
    out.line();
    out.line(QStringLiteral("RAUIGKEIT"));
    out.line();
    for (const RoughRow& row : s.tables.rough) out.rec(row.RauName, row.RauK);
    out.line();
    out.line(QStringLiteral("STELLORGANE"));
    // Every valve slot is written, used or not: a name line, Vrho0 and Vdp0, Vkvs and Vtyp, the
    // heading, then the preset rows.
    for (int n = 1; n <= kValveSlots; ++n) {
        const ValveSlot& vs = p.valve[n];
        out.line(vs.Vfab);
        out.rec(vs.Vrho0, vs.Vdp0);
        out.rec(vs.Vkvs, vs.Vtyp);
        out.rec(kPresetHeading1, kPresetHeading2);
        for (const PresetRow& row : vs.preset) out.rec(row.VeKv, row.VeTxt);
    }
    out.line();
    out.line(QStringLiteral("OBJEKT/GRUNDLAGEN"));
    for (const QString& t : p.Obj) out.line(t);
    out.line(p.TimTxt);
    out.rec(p.Fluidnr, p.Rhof, p.Etaf, Z{5});
    out.rec(p.Kvnr, p.Rho0, p.Dp0, Z{5});
    out.rec(p.Ksnr, p.KsVor, Z{6});
    out.rec(p.Tim, Z{7});
    out.line();
    out.line(QStringLiteral("RESULTATE"));
    // Slot 0 of strang 0 holds the project-wide Ok, volume and length.
    const Section& total = p.slot(0, 0);
    out.rec(total.Ok);
    out.rec(total.Vol, total.Lang, Z{6});
    out.rec(p.VAnz[1], p.VAnz[2], p.VAnz[3], p.VAnz[4], p.VAnz[5], p.VAnz[6], Z{2});
    out.line();
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse()) continue;
        // The strang number comes first, so the reader can place each strang, and strangs not in
        // use are left out.
        out.rec(i);
        out.line(st.Rbez);
        const int nts = storedSections(st);
        // The count written is the stored one rather than Nts, so it matches the slots that
        // follow.
        out.rec(st.Stref, qint16(nts), st.RefVon, st.RefBis, st.DpRef, Z{3});
        out.rec(Z{8});
        out.line();
        // Slot 0 holds the strang totals and is stored too, so nts + 1 slots follow.
        for (int j = 0; j <= nts; ++j) writeSection(out, j, st.sec[j]);
        out.line();
    }
}

// ReadProject catches this throw, so one bad value ends the whole read.
[[noreturn]] void bad(const QString& what) {
    throw FileFailure{what};
}

void readBody(Session& s, RecordReader& in) {
    Project& p = s.project;
    // The first line is kept as Vline and gives the version; the four lines after it are two empty
    // lines, the FLUID heading and one more empty line.
    s.Vline = in.line();
    const int v = FileVersion(s.Vline);
    const Layout lay = layoutFor(v);
    in.skipLines(4);
    for (int r = 0; r < lay.fluidRows; ++r) {
        // The rows are passed line by line, so the table in memory stays while the position still
        // moves past them.
        if (s.KeepFluid) {
            in.skipLines(1);
            continue;
        }
        Record rec = in.record();
        FluidRow& row = s.tables.fluid[r];
        row.FluidName = rec.t();
        row.FluidRho = rec.f();
        row.FluidEta = rec.f();
    }
    in.skipLines(3);
    for (RoughRow& row : s.tables.rough) {
        Record rec = in.record();
        row.RauName = rec.t();
        row.RauK = rec.f();
    }
    in.skipLines(2);
    for (int n = 1; n <= lay.valveSlots; ++n) {
        ValveSlot& vs = p.valve[n];
        vs.Vfab = in.line();
        if (lay.valveRefLine) {
            Record rec = in.record();
            vs.Vrho0 = rec.f();
            vs.Vdp0 = rec.f();
        } else {
            in.skipLines(1);
            vs.Vrho0 = 1000;
            vs.Vdp0 = 100000;
        }
        {
            Record rec = in.record();
            vs.Vkvs = rec.f();
            vs.Vtyp = rec.i();
        }
        in.skipLines(1);
        for (int r = 0; r < lay.presetRows; ++r) {
            Record rec = in.record();
            vs.preset[r].VeKv = rec.f();
            vs.preset[r].VeTxt = rec.t();
        }
    }
    in.skipLines(2);
    for (QString& t : p.Obj) t = in.line();
    p.TimTxt = in.line();
    {
        Record r = in.record();
        p.Fluidnr = r.i();
        p.Rhof = r.f();
        p.Etaf = r.f();
        r.skip(5);
    }
    {
        Record r = in.record();
        p.Kvnr = r.i();
        p.Rho0 = r.f();
        p.Dp0 = r.f();
        r.skip(5);
    }
    {
        Record r = in.record();
        p.Ksnr = r.i();
        p.KsVor = r.f();
        r.skip(6);
    }
    {
        Record r = in.record();
        p.Tim = r.i();
        r.skip(7);
    }
    in.skipLines(2);
    Section& total = p.slot(0, 0);
    total.Ok = in.record().b();
    {
        Record r = in.record();
        total.Vol = r.f();
        total.Lang = r.f();
        r.skip(6);
    }
    // Without the record, VAnz keeps its values.
    if (lay.vanzLine) {
        Record r = in.record();
        for (int n = 1; n <= kValveSlots; ++n) p.VAnz[n] = r.i();
        r.skip(2);
    }
    in.skipLines(1);

    int i = 1;
    // i is read from the file each round, so reading strang kStrangs ends the loop, as does the
    // end of input.
    while (i <= kStrangs && !in.atEnd()) {
        i = in.record().i();
        if (i < 1 || i > kStrangs) bad(QStringLiteral("Strangnummer %1 außerhalb 1..120").arg(i));
        Strang& st = p.strang[i];
        st.Rbez = in.line();
        // The count is taken only once it is known to fit the tables, also when the record
        // breaks off after it: a count out of range would send every later calculation
        // through thousands of sections.
        qint16 nts = 0;
        {
            Record r = in.record();
            st.Stref = r.i();
            nts = r.i();
            st.RefVon = r.i();
            st.RefBis = r.i();
            st.DpRef = r.f();
            r.skip(3);
        }
        if (nts < 0 || nts > kSections)
            bad(QStringLiteral("Anzahl Teilstrecken %1 außerhalb 0..50 in Strang %2")
                    .arg(nts)
                    .arg(i));
        st.Nts = nts;
        in.record().skip(8);
        in.skipLines(1);
        int j = 0;
        // Runs until a slot numbered Nts or higher has been read; with Nts 3, slots 0 to 3 are
        // read and j becomes 4.
        while (j <= st.Nts) {
            j = in.record().i();
            if (j < 0 || j > kSections)
                bad(QStringLiteral("Teilstrecke %1 außerhalb 0..50 in Strang %2").arg(j).arg(i));
            readSection(in, st.sec[j], lay);
            in.skipLines(1);
            ++j;
        }
        in.skipLines(1);
        ++i;
    }
    // Files below version 49 load as not calculated, whatever Ok they stored.
    if (v < 49) total.Ok = false;
}

} // namespace

// On failure the description goes to failure and the project loses its calculated flag; what was
// read before the failure stays in the session.
bool ReadProject(Session& s, const QString& path, QString& failure) {
    try {
        RecordReader in = RecordReader::fromFile(path);
        readBody(s, in);
    } catch (const FileFailure& e) {
        failure = e.description;
        s.project.slot(0, 0).Ok = false;
        return false;
    }
    return true;
}

QByteArray ProjectFileBytes(const Session& s) {
    RecordWriter out;
    // The whole file is built in memory before its bytes are returned.
    writeProject(out, s);
    return out.bytes();
}

} // namespace before
