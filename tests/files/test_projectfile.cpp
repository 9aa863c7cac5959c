/*
 * Tests saving and reading the project file. It covers byte-exact round trips of a small and a
 * largest project, sections stored beyond a strang's count, the layouts of older file versions,
 * and damaged files that must fail with one log line. It also covers ClearProject leaving a new
 * project, refused names, failed writes, keeping the fluid table, and the path helpers ProjectName
 * and startupProjectPath. fillProject builds the small project, saveAs and open wrap SaveProject
 * and ReadProject on a TestSession, ModelDifferences lists differing fields, and fillFields sets
 * every field a record description names.
 */
#include "calc/recalc.h"
#include "files/projectfile.h"
#include "largestproject.h"
#include "model/records.h"
#include "projectdiff.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QTest>
#include <cstring>

namespace {

// A small project touching every kind of field: strangs 1, 2 and 7, a valve slot, header
// texts with characters of the code page, the reserved header lines.
void fillProject(Session& s) {
    // The title becomes the file's first line, as the byte check in roundTripIsByteExact expects.
    s.Ptitel = QStringLiteral("Kalvex-53");
    s.tables.fluid[0] = {QStringLiteral("Werte eingeben"), 0, 0};
    s.tables.fluid[1] = {QStringLiteral("Wasser 70 °C"), 977.765f, 4.0355e-04f};
    // Row 120 is the last of the 121 fluid rows the current layout stores.
    s.tables.fluid[120] = {QStringLiteral("letzte Zeile"), 1.2f, 1.8e-05f};
    s.tables.rough[1] = {QStringLiteral("Stahlrohr"), 0.045f};
    Project& p = s.project;
    ValveSlot& v = p.valve[2];
    v.Vfab = QStringLiteral("Strangregulierventil DN 20 „Typ R“");
    v.Vrho0 = 1000;
    v.Vdp0 = 100000;
    v.Vkvs = 5.7f;
    v.Vtyp = 0;
    // Only preset rows 0 and 7 are set; the others stay as a new project holds them.
    v.preset[0] = {0.511f, QStringLiteral("0.5")};
    v.preset[7] = {5.7f, QStringLiteral("4 (kvs)")};
    p.Obj[0] = QStringLiteral("Wohnhaus Müller, Heizung");
    p.Obj[16] = QStringLiteral("reserviert vom Architekten");
    p.Obj[22] = QStringLiteral("€ reserviert");
    p.TimTxt = QStringLiteral("h");
    p.Fluidnr = 1;
    p.Rhof = 977.765f;
    p.Etaf = 4.0355e-04f;
    p.Kvnr = 1;
    p.Rho0 = 1000;
    p.Dp0 = 100000;
    p.Ksnr = 1;
    p.KsVor = 0.045f;
    p.Tim = 1;
    p.slot(0, 0).Ok = true;
    p.slot(0, 0).Vol = 0.1234567f;
    p.slot(0, 0).Lang = 152.5f;
    p.VAnz[2] = 4;
    for (int i : {1, 2, 7}) {
        Strang& st = p.strang[i];
        st.Rbez = QStringLiteral("Strang %1").arg(i);
        st.Stref = i == 1 ? 0 : 1;
        // Strang 7 has only slot 0, while strangs 1 and 2 have three sections each.
        st.Nts = static_cast<qint16>(i == 7 ? 0 : 3);
        st.RefVon = 1;
        st.RefBis = 2;
        st.DpRef = 1234.567f;
        st.sec[0].Pte = QStringLiteral("A");
        st.sec[0].Dp = 4321.5f;
        for (int j = 1; j <= st.Nts; ++j) {
            Section& x = st.sec[j];
            x.Tsbez = QStringLiteral("TS %1.%2").arg(i).arg(j);
            x.Tsbem = QStringLiteral("Ø 28 mm");
            x.Pte = QStringLiteral("P%1").arg(j);
            x.Flow = QStringLiteral("Turbulent");
            x.Ve = QStringLiteral("2.5");
            x.Ok = true;
            x.Mpin = 850.5f;
            x.Mp = 850.5f / 3600;
            x.Vp = x.Mp / 977.765f;
            x.Par = 2;
            x.RK = 1;
            x.Lang = 12.3f;
            x.Ks = 0.045f;
            x.Dia = 0.0273f;
            x.A1 = 0.3f;
            x.A2 = 0.2f;
            x.Dh = 0.24f;
            x.Re = 123456.7f;
            x.Lamda = 0.0187654f;
            x.Rr = 98.7654f;
            x.Dpl = 1214.8f;
            x.zeta[0] = {QStringLiteral("Bogen 90°"), 0.5f, 3};
            x.zeta[1] = {QStringLiteral("T-Stück Abzweig"), 1.5f, 1};
            x.zeta[2] = {QStringLiteral("Heizkörper"), 3.0f, 1};
            x.Zetot = 6.0f;
            // A tiny value, which has to come back unchanged after writing and reading.
            x.Dpz = 1e-05f;
            x.Sto = 3;
            x.Kvin = 2.5f;
            x.Kvb = 2.5f / 3600;
            x.Zetav = 1234.5f;
            x.VEnr = 2;
            x.Dpk = -12.5f;
            x.Dpin = 5000;
            x.Dp = 9876.543f;
            x.Vol = 0.0072f;
        }
    }
    // SavePath is left empty so each test sets its own through saveAs.
    s.SavePath = QString();
}

// Returns the saved path only on SaveResult::Saved and an empty string otherwise, so callers test
// isEmpty.
QString saveAs(TestSession& ts, const QString& name) {
    ts.s.SavePath = ts.path(name);
    const SaveResult r = SaveProject(ts.s);
    return r == SaveResult::Saved ? ts.s.SavePath : QString();
}

bool open(TestSession& ts, const QString& path) {
    return ReadProject(ts.s, path);
}

// Every field the project file holds that differs between a and b.
using ModelDifferences = ProjectDifferences;

// Every field a record description names, set to a value a new project never holds.
template <class Layout, class R> void fillFields(const Layout& layout, R& r) {
    records::eachField(layout, [&](const auto& f) {
        using T = std::decay_t<decltype(f.of(r))>;
        if constexpr (std::is_same_v<T, QString>)
            f.of(r) = QStringLiteral("alt");
        else if constexpr (std::is_same_v<T, bool>)
            f.of(r) = true;
        else
            f.of(r) = T(7);
    });
}

} // namespace

class TestProjectFile : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Saves, reads into a second session and saves again, then checks the read model and the first
    // file's bytes.
    void roundTripIsByteExact() {
        TestSession a;
        fillProject(a.s);
        // Set here so the test can see the save clear it.
        a.s.Changed = true;
        const QString first = saveAs(a, QStringLiteral("Anlage.kx"));
        QVERIFY(!first.isEmpty());
        // The project name is the file name without its extension.
        QCOMPARE(a.s.Obco, QStringLiteral("Anlage"));
        QCOMPARE(a.s.Changed, false);
        QCOMPARE(a.s.project.Obj[35], QStringLiteral("05.03.2024"));

        TestSession b;
        // The reading session gets the same title, so the second file's first line matches the
        // first.
        b.s.Ptitel = QStringLiteral("Kalvex-53");
        QVERIFY(open(b, first));
        QCOMPARE(b.s.SavePath, first);
        QCOMPARE(b.s.Obco, QStringLiteral("Anlage"));
        const QString second = saveAs(b, QStringLiteral("Zweite.kx"));
        // Reading and saving again must reproduce every byte.
        QCOMPARE(readBytes(second), readBytes(first));

        const Project& p = b.s.project;
        for (int i = 1; i <= kStrangs; ++i)
            QCOMPARE(p.strang[i].inUse(), i == 1 || i == 2 || i == 7);
        QCOMPARE(p.strang[2].sec[3].zeta[1].Zetxt, QStringLiteral("T-Stück Abzweig"));
        QCOMPARE(p.strang[2].sec[3].Dpz, 1e-05f);
        QCOMPARE(p.Obj[22], QStringLiteral("€ reserviert"));
        QCOMPARE(p.valve[2].Vfab, QStringLiteral("Strangregulierventil DN 20 „Typ R“"));
        QCOMPARE(p.VAnz[2], qint16(4));
        QCOMPARE(b.s.tables.fluid[120].FluidEta, 1.8e-05f);

        const QByteArray bytes = readBytes(first);
        // Lines end in CR LF, texts stand in double quotes, and numbers are separated by commas.
        QVERIFY(bytes.startsWith("Kalvex-53\r\n\r\n\r\nFLUID\r\n\r\n\"Werte eingeben\",0,0\r\n"));
        // The text of fluid row 1 is stored one byte per character, as \xB0, not as UTF-8, and
        // 4.0355e-04 is written as 0.00040355 without an exponent.
        QVERIFY(bytes.contains("\r\n\"Wasser 70 \xB0"
                               "C\",977.765,0.00040355\r\n"));
        QVERIFY(!bytes.contains("\n\n")); // no bare line ends
        // Strang 7's header reads: reference 1, count 0, RefVon 1, RefBis 2, DpRef 1234.567 and
        // three zeros. After it come the reserved all-zero record, an empty line and slot 0's
        // number.
        QVERIFY(bytes.contains(
            "\r\n7\r\nStrang 7\r\n1,0,1,2,1234.567,0,0,0\r\n0,0,0,0,0,0,0,0\r\n\r\n0\r\n"));
        // Strang 7 has no sections: its block is the strang slot alone (5 + 20 + 1 lines).
        const QByteArray tail = bytes.mid(bytes.indexOf("\r\n7\r\nStrang 7\r\n") + 2);
        // Strang 7 is the last strang in use, so the tail runs to the end of the file.
        QCOMPARE(tail.count("\r\n"), 26);
    }

    // The largest project the model holds, calculated, with texts of the whole code page and
    // values of every form (negative, tiny, huge, -0): read back it is the same model, and
    // saved again the same bytes.
    void largestProjectRoundTrip() {
        TestSession a;
        largest::buildLargest(a.s);
        // recalcNetwork fills the results, so calculated values take part in the round trip.
        calc::recalcNetwork(a.s);
        Project& p = a.s.project;
        // Every seventh strang; 1 + i % kSections keeps the slot within 1..kSections, so strang 8
        // gets slot 9.
        for (int i = 1; i <= kStrangs; i += 7) {
            Section& x = p.strang[i].sec[1 + i % kSections];
            x.Tsbem = QStringLiteral("Ø 28 × 1,5 mm – „Bogen“ € ‰ ÄÖÜ äöü ß");
            x.zeta[1] = {QStringLiteral("T-Stück, \"alt\""), 1.25f, 2};
            x.Dpin = -1.5e-7f;
            // Values at the edges of float: the largest finite one, a negative zero and the
            // smallest positive one.
            x.Uka = 3.4028235e38f;
            x.A1 = -0.0f;
            x.Aka = 1e-45f;
        }
        const QString first = saveAs(a, QStringLiteral("Gross.kx"));
        QVERIFY(!first.isEmpty());
        // Makes sure the project saved really is large.
        QVERIFY(QFileInfo(first).size() > 1'500'000);
        // A double quote inside a text is stored as an apostrophe.
        for (int i = 1; i <= kStrangs; i += 7)
            p.strang[i].sec[1 + i % kSections].zeta[1].Zetxt = QStringLiteral("T-Stück, 'alt'");

        TestSession b;
        QVERIFY(open(b, first));
        ModelDifferences d;
        d.session(a.s, b.s);
        // On failure, the first 20 differences are printed.
        QVERIFY2(d.lines.isEmpty(), qPrintable(d.lines.mid(0, 20).join(u'\n')));

        const QString second = saveAs(b, QStringLiteral("Gross2.kx"));
        QVERIFY(readBytes(second) == readBytes(first));
    }

    // Sections beyond the stored count: a nameless section the calculation named after
    // counting (strang 5, count 0), one named later in a strang with a count (strang 8), and
    // a count outside the tables. Each saves to a file that reads back whole.
    void sectionsBeyondTheCount() {
        TestSession a;
        fillProject(a.s);
        Project& p = a.s.project;
        // Strang 5 keeps count 0 while slot 1 is named, as after a calculation named it.
        p.strang[5].sec[1].Tsbez = QStringLiteral("1");
        p.strang[5].sec[1].Lang = 12.5f;
        p.strang[8].Rbez = QStringLiteral("Strang 8");
        p.strang[8].Nts = 1;
        p.strang[8].sec[1].Tsbez = QStringLiteral("TS 8.1");
        p.strang[8].sec[3].Tsbez = QStringLiteral("TS 8.3");
        p.strang[8].sec[3].Lang = 4;
        // A count below zero, outside the tables.
        p.strang[7].Nts = -3;
        const QString first = saveAs(a, QStringLiteral("Anlage.kx"));
        QVERIFY(!first.isEmpty());

        TestSession b;
        QVERIFY(open(b, first));
        const Project& q = b.s.project;
        // The named slot beyond the count is stored, so the count read back becomes 1; strang 8
        // likewise becomes 3.
        QCOMPARE(q.strang[5].Nts, qint16(1));
        QCOMPARE(q.strang[5].sec[1].Lang, 12.5f);
        QCOMPARE(q.strang[8].Nts, qint16(3));
        QCOMPARE(q.strang[8].sec[3].Tsbez, QStringLiteral("TS 8.3"));
        QCOMPARE(q.strang[8].sec[3].Lang, 4.0f);
        // The count -3 is stored as 0.
        QCOMPARE(q.strang[7].Nts, qint16(0));
        QCOMPARE(readBytes(saveAs(b, QStringLiteral("Zweite.kx"))), readBytes(first));
    }

    void olderVersions_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("presetRows");
        QTest::addColumn<bool>("zetaRow1");
        QTest::addColumn<int>("fluidRows");
        QTest::addColumn<bool>("okKept"); // the project counts as calculated, as stored
        // Each version at an edge of the format: 41 the first with six valve slots, 50 the
        // last with 51 fluid rows and the first of these with its results kept, 51 the first
        // with 121 fluid rows. The files hold the same project apart from these parts.
        QTest::newRow("version 51") << "v51.kx" << 20 << true << 121 << true;
        QTest::newRow("version 50") << "v50.kx" << 20 << true << 51 << true;
        QTest::newRow("version 45") << "v45.kx" << 20 << true << 51 << false;
        QTest::newRow("version 41") << "v41.kx" << 20 << true << 51 << false;
        QTest::newRow("version 40") << "v40.kx" << 16 << false << 51 << false;
    }
    void olderVersions() {
        QFETCH(QString, file);
        QFETCH(int, presetRows);
        QFETCH(bool, zetaRow1);
        QFETCH(int, fluidRows);
        QFETCH(bool, okKept);
        TestSession ts;
        // Rows 60 and 120 are marked so the test can tell the rows a file holds from those it
        // leaves alone.
        ts.s.tables.fluid[60].FluidName = QStringLiteral("bleibt");
        ts.s.tables.fluid[120].FluidName = QStringLiteral("bleibt");
        QVERIFY(open(ts, QStringLiteral(KALVEX_TEST_DATA "/files/data/") + file));
        const Project& p = ts.s.project;
        // The files name each fluid row "Zeile" followed by its index.
        QCOMPARE(ts.s.tables.fluid[50].FluidName, QStringLiteral("Zeile 50"));
        // Rows beyond the file's keep what they held.
        for (int r : {60, 120})
            QCOMPARE(ts.s.tables.fluid[r].FluidName,
                     r < fluidRows ? QStringLiteral("Zeile %1").arg(r) : QStringLiteral("bleibt"));
        if (fluidRows == 121) QCOMPARE(ts.s.tables.fluid[120].FluidRho, 1120.f);
        QCOMPARE(p.slot(0, 0).Ok, okKept);
        QCOMPARE(p.slot(0, 0).Vol, 0.05f);
        QCOMPARE(p.slot(0, 0).Lang, 42.f);
        QCOMPARE(p.valve[1].Vfab, QStringLiteral("Ventil A"));
        QCOMPARE(p.valve[1].preset[presetRows - 1].VeTxt, QStringLiteral("letzte"));
        // Only the version 40 file has 16 preset rows. Its valve gets the reference defaults,
        // valve slot 2 stays empty because one slot is stored, and VAnz stays 0 without its
        // record.
        if (presetRows == 16) {
            QCOMPARE(p.valve[1].Vrho0, 1000.0f);
            QCOMPARE(p.valve[1].Vdp0, 100000.0f);
            QCOMPARE(p.valve[2].Vfab, QString());
            QCOMPARE(p.VAnz[1], qint16(0));
        } else {
            QCOMPARE(p.valve[1].Vrho0, 998.0f);
            QCOMPARE(p.valve[6].Vfab, QStringLiteral("Ventil F"));
            QCOMPARE(p.VAnz[1], qint16(3));
        }
        const Section& x = p.strang[4].sec[2];
        QCOMPARE(x.Tsbez, QStringLiteral("Vorlauf"));
        QCOMPARE(x.zeta[0].Zetxt, QStringLiteral("Bogen"));
        // Version 40 has no second zeta record, so the text stays as a new session holds it.
        QCOMPARE(x.zeta[1].Zetxt, zetaRow1 ? QStringLiteral("Abzweig") : QString());
        QCOMPARE(x.zeta[2].Zetxt, QStringLiteral("Kessel"));
        QCOMPARE(x.Zetot, 5.5f);
        QCOMPARE(x.Dp, 777.0f);
        // The project name is the file name up to its extension, e.g. v51 from v51.kx.
        QCOMPARE(ts.s.Obco, file.left(3));
        QVERIFY(ts.logLines().isEmpty());
    }

    // Damaged files: one tagged log line, what was read stays, no file name taken over.
    void damagedFiles_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("description"); // as the log line gives it, line included
        QTest::newRow("missing file") << "missing"
                                      << "Datei oder Verzeichnis nicht gefunden";
        QTest::newRow("truncated in a section") << "truncate"
                                                << "Lesen über das Dateiende hinaus (Zeile 461)";
        QTest::newRow("text where a number belongs") << "type"
                                                     << "Text statt Zahl (Zeile 434)";
        QTest::newRow("strang 121") << "strang121"
                                    << "Strangnummer 121 außerhalb 1..120";
        QTest::newRow("51 sections") << "nts51"
                                     << "Anzahl Teilstrecken 51 außerhalb 0..50 in Strang 2";
        QTest::newRow("slot 51") << "slot51"
                                 << "Teilstrecke 51 außerhalb 0..50 in Strang 2";
        QTest::newRow("short record") << "short"
                                      << "zu wenige Werte im Datensatz, Wert erwartet (Zeile 434)";
        QTest::newRow("count out of range, record cut off after it")
            << "ntsShort"
            << "zu wenige Werte im Datensatz, ganze Zahl erwartet (Zeile 434)";
    }
    void damagedFiles() {
        QFETCH(QString, what);
        QFETCH(QString, description);
        TestSession a;
        fillProject(a.s);
        const QString good = saveAs(a, QStringLiteral("gut.kx"));
        QByteArray bytes = readBytes(good);
        // Offset of strang 2's number line; each damage below is placed after it so strang 1 stays
        // whole.
        const qsizetype strang2 = bytes.indexOf("\r\n2\r\nStrang 2\r\n") + 2;
        if (what == u"truncate")
            bytes.truncate(bytes.indexOf("Turbulent", strang2));
        else if (what == u"type")
            bytes.replace(bytes.indexOf("1,3,1,2,", strang2), 1, "\"x\"");
        else if (what == u"strang121")
            bytes.replace(strang2, 1, "121");
        else if (what == u"nts51")
            bytes.replace(bytes.indexOf("1,3,1,2,", strang2), 8, "1,51,1,2,");
        else if (what == u"slot51")
            bytes.replace(bytes.indexOf("\r\n2\r\nTS 2.2", strang2) + 2, 1, "51");
        else if (what == u"ntsShort")
            bytes.replace(bytes.indexOf("1,3,1,2,1234.567,0,0,0", strang2), 22, "1,28010");
        else if (what == u"short")
            bytes.replace(bytes.indexOf(",1234.567,0,0,0", strang2), 15, ",1234.567");
        const QString bad = a.path(QStringLiteral("kaputt.kx"));
        // For "missing" no file is written, so opening finds nothing.
        if (what != u"missing") writeBytes(bad, bytes);

        // A fresh session opens the damaged file, so anything it holds afterwards came from that
        // file.
        TestSession ts;
        ts.s.Ptitel = QStringLiteral("Kalvex-53");
        QVERIFY(!open(ts, bad));
        const QStringList log = ts.logLines();
        QCOMPARE(log.size(), 1);
        // The line starts with the tag, the path, the description and two spaces.
        QVERIFY2(log[0].startsWith(QStringLiteral("Select/FOpenKalvex-Fehler beim Öffnen von ") +
                                   bad + QStringLiteral(": ") + description + QStringLiteral("  ")),
                 qPrintable(log[0]));
        // A failed read takes over neither the path nor the project name.
        QCOMPARE(ts.s.SavePath, QString());
        QCOMPARE(ts.s.Obco, QString());
        const Project& p = ts.s.project;
        if (what != u"missing") {
            // The header texts and strang 1 come before the damage in strang 2 and stay read.
            QCOMPARE(p.Obj[0], QStringLiteral("Wohnhaus Müller, Heizung"));
            QCOMPARE(p.strang[1].sec[3].Dp, 9876.543f); // read before the damage
        }
        QVERIFY(!p.slot(0, 0).Ok); // stored as calculated, but half read it is not
        // No strang is left with a count outside 0..50.
        for (int i = 1; i <= kStrangs; ++i) QVERIFY(p.strang[i].Nts >= 0 && p.strang[i].Nts <= 50);
    }

    // "Neu" leaves the project as a new one, field by field, every strang and slot: nothing of
    // the old project shows in the next. Only the point-balance flags, the tables, the
    // settings and the program state outlive it.
    void newProjectIsFresh() {
        // Every described field of the valves, preset rows, basics, results, strangs and sections
        // gets a value a new project does not hold, alongside session state of each kind.
        TestSession a;
        Session& s = a.s;
        Project& p = s.project;
        for (int n = 1; n <= kValveSlots; ++n) {
            fillFields(records::kValveSlot, p.valve[n]);
            for (PresetRow& row : p.valve[n].preset) fillFields(records::kPresetRow, row);
        }
        for (QString& t : p.Obj) t = QStringLiteral("alt");
        fillFields(records::kBasics, p);
        fillFields(records::kResults, p);
        p.VAnz.fill(5);
        for (int i = 1; i <= kStrangs; ++i) {
            fillFields(records::kStrang, p.strang[i]);
            p.strang[i].Nts = kSections;
            for (Section& x : p.strang[i].sec) {
                fillFields(records::kSection, x);
                // Mix is named by no record description; it is set apart to show that ClearProject
                // keeps it.
                x.Mix = -1;
            }
        }
        // The valve buffer is filled from valve 3, which now holds 7 or "alt" in every described
        // field.
        s.valveBuffer = bufferOf(p.valve[3]);
        s.copyMark = {4, 5};
        s.SavePath = a.path(QStringLiteral("Alt.kx"));
        s.fileStamp.path = s.SavePath;
        s.fileStamp.size = 1234;
        s.Obco = QStringLiteral("Alt");
        s.lblDatei = QStringLiteral("Datei  Alt.kx  gespeichert  10:00");
        s.Changed = true;
        s.tables.fluid[3].FluidName = QStringLiteral("Sole");
        s.settings.PathKalvex = QStringLiteral("/projekte");
        s.Sb = 7;
        s.HlpFile = QStringLiteral("3_Druckverlust.hlp");
        s.Pick = QStringLiteral("Bogen");
        s.Zoom = 1.5f;
        s.KeepFluid = true;

        ClearProject(s);

        TestSession fresh;
        ModelDifferences d;
        // Lists every described field that differs from a new session's project.
        d.project(p, fresh.s.project);
        // The project slot's other fields and the valve buffer are no file's records.
        d.strang(QStringLiteral("strang 0 "), p.strang[0], fresh.s.project.strang[0]);
        const ValveBuffer& vb = s.valveBuffer;
        // The buffer must be empty after ClearProject.
        d.check(QStringLiteral("buffer Fab"), vb.Fab, QString());
        for (float v : {vb.Kvs, vb.KvRho0, vb.KvDp0}) d.check(QStringLiteral("buffer kv"), v, 0.f);
        d.check(QStringLiteral("buffer StgrV"), vb.StgrV, qint16(0));
        for (int r = 0; r < kPresetRows; ++r) {
            d.check(QStringLiteral("buffer Mkv[%1]").arg(r), vb.Mkv[r], 0.f);
            d.check(QStringLiteral("buffer Ein[%1]").arg(r), vb.Ein[r], QString());
        }
        QVERIFY2(d.lines.isEmpty(), qPrintable(d.lines.mid(0, 20).join(u'\n')));
        // The flag kept its value through ClearProject.
        QCOMPARE(p.strang[120].sec[50].Mix, qint16(-1));
        // Beyond the described fields: with the flags as new, the bytes are a new project's.
        for (Strang& st : p.strang)
            for (Section& x : st.sec) x.Mix = 0;
        // Comparing the raw bytes catches any field that no description names and that
        // ClearProject left set.
        QVERIFY(std::memcmp(static_cast<const void*>(&p),
                            static_cast<const void*>(&fresh.s.project), sizeof(Project)) == 0);

        // Copy mark, file path, file stamp, project name, status label and the changed flag return
        // to empty.
        QCOMPARE(s.copyMark.strang, qint16(0));
        QCOMPARE(s.copyMark.section, qint16(0));
        QCOMPARE(s.SavePath, QString());
        QCOMPARE(s.fileStamp.path, QString());
        QCOMPARE(s.Obco, QString());
        QCOMPARE(s.lblDatei, QString());
        QCOMPARE(s.Changed, false);
        // Tables, settings and program state stay as they were.
        QCOMPARE(s.tables.fluid[3].FluidName, QStringLiteral("Sole"));
        QCOMPARE(s.settings.PathKalvex, QStringLiteral("/projekte"));
        QCOMPARE(s.Sb, qint16(7));
        QCOMPARE(s.HlpFile, QStringLiteral("3_Druckverlust.hlp"));
        QCOMPARE(s.Pick, QStringLiteral("Bogen"));
        QCOMPARE(s.Zoom, 1.5f);
        QCOMPARE(s.KeepFluid, true);
    }

    // Names SaveProject refuses: another extension, a name that is only the extension, a
    // floor-heating file.
    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("floor-heating file") << "Import.df";
        QTest::newRow("no name") << ".kx";
        QTest::newRow("other extension") << "Anlage.txt";
    }
    void refusedNames() {
        QFETCH(QString, name);
        TestSession ts;
        fillProject(ts.s);
        ts.s.Changed = true;
        ts.s.SavePath = ts.path(name);
        // A refused name writes nothing and leaves the project marked as changed.
        QCOMPARE(SaveProject(ts.s), SaveResult::BadName);
        QVERIFY(!QFile::exists(ts.s.SavePath));
        QCOMPARE(ts.s.Changed, true);
    }

    void writeFailureIsLogged() {
        TestSession ts;
        fillProject(ts.s);
        ts.s.Changed = true;
        // A path into a folder the test does not create, so writing cannot succeed.
        ts.s.SavePath = ts.path(QStringLiteral("fehlt/Anlage.kx"));
        QCOMPARE(SaveProject(ts.s), SaveResult::Failed);
        QCOMPARE(ts.s.Changed, true);
        const QStringList log = ts.logLines();
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0].startsWith(QStringLiteral("Select/FSave-Fehler beim Speichern von ") +
                                  ts.s.SavePath + QStringLiteral(": ")));
        // The log line also carries the title and the project name, followed by the session's time
        // stamp.
        QVERIFY(log[0].contains(QStringLiteral("  Kalvex-53 Anlage 5.3.24 09:07")));
    }

    void keepFluid() {
        TestSession a;
        fillProject(a.s);
        const QString file = saveAs(a, QStringLiteral("Fluid.kx"));
        TestSession ts;
        // KeepFluid keeps the fluid table in memory while the file is read.
        ts.s.KeepFluid = true;
        ts.s.tables.fluid[1].FluidName = QStringLiteral("eigene Tabelle");
        QVERIFY(open(ts, file));
        QCOMPARE(ts.s.tables.fluid[1].FluidName, QStringLiteral("eigene Tabelle"));
        // Row 120 keeps its empty name instead of the file's text.
        QCOMPARE(ts.s.tables.fluid[120].FluidName, QString());
        // The project's own fluid choice and density are still read, as is the roughness table.
        QCOMPARE(ts.s.project.Fluidnr, qint16(1));
        QCOMPARE(ts.s.project.Rhof, 977.765f);
        QCOMPARE(ts.s.tables.rough[1].RauName, QStringLiteral("Stahlrohr"));
    }

    // The name is the last path part without its extension, for both separators; a path whose only
    // point lies in a folder gives no name.
    void projectName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("windows path") << "C:\\Projekte\\Anlage.kx"
                                      << "Anlage";
        QTest::newRow("two points") << "C:\\Projekte\\Anlage.v2.kx"
                                    << "Anlage.v2";
        QTest::newRow("point in folder") << "C:\\Pro.jekte\\Anlage"
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("linux path") << "/home/ing/Anlage.kx"
                                    << "Anlage";
        QTest::newRow("point in linux folder") << "/home/a.b/Anlage"
                                               << "";
    }
    void projectName() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(ProjectName(path), name);
    }

    // The argument is accepted only with the extension kx in any letter case, and quotes are
    // stripped only when both ends have one.
    void startupPath_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::newRow("quoted") << "\"/p/Anlage.KX\""
                                << "/p/Anlage.KX";
        QTest::newRow("plain") << "/p/Anlage.kx"
                               << "/p/Anlage.kx";
        QTest::newRow("mixed case") << "/p/Anlage.Kx"
                                    << "/p/Anlage.Kx";
        QTest::newRow("one quote kept whole") << "\"/p/Anlage.kx"
                                              << "\"/p/Anlage.kx";
        // The bare text kx, with no point before it, gives no path.
        QTest::newRow("two characters") << "kx"
                                        << "";
        QTest::newRow("other file") << "/p/Anlage.df"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void startupPath() {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        QCOMPARE(startupProjectPath(argument), path);
    }
};

QTEST_GUILESS_MAIN(TestProjectFile)
#include "test_projectfile.moc"
