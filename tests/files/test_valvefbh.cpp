/*
 * Tests the valve-table files and the floor-heating import against a fresh TestSession each time,
 * which gives a session `s`, paths in a scratch folder and the lines written to the log. Valve
 * files are written from `s.valveBuffer` and opened into one of the project's valve slots. A good
 * file must fill the whole slot and mark the project changed. A damaged file must leave the slot,
 * the editor buffer and the Changed flag as they were, and log exactly one line naming the cause.
 * Floor-heating files are built line by line by `fbhFile` or taken from the shipped examples, and
 * must set the project's object lines and fluid data.
 */
#include "files/fbhfile.h"
#include "files/valvefile.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Eight rows whose kv values rise to the Kvs of 2.52, each labelled with half-turn steps. The
// round trip compares against a second call of this function, so the values must stay fixed.
ValveBuffer sampleValve() {
    ValveBuffer b;
    b.Fab = QStringLiteral("Strangregulierventil DN 15 – Voreinstellung in Umdrehungen");
    b.Kvs = 2.52f;
    b.KvRho0 = 1000;
    b.KvDp0 = 100000;
    b.StgrV = 0;
    const float kv[] = {0.127f, 0.212f, 0.314f, 0.571f, 0.877f, 1.38f, 1.98f, 2.52f};
    for (int r = 0; r < 8; ++r) {
        b.Mkv[r] = kv[r];
        // r = 0 gives "0.5" and r = 7 gives "4".
        b.Ein[r] = QString::number(0.5 * (r + 1));
    }
    return b;
}

// A floor-heating file of the given version with `rooms` room records.
QString fbhFile(int version, int rooms, int pairs) {
    // Layout: a version line, seven header lines, room records (number plus twelve values) ended
    // by "999", four lines, "1,2" and "frei", `pairs` quoted pairs, two blank lines, 36 object
    // lines, two numeric lines and the fluid record.
    QStringList l;
    l << QStringLiteral("Fbh-Daten Version %1").arg(version);
    for (int k = 0; k < 7; ++k) l << QStringLiteral("Kopf %1").arg(k);
    for (int r = 1; r <= rooms; ++r) {
        QString rec = QString::number(r);
        for (int k = 0; k < 12; ++k) rec += QStringLiteral(",%1").arg(k);
        l << rec;
    }
    l << QStringLiteral("999");
    for (int k = 0; k < 4; ++k) l << QStringLiteral("Zwischenzeile");
    l << QStringLiteral("1,2") << QStringLiteral("frei");
    for (int k = 0; k < pairs; ++k) l << QStringLiteral("\"Paar\",%1").arg(k);
    l << QString() << QString();
    for (int k = 0; k < 36; ++k) l << QStringLiteral("Objektzeile %1").arg(k);
    l << QStringLiteral("1,2,3,4,5,6,7,8") << QStringLiteral("1,2,3,4,5,6,7,8");
    // The import test expects the first value, 992.2, as Rhof and the third, 6.527E-04, as Etaf.
    // The line after it must not affect the result.
    l << QStringLiteral("992.2,\"x\",6.527E-04,0,0,0,0,0")
      << QStringLiteral("Rest wird nicht gelesen");
    // CRLF line ends, including after the last line.
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

class TestValveFbh : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void valveFileRoundTrip() {
        TestSession ts;
        ts.s.valveBuffer = sampleValve();
        const QString file = ts.path(QStringLiteral("V-DN15.txt"));
        QVERIFY(writeValveFile(ts.s, file));
        const QByteArray bytes = readBytes(file);
        QCOMPARE(bytes.count("\r\n"), 24);
        // The table's header line and first row: the kv is written with a decimal point and the
        // label is quoted.
        QVERIFY(bytes.contains(
            "\r\n\"bis kv[m3/h] bzw. m'[kg/h]\",\"Voreinstellung\"\r\n0.127,\"0.5\"\r\n"));

        // The buffer is emptied, so every value checked below must have come from the file.
        ts.s.valveBuffer = ValveBuffer{};
        QVERIFY(openValveIntoSlot(ts.s, file, 3));
        const ValveSlot& v = ts.s.project.valve[3];
        const ValveBuffer want = sampleValve();
        QCOMPARE(v.Vfab, want.Fab);
        QCOMPARE(v.Vkvs, want.Kvs);
        QCOMPARE(v.Vdp0, want.KvDp0);
        for (int r = 0; r < kPresetRows; ++r) {
            QCOMPARE(v.preset[r].VeKv, want.Mkv[r]);
            QCOMPARE(v.preset[r].VeTxt, want.Ein[r]);
        }
        // A successful open sets Changed and clears slot (0,0)'s Ok flag. The damaged-file cases
        // expect both untouched.
        QCOMPARE(ts.s.Changed, true);
        QCOMPARE(ts.s.project.slot(0, 0).Ok, false);
    }

    // Each row gives the number of table rows in the file, what follows the last row, and the line
    // ending used throughout.
    void shortTableLeavesRowsEmpty_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("tail"); // after the last row
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("10 rows") << 10 << ""
                                 << "\r\n";
        QTest::newRow("10 rows, blank lines after") << 10 << "\r\n  \r\n"
                                                    << "\r\n";
        QTest::newRow("20 rows, blank line after") << 20 << "\r\n"
                                                   << "\r\n";
        QTest::newRow("10 rows, bare LF") << 10 << ""
                                          << "\n";
        QTest::newRow("no rows") << 0 << ""
                                 << "\r\n";
    }
    void shortTableLeavesRowsEmpty() {
        QFETCH(int, rows);
        QFETCH(QString, tail);
        QFETCH(QString, lineEnd);
        TestSession ts;
        QStringList lines{QStringLiteral("Ventil kurz – Größe 1"), QStringLiteral("1000,100000"),
                          QStringLiteral("3,0"), QStringLiteral("Kopf")};
        // Row r is written as kv r + 1 with label E(r + 1), e.g. r = 0 gives `1,"E1"`.
        for (int r = 0; r < rows; ++r) lines << QStringLiteral("%1,\"E%1\"").arg(r + 1);
        writeText(ts.path(QStringLiteral("V-kurz.txt")), lines.join(lineEnd) + lineEnd + tail);
        // Filled with 99 and "alt" so that rows the file lacks must be actively reset, not merely
        // left alone.
        for (int r = 0; r < kPresetRows; ++r)
            ts.s.project.valve[1].preset[r] = {99, QStringLiteral("alt")};
        QVERIFY(openValveIntoSlot(ts.s, ts.path(QStringLiteral("V-kurz.txt")), 1));
        const ValveSlot& v = ts.s.project.valve[1];
        QCOMPARE(v.Vfab, QStringLiteral("Ventil kurz – Größe 1"));
        for (int r = 0; r < kPresetRows; ++r) {
            // With rows = 10, rows 0 to 9 hold 1 to 10 and the rest hold 0 and an empty label.
            QCOMPARE(v.preset[r].VeKv, r < rows ? float(r + 1) : 0.0f);
            QCOMPARE(v.preset[r].VeTxt, r < rows ? QStringLiteral("E%1").arg(r + 1) : QString());
        }
        // Blank trailing lines, bare LF and an empty table are all accepted without any log entry.
        QVERIFY(ts.logLines().isEmpty());
    }

    // A name in Windows-1252 whose bytes happen to form UTF-8 of a character that code page
    // lacks ("Þ©" is U+07A9) is read, and what is written of it reads again.
    void nameLikeUtf8() {
        TestSession ts;
        const QString file = ts.path(QStringLiteral("V-name.txt"));
        writeBytes(file, "\xDE\xA9 Ventil\r\n1000,100000\r\n3,0\r\nKopf\r\n1,\"a\"\r\n");
        QVERIFY(openValveIntoSlot(ts.s, file, 2));
        QCOMPARE(ts.s.project.valve[2].Vfab, QStringLiteral("Þ© Ventil"));
        const QString again = ts.path(QStringLiteral("V-again.txt"));
        // Writing again right after the open must reproduce the name, so the read name has to
        // reach what writeValveFile writes.
        QVERIFY(writeValveFile(ts.s, again));
        QVERIFY(openValveIntoSlot(ts.s, again, 3));
        QCOMPARE(ts.s.project.valve[3].Vfab, QStringLiteral("Þ© Ventil"));
    }

    void damagedValveFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why"); // how the log line's description begins
        const QByteArray head = "V\r\n1000,100000\r\n3,0\r\nKopf\r\n";
        QByteArray rows21 = head;
        for (int r = 1; r <= 21; ++r) rows21 += QByteArray::number(r) + ",\"a\"\r\n";
        // An empty content means the file is never written (see damagedValveFiles).
        QTest::newRow("missing") << QByteArray() << "Datei oder Verzeichnis nicht gefunden";
        QTest::newRow("three lines")
            << QByteArray("V\r\n1000,100000\r\n3,0\r\n") << "Lesen über das Dateiende";
        QTest::newRow("dp0 missing")
            << QByteArray("V\r\n1000\r\n3,0\r\nKopf\r\n") << "1 statt 2 Werte (Zeile 2)";
        QTest::newRow("kvs in quotes")
            << QByteArray("V\r\n1000,100000\r\n\"drei\",0\r\nKopf\r\n") << "Text statt Zahl";
        QTest::newRow("kvs not a number")
            << QByteArray("V\r\n1000,100000\r\n2.5x,0\r\nKopf\r\n") << "ungültige Zahl";
        QTest::newRow("unknown table kind")
            << QByteArray("V\r\n1000,100000\r\n3,2\r\nKopf\r\n") << "unbekannte Tabellenart 2";
        QTest::newRow("table value not a number") << head + "1,\"a\"\r\nx,\"b\"\r\n"
                                                  << "ungültige Zahl \"x\" (Zeile 6)";
        QTest::newRow("table row without label") << head + "1,\"a\"\r\n2\r\n"
                                                 << "1 statt 2 Werte (Zeile 6)";
        QTest::newRow("blank line inside the table") << head + "1,\"a\"\r\n\r\n3,\"c\"\r\n"
                                                     << "0 statt 2 Werte (Zeile 6)";
        // The comma meant as a decimal separator splits "0,5" in two, so the row yields three
        // values instead of two.
        QTest::newRow("decimal comma in the table")
            << head + "0,5,\"1\"\r\n" << "3 statt 2 Werte; ein Dezimalkomma in „0,5,\"1\"“";
        QTest::newRow("21 rows") << rows21 << "mehr als 20 Tabellenzeilen (Zeile 25)";
        // mid(3) drops "V\r\n", so the UTF-8 name takes the first line's place.
        QTest::newRow("UTF-8") << QByteArray("Ventil f\xC3\xBCr Heizk\xC3\xB6rper\r\n") +
                                      head.mid(3)
                               << "unlesbare Kodierung: UTF-8";
        // The length 8 is given explicitly because the bytes contain NULs, which would otherwise
        // end the literal.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEV\0\r\0\n\0", 8) + head
                                << "unlesbare Kodierung: Nullzeichen";
        QTest::newRow("byte without a character")
            << QByteArray("V\r\n1000,100000\r\n3,0\r\nKopf\r\n1,\"a\x81\"\r\n")
            << "unlesbare Kodierung: Byte 0x81 in Zeile 5";
    }
    void damagedValveFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        TestSession ts;
        const QString file = ts.path(QStringLiteral("V-kaputt.txt"));
        if (!content.isEmpty()) writeBytes(file, content);
        // Known prior contents, with preset[1] left at 0, so every check below can show that
        // nothing was overwritten.
        ts.s.project.valve[2] = {QStringLiteral("bisher"), 990, 1000, 1.5f, 0, {}};
        ts.s.project.valve[2].preset[0] = {1.5f, QStringLiteral("1")};
        ts.s.valveBuffer.Fab = QStringLiteral("im Editor");
        ts.s.project.slot(0, 0).Ok = true;
        QVERIFY(!openValveIntoSlot(ts.s, file, 2));
        const ValveSlot& v = ts.s.project.valve[2];
        QCOMPARE(v.Vfab, QStringLiteral("bisher"));
        QCOMPARE(v.Vkvs, 1.5f);
        QCOMPARE(v.preset[0].VeKv, 1.5f);
        QCOMPARE(v.preset[1].VeKv, 0.0f);
        QCOMPARE(ts.s.valveBuffer.Fab, QStringLiteral("im Editor"));
        QCOMPARE(ts.s.project.slot(0, 0).Ok, true);
        QCOMPARE(ts.s.Changed, false);
        const QStringList log = ts.logLines();
        QCOMPARE(log.size(), 1);
        // The log line starts with this prefix, the path and ": ", and then the case's expected
        // description.
        const QString start = QStringLiteral("Select/FOpenV-Fehler beim Öffnen von ") + file + ": ";
        QVERIFY2(log[0].startsWith(start + why), qPrintable(log[0]));
    }

    void valveWriteFailure() {
        TestSession ts;
        ts.s.valveBuffer = sampleValve();
        // The subfolder "fehlt" is never created, so the file cannot be opened for writing.
        QVERIFY(!writeValveFile(ts.s, ts.path(QStringLiteral("fehlt/V-x.txt"))));
        const QStringList log = ts.logLines();
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0].startsWith(QStringLiteral("Kventil/Save-Fehler beim Speichern : ")));
    }

    void floorHeatingImport_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("rooms");
        QTest::addColumn<int>("pairs");
        QTest::newRow("version 43 skips 16 pairs") << 43 << 3 << 16;
        QTest::newRow("version 44 skips 20 pairs") << 44 << 3 << 20;
        QTest::newRow("no rooms") << 44 << 0 << 20;
    }
    // Whatever the version and room count, the reader must end at the same object lines and fluid
    // record. The values from Kvnr to Fluidnr are expected to be the same every time.
    void floorHeatingImport() {
        QFETCH(int, version);
        QFETCH(int, rooms);
        QFETCH(int, pairs);
        TestSession ts;
        const QString file = ts.path(QStringLiteral("Haus.df"));
        writeText(file, fbhFile(version, rooms, pairs));
        QVERIFY(readFbhFile(ts.s, file));
        const Project& p = ts.s.project;
        QCOMPARE(p.Obj[0], QStringLiteral("Objektzeile 0"));
        QCOMPARE(p.Obj[35], QStringLiteral("Objektzeile 35"));
        QCOMPARE(p.Rhof, 992.2f);
        QCOMPARE(p.Etaf, 6.527e-04f);
        QCOMPARE(p.Kvnr, qint16(1));
        QCOMPARE(p.Dp0, 100000.0f);
        QCOMPARE(p.KsVor, 0.05f);
        QCOMPARE(p.TimTxt, QStringLiteral("h"));
        QCOMPARE(p.Fluidnr, qint16(0));
        // On success the file becomes the save path, and its base name "Haus" becomes Obco.
        QCOMPARE(ts.s.SavePath, file);
        QCOMPARE(ts.s.Obco, QStringLiteral("Haus"));
        QVERIFY(ts.logLines().isEmpty());
    }

    // The shipped sample files read as they are.
    void shippedSamples() {
        TestSession ts;
        // KALVEX_SOURCE_DIR is a build-time macro pasted into the literal.
        const QString dir = QStringLiteral(KALVEX_SOURCE_DIR "/examples/");
        QVERIFY(openValveIntoSlot(ts.s, dir + QStringLiteral("V-Thermostat.txt"), 6));
        QCOMPARE(ts.s.project.valve[6].Vtyp, qint16(1));
        QCOMPARE(ts.s.project.valve[6].preset[6].VeTxt, QStringLiteral("N"));
        QVERIFY(openValveIntoSlot(ts.s, dir + QStringLiteral("V-DN15.txt"), 1));
        QCOMPARE(ts.s.project.valve[1].Vkvs, 2.52f);
        QVERIFY(readFbhFile(ts.s, dir + QStringLiteral("Ahornweg.df")));
        QCOMPARE(ts.s.project.Obj[0],
                 QStringLiteral("Einfamilienhaus Ahornweg 3, Fußbodenheizung"));
        QCOMPARE(ts.s.project.Rhof, 994.0f);
        QCOMPARE(ts.s.project.Etaf, 0.000719f);
        QVERIFY(ts.logLines().isEmpty());
    }

    void damagedFloorHeatingFile() {
        TestSession ts;
        QString text = fbhFile(44, 2, 20);
        // Everything up to the object lines stays, so the read fails only at the fluid record.
        text.truncate(text.indexOf(QStringLiteral("992.2"))); // ends before the fluid record
        const QString file = ts.path(QStringLiteral("Haus.df"));
        writeText(file, text);
        QVERIFY(!readFbhFile(ts.s, file));
        // Lines read before the failure stay in the project, while Kvnr, SavePath and Obco keep
        // their defaults.
        QCOMPARE(ts.s.project.Obj[3], QStringLiteral("Objektzeile 3")); // read before the end
        QCOMPARE(ts.s.project.Kvnr, qint16(0));
        QCOMPARE(ts.s.SavePath, QString());
        QCOMPARE(ts.s.Obco, QString());
        const QStringList log = ts.logLines();
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0].startsWith(QStringLiteral("Select/FOpenF-Fehler beim Öffnen von ") + file +
                                  ": "));
    }
};

// Builds a main without a GUI application object. These tests touch only files and session data.
QTEST_GUILESS_MAIN(TestValveFbh)
#include "test_valvefbh.moc"
