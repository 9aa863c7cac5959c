/*
 * Writes and reads the project file as one fixed sequence of headed blocks: the fluid table, the
 * roughness table, the valve slots with their preset tables, the object texts with the basics, the
 * results, then each strang in use with its sections. writeProject and readBody walk the same
 * order, and the reader skips headings and empty lines by count and takes table sizes from the
 * file's version, so a change to one must be mirrored in the other. Reading, saving and copying
 * all go through these two. ReadProject and SaveProject also update the session's path, name,
 * stamp, changed flag and history.
 */
#include "projectfile.h"

#include "errorlog.h"
#include "model/session.h"
#include "projectguard.h"
#include "recordio.h"
#include "recordlayout.h"

#include <cmath>

namespace {

const QString kPresetHeading1 = QStringLiteral("bis kv[m3/h] bzw. m'[kg/h]");
const QString kPresetHeading2 = QStringLiteral("Voreinstellung");

[[noreturn]] void bad(const QString& what) {
    throw FileFailure{what};
}

// A strang's section count: the one written, and the one read. That one is taken only once
// its record is whole and it fits the tables: a count out of range would send every later
// calculation through thousands of sections.
struct StrangCount {
    // The count as written; on reading it stays 0, and the count read is checked only in
    // recordDone.
    qint16 count = 0;
    // The strang's number, used only in the message of a count out of range.
    int strang = 0;

    // Nts is set only here, after the range check, so a strang never holds a count outside
    // 0..kSections.
    void recordDone(Strang& st) const {
        if (count < 0 || count > kSections)
            bad(QStringLiteral("Anzahl Teilstrecken %1 außerhalb 0..50 in Strang %2")
                    .arg(count)
                    .arg(strang));
        st.Nts = count;
    }
};

// How many sections of a strang are stored. The calculation counts the sections before it
// names a nameless one, so until the next calculation a strang can hold a named section
// beyond its count; stored with the count alone, that section would be lost on reading.
int storedSections(const Strang& st) {
    // Example: Nts 3, with sec[7] named and every section above 7 nameless. The loop stops at 7,
    // sections 0..7 are written, and 7 is written as the count, so reading sets Nts to 7.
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
        // Only strangs in use count, each with its stored sections plus section 0.
        for (int i = 1; i <= kStrangs; ++i)
            if (p.strang[i].inUse()) sections += size_t(storedSections(p.strang[i])) + 1;
        // An estimate only, e.g. two strangs with 5 stored sections each make 12 sections: 32768 +
        // 6144 bytes.
        out.reserve(32768 + 512 * sections);
    }
    // readBody takes the file version from the end of this line, and the program title stands in
    // when the session has none.
    out.line(s.Ptitel.isEmpty() ? kProgramTitle : s.Ptitel);
    out.line();
    out.line();
    out.line(QStringLiteral("FLUID"));
    out.line();
    for (const FluidRow& row : s.tables.fluid) recordlayout::write(out, row, records::kFluidRow);
    out.line();
    out.line(QStringLiteral("RAUIGKEIT"));
    out.line();
    for (const RoughRow& row : s.tables.rough) recordlayout::write(out, row, records::kRoughRow);
    out.line();
    out.line(QStringLiteral("STELLORGANE"));
    // Slots are numbered from 1. Each slot record is followed by the two-item heading, which
    // readBody skips as one line, and then its preset rows.
    for (int n = 1; n <= kValveSlots; ++n) {
        const ValveSlot& vs = p.valve[n];
        recordlayout::write(out, vs, records::kValveSlot);
        out.rec(kPresetHeading1, kPresetHeading2);
        for (const PresetRow& row : vs.preset) recordlayout::write(out, row, records::kPresetRow);
    }
    out.line();
    out.line(QStringLiteral("OBJEKT/GRUNDLAGEN"));
    // One line per object text; readBody reads exactly as many lines back.
    for (const QString& t : p.Obj) out.line(t);
    recordlayout::write(out, p, records::kBasics);
    out.line();
    out.line(QStringLiteral("RESULTATE"));
    recordlayout::write(out, p, records::kResults);
    out.line();
    for (int i = 1; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        if (!st.inUse()) continue;
        // The strang's number comes first, so strangs not in use leave gaps that readBody follows.
        out.rec(i);
        const int nts = storedSections(st);
        recordlayout::write(out, st, records::kStrang, StrangCount{qint16(nts)});
        out.line();
        // Section 0 is always written, so every strang stored has at least one section record.
        for (int j = 0; j <= nts; ++j) {
            out.rec(j);
            recordlayout::write(out, st.sec[j], records::kSection);
            out.line();
        }
        out.line();
    }
}

void readBody(Session& s, RecordReader& in) {
    Project& p = s.project;
    s.Vline = in.line();
    // The version decides how many fluid rows, valve slots and preset rows the file holds.
    const int v = fileVersion(s.Vline);
    const records::TableSizes sizes = records::tableSizesOf(v);
    in.skipLines(4);
    for (int r = 0; r < sizes.fluidRows; ++r) {
        // With KeepFluid the session's fluid table stays as it is, and each of the file's rows is
        // passed over as one line.
        if (s.KeepFluid)
            in.skipLines(1);
        else
            recordlayout::read(in, s.tables.fluid[r], records::kFluidRow, v);
    }
    in.skipLines(3);
    for (RoughRow& row : s.tables.rough) recordlayout::read(in, row, records::kRoughRow, v);
    in.skipLines(2);
    for (int n = 1; n <= sizes.valveSlots; ++n) {
        ValveSlot& vs = p.valve[n];
        recordlayout::read(in, vs, records::kValveSlot, v);
        in.skipLines(1); // the table's heading
        for (int r = 0; r < sizes.presetRows; ++r)
            recordlayout::read(in, vs.preset[r], records::kPresetRow, v);
    }
    in.skipLines(2);
    for (QString& t : p.Obj) t = in.line();
    recordlayout::read(in, p, records::kBasics, v);
    in.skipLines(2);
    recordlayout::read(in, p, records::kResults, v);
    in.skipLines(1);

    int i = 1;
    // After strang kStrangs has been read, i passes kStrangs and the loop ends even if text
    // follows.
    while (i <= kStrangs && !in.atEnd()) {
        i = in.record().i();
        // Checked before p.strang is indexed.
        if (i < 1 || i > kStrangs) bad(QStringLiteral("Strangnummer %1 außerhalb 1..120").arg(i));
        Strang& st = p.strang[i];
        recordlayout::read(in, st, records::kStrang, v, StrangCount{0, i});
        in.skipLines(1);
        int j = 0;
        // Section numbers come from the file: with Nts 3 and records 0, 2, 3, three sections are
        // read and sec[1] keeps what it held.
        while (j <= st.Nts) {
            j = in.record().i();
            if (j < 0 || j > kSections)
                bad(QStringLiteral("Teilstrecke %1 außerhalb 0..50 in Strang %2").arg(j).arg(i));
            recordlayout::read(in, st.sec[j], records::kSection, v);
            in.skipLines(1);
            ++j;
        }
        in.skipLines(1);
        ++i;
    }
    // Projects from files before version 49 count as not calculated.
    if (v < 49) p.slot(0, 0).Ok = false;
}

} // namespace

QString ProjectName(const QString& path) {
    // One past the last separator, e.g. "C:\Haus.kx": a = 3 and the dot gives b = 8, so mid(3, 4)
    // is "Haus".
    const qsizetype a =
        std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':')}) +
        1; // 1-based, 0 when none
    const qsizetype b = path.lastIndexOf(u'.') + 1;
    // Empty when there is no dot after the name or nothing between the separator and the dot, e.g.
    // "Haus" or "a\.kx".
    if (a + 1 < b) return path.mid(a, b - a - 1);
    return {};
}

int fileVersion(const QString& titleLine) {
    // Only the last three characters count. Their value is made positive, capped at 32767 and cut
    // to a whole number.
    const double v = std::fabs(leadingNumber(titleLine.right(3)));
    return v > 32767 ? 32767 : static_cast<int>(v);
}

bool ReadProject(Session& s, const QString& path) {
    try {
        RecordReader in = RecordReader::fromFile(path);
        readBody(s, in);
    } catch (const FileFailure& e) {
        // What was read stays, but a half-read project is not a calculated one.
        s.project.slot(0, 0).Ok = false;
        s.history.reset();
        LogError(s, QStringLiteral("Select/FOpenKalvex-"),
                 QStringLiteral("Fehler beim Öffnen von ") + path + QStringLiteral(": ") +
                     e.description);
        return false;
    }
    s.SavePath = path;
    s.fileStamp = stampOf(path);
    s.Obco = ProjectName(s.SavePath);
    s.Changed = false;
    s.history.reset();
    return true;
}

QByteArray projectFileBytes(const Session& s) {
    RecordWriter out;
    writeProject(out, s);
    return out.bytes();
}

SaveResult SaveProject(Session& s) {
    s.Obco = ProjectName(s.SavePath);
    // Obco is set even when the name is refused. The path needs a non-empty name and a ".kx"
    // ending in any case.
    if (s.Obco.isEmpty() || !s.SavePath.endsWith(QStringLiteral(".kx"), Qt::CaseInsensitive))
        return SaveResult::BadName;
    Project& p = s.project;
    const QDateTime now = s.clock();
    // Object text 35 takes the date before the bytes are built, so the file holds it, and it stays
    // set even if saving fails.
    p.Obj[35] = now.toString(QStringLiteral("dd.MM.yyyy"));

    RecordWriter out;
    writeProject(out, s);
    try {
        out.save(s.SavePath);
    } catch (const FileFailure& e) {
        LogError(s, QStringLiteral("Select/FSave-"),
                 QStringLiteral("Fehler beim Speichern von ") + s.SavePath + QStringLiteral(": ") +
                     e.description);
        return SaveResult::Failed;
    }
    // The stamp is taken from the bytes just written, together with the path.
    s.fileStamp = stampOf(s.SavePath, out.bytes());
    s.Changed = false;
    s.history.markSaved();
    return SaveResult::Saved;
}

// Neither the session's path, name, stamp nor changed flag is touched, and a failure reaches the
// caller as a FileFailure instead of the log.
void saveProjectCopy(const Session& s, const QString& path) {
    RecordWriter out;
    writeProject(out, s);
    out.save(path);
}

QString startupProjectPath(const QString& argument) {
    QString t = argument;
    // Linux hands the path over without quotes; strip a pair only when both are there.
    if (t.size() > 2 && t.startsWith(u'"') && t.endsWith(u'"')) t = t.mid(1, t.size() - 2);
    // After the quotes come off, two characters or fewer are no path, and only a ".KX" ending in
    // any case is accepted.
    if (t.size() <= 2) return {};
    return t.endsWith(QStringLiteral(".KX"), Qt::CaseInsensitive) ? t : QString();
}

QString openedFileText(const QString& path, const QString& name) {
    return QStringLiteral("Datei  ") + path + QStringLiteral("  geöffnet      ") + name;
}

QString savedFileText(const QString& path, const QTime& time) {
    return QStringLiteral("Datei  ") + path + QStringLiteral("  gespeichert  ") +
           time.toString(QStringLiteral("hh:mm"));
}
