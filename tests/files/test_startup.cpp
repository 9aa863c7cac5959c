/*
 * Tests start-up loading from a test session's folder. writeAll lays down a full set of start
 * files: the Userp.txt settings, the fluid and roughness tables and two help lists. LoadStartup
 * then reads them, and the tests check the parsed fields, the fluid row limit, one log line and
 * one notice per broken file, saving and re-reading the settings, and the log format. A failing
 * case overwrites or removes one file after writeAll and before LoadStartup. The log lines show
 * 5.3.24 09:07, which is the session clock's time unless a test replaces it.
 */
#include "files/errorlog.h"
#include "files/startup.h"
#include "testsupport.h"

#include <QTest>

namespace {
// 19 CRLF lines: the origin, two font lines (name, bold flag, size), margins, page length, two
// paths, then six Arpv lines starting "Architekt" and six starting "Verfasser".
const char* kUserp = "0,0\r\n\"DejaVu Sans Mono\",#FALSE#,9\r\n\"Carlito\",#TRUE#,12\r\n10,15\r\n"
                     "11\r\n\"\"\r\n\"/daten/fbh\"\r\n"
                     "Architekt\r\nA2\r\nA3\r\nA4\r\nA5\r\nA6\r\n"
                     "Verfasser\r\nV2\r\nV3\r\nV4\r\nV5\r\nV6\r\n";

// A header line, then one line per record: the quoted name F<k>, the density 1000+k and the
// viscosity 0.001. For example, k=2 gives "F2",1002,0.001; records=0 leaves only the header.
QString fluidFile(int records) {
    QString t = QStringLiteral("Fluid, Dichte, Viskositaet\r\n");
    for (int k = 0; k < records; ++k)
        t += QStringLiteral("\"F%1\",%2,0.001\r\n").arg(k).arg(1000 + k);
    return t;
}

// The roughness table's second entry (Stahl, 0.045) is read as rough[1], and the zeta list's third
// line as ZetaHlp[2].
void writeAll(const TestSession& ts, int fluidRecords = 3) {
    writeBytes(ts.path(QStringLiteral("Userp.txt")), kUserp);
    writeText(ts.path(QStringLiteral("Fluid.txt")), fluidFile(fluidRecords));
    writeText(ts.path(QStringLiteral("Rauigkeit.txt")),
              QStringLiteral("Oberfläche, k\r\n\"Wert eingeben\",0\r\n\"Stahl\",0.045\r\n"));
    writeText(ts.path(QStringLiteral("a_Rohre.hlp")), QStringLiteral("R0\r\nR1\r\n"));
    writeText(ts.path(QStringLiteral("a_Zeta.hlp")), QStringLiteral("Z0\r\nZ1\r\nZ2\r\n"));
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void loadsEverything() {
        TestSession ts;
        writeAll(ts);
        // A successful load sets Ptitel to "Kalvex-53" and raises no notice.
        QVERIFY(LoadStartup(ts.s));
        const Settings& st = ts.s.settings;
        QCOMPARE(st.Fona[1], QStringLiteral("Carlito"));
        QCOMPARE(st.Fobo[1], true);
        QCOMPARE(st.Fosi[0], 9.0f);
        QCOMPARE(st.Rand[1], qint16(15));
        QCOMPARE(st.Pglen, 11.0f);
        QCOMPARE(st.PathFbh, QStringLiteral("/daten/fbh"));
        QCOMPARE(st.Arpv[6], QStringLiteral("Verfasser"));
        QCOMPARE(ts.s.tables.rough[1].RauK, 0.045f);
        QCOMPARE(ts.s.tables.ZetaHlp[2], QStringLiteral("Z2"));
        QCOMPARE(ts.s.Ptitel, QStringLiteral("Kalvex-53"));
        QVERIFY(ts.notices.isEmpty());
    }

    void fluidRowsLimited_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("lastFilled");
        // Rows 0 to 120 hold fluids, so 130 records fill rows up to 120 and the other nine are not
        // kept.
        QTest::newRow("130 records") << 130 << 120;
        QTest::newRow("10 records") << 10 << 9;
        QTest::newRow("header only") << 0 << -1;
    }
    void fluidRowsLimited() {
        QFETCH(int, records);
        QFETCH(int, lastFilled);
        TestSession ts;
        writeAll(ts, records);
        QVERIFY(LoadStartup(ts.s));
        // A row is empty exactly when its index lies past the last filled one. With the header
        // only, lastFilled is -1, so every row is empty.
        for (int r = 0; r <= 120; ++r)
            QCOMPARE(ts.s.tables.fluid[r].FluidName.isEmpty(), r > lastFilled);
    }

    // Every broken file ends the start with one log line naming it.
    void failures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty QByteArray(): file removed
        QTest::addColumn<bool>("remove");
        QByteArray userp18(kUserp);
        // Removes "V6\r\n", leaving 18 of the 19 lines.
        userp18.chop(4); // drops the last line
        QTest::newRow("settings 18 lines") << "Userp.txt" << userp18 << false;
        QTest::newRow("settings bad bold flag")
            << "Userp.txt" << QByteArray(kUserp).replace("#FALSE#", "nein") << false;
        QTest::newRow("settings normal font size 0")
            << "Userp.txt" << QByteArray(kUserp).replace("#FALSE#,9", "#FALSE#,0") << false;
        QTest::newRow("settings normal font size 1")
            << "Userp.txt" << QByteArray(kUserp).replace("#FALSE#,9", "#FALSE#,1") << false;
        QTest::newRow("settings title font size 0")
            << "Userp.txt" << QByteArray(kUserp).replace("#TRUE#,12", "#TRUE#,0") << false;
        // This writes an empty file rather than removing it, so the failure comes from the missing
        // header line.
        QTest::newRow("fluid without header") << "Fluid.txt" << QByteArray() << false;
        QTest::newRow("fluid bad density")
            << "Fluid.txt" << QByteArray("h\r\n\"W\",x,1\r\n") << false;
        QTest::newRow("roughness missing") << "Rauigkeit.txt" << QByteArray() << true;
        QTest::newRow("zeta list missing") << "a_Zeta.hlp" << QByteArray() << true;
    }
    void failures() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, remove);
        TestSession ts;
        writeAll(ts);
        if (remove)
            QFile::remove(ts.path(file));
        else
            writeBytes(ts.path(file), content);
        QVERIFY(!LoadStartup(ts.s));
        QCOMPARE(ts.s.Ptitel, QString());
        const QStringList log = ts.logLines();
        // Each broken file gives exactly one log line and one notice, however many later files are
        // still unread.
        QCOMPARE(log.size(), 1);
        const QString head =
            QStringLiteral("Select/Form-Fehler beim Oeffnen von ") + ts.path(file) + ": ";
        QVERIFY2(log[0].startsWith(head), qPrintable(log[0]));
        // Title still empty: two blanks, nothing, a blank, no project name, a blank, the date.
        QVERIFY2(log[0].endsWith(QStringLiteral("    5.3.24 09:07")), qPrintable(log[0]));
        QCOMPARE(ts.notices.size(), 1);
        QVERIFY(ts.notices[0].startsWith(QStringLiteral("Fehler beim Oeffnen von ")));
    }

    void settingsRoundTrip() {
        TestSession ts;
        writeAll(ts);
        QVERIFY(LoadStartup(ts.s));
        ts.s.settings.Arpv[3] = QStringLiteral("Müllerstraße 5, Zürich");
        ts.s.settings.Fosi[0] = 9.75f;
        QString msg;
        // With a message pointer, the save reports the file's path followed by " gespeichert".
        QVERIFY(SaveSettings(ts.s, &msg));
        QCOMPARE(msg, ts.path(QStringLiteral("Userp.txt")) + QStringLiteral(" gespeichert"));
        const Settings saved = ts.s.settings;
        // Resets to defaults so that the compared values can only come from the reloaded file.
        ts.s.settings = Settings{};
        QVERIFY(LoadStartup(ts.s));
        QCOMPARE(ts.s.settings.Arpv[3], saved.Arpv[3]);
        QCOMPARE(ts.s.settings.Fosi[0], 9.75f);
        QCOMPARE(ts.s.settings.Fona, saved.Fona);
        // The written file keeps the "0,0" first line and CRLF line ends.
        QCOMPARE(readBytes(ts.path(QStringLiteral("Userp.txt"))).left(4), QByteArray("0,0\r"));
    }

    void settingsWriteFailure() {
        TestSession ts;
        ts.s.Ptitel = QStringLiteral("Kalvex-53");
        // Neither Userp.txt nor the error log can be created here. This gives two notices in that
        // order: the settings failure, then the log.
        ts.s.programDir = ts.path(QStringLiteral("fehlt")); // no such folder
        ts.expectNotice(ts.s.programFile(QStringLiteral("Userp.txt")) + u' ');
        ts.expectNotice(QStringLiteral("Fehler beim Speichern der Fehlerdatei"));
        const Settings before = ts.s.settings;
        QVERIFY(!SaveSettings(ts.s));
        QCOMPARE(ts.notices.size(), 2); // the failure, then the log that cannot be written
        QVERIFY(ts.notices[0].startsWith(ts.s.programFile(QStringLiteral("Userp.txt")) + u' '));
        QCOMPARE(ts.notices[1], QStringLiteral("Fehler beim Speichern der Fehlerdatei"));
        // A failed save leaves the settings in memory as they were.
        QCOMPARE(ts.s.settings.Fona, before.Fona);
    }

    void logLineFormat() {
        TestSession ts;
        ts.s.Ptitel = QStringLiteral("Kalvex-53");
        ts.s.Obco = QStringLiteral("Anlage");
        // Uses the session clock and Obco "Anlage", which appear after the title in the log line.
        LogError(
            ts.s, QStringLiteral("Select/FSave-"),
            QStringLiteral("Fehler beim Speichern von C:\\Projekte\\Anlage.kx: Permission denied"));
        ts.s.Obco.clear();
        // Replaces the clock so the second line shows its own date. Obco is cleared, which leaves
        // two blanks between the title and the date.
        ts.s.clock = [] { return QDateTime(QDate(2024, 12, 25), QTime(23, 59)); };
        LogError(ts.s, QStringLiteral("Hlp-"), QStringLiteral("ä"));
        QCOMPARE(ts.logLines(),
                 QStringList({QStringLiteral(
                                  "Select/FSave-Fehler beim Speichern von C:\\Projekte\\Anlage.kx: "
                                  "Permission denied  Kalvex-53 Anlage 5.3.24 09:07"),
                              QStringLiteral("Hlp-ä  Kalvex-53  25.12.24 23:59")}));
        // The log file stores "ä" as the single byte 0xE4, not as UTF-8's two bytes.
        QVERIFY(readBytes(ts.path(QStringLiteral("Fehlerp.txt"))).contains("Hlp-\xE4  "));
    }

    // Texts from files may hold control characters: the user and the log see them written
    // out, so they neither steer the terminal nor break the log's lines.
    void controlCharactersShownVisibly() {
        TestSession ts;
        ts.s.Ptitel = QStringLiteral("Kalvex-53");
        ts.s.Obco = QStringLiteral("A\rB");
        LogError(ts.s, QStringLiteral("Select/FOpenKalvex-"),
                 QStringLiteral("Fehler: „\x1b[2J\x1b]0;TITEL\x07\t\n\x7f") + QChar(0x9B) +
                     QStringLiteral("“"));
        // Each control character, including tab, newline, DEL and 0x9B, is written as \x followed
        // by two upper-case hex digits. The typographic quotes are kept.
        const QString shown = QStringLiteral("Fehler: „\\x1B[2J\\x1B]0;TITEL\\x07\\x09\\x0A\\x7F\\x9B“");
        QCOMPARE(ts.notices, QStringList{shown});
        // The carriage return in Obco is written out too, so the entry stays on one log line.
        QCOMPARE(ts.logLines(), QStringList{QStringLiteral("Select/FOpenKalvex-") + shown +
                                            QStringLiteral("  Kalvex-53 A\\x0DB 5.3.24 09:07")});
        // Letters outside ASCII, spaces and commas pass through unchanged.
        QCOMPARE(visibleControls(QStringLiteral("Müller, Zürich")), QStringLiteral("Müller, Zürich"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
