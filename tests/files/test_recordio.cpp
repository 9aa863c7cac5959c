#include "files/cp1252.h"
#include "files/decimalscan.h"
#include "files/recordio.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <random>

class TestRecordIo : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The system's own messages follow its locale; the program's must not.
    void initTestCase() { std::setlocale(LC_ALL, "de_DE.UTF-8"); }
    void cleanupTestCase() { std::setlocale(LC_ALL, "C"); }

    void fileFailuresInGerman_data() {
        QTest::addColumn<QString>("name"); // below a fresh folder
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("expected");
        const QString tooLong = QString(300, u'a') + QStringLiteral(".kx");
        QTest::newRow("read missing")
            << "fehlt.kx" << false << "Datei oder Verzeichnis nicht gefunden";
        QTest::newRow("read below a file") << "datei/x.kx" << false << "kein Verzeichnis";
        QTest::newRow("read name too long") << tooLong << false << "Dateiname zu lang";
        QTest::newRow("save missing folder")
            << "fehlt/x.kx" << true << "Datei oder Verzeichnis nicht gefunden";
        QTest::newRow("save below a file") << "datei/x.kx" << true << "kein Verzeichnis";
        QTest::newRow("save name too long") << tooLong << true << "Dateiname zu lang";
    }
    void fileFailuresInGerman() {
        QFETCH(QString, name);
        QFETCH(bool, save);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("datei")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QString got;
        try {
            if (save) {
                RecordWriter w;
                w.line(QStringLiteral("x"));
                w.save(dir.filePath(name));
            } else {
                RecordReader::fromFile(dir.filePath(name));
            }
        } catch (const FileFailure& f) {
            got = f.description;
        }
        QCOMPARE(got, expected);
    }

    void errorNumbersInGerman_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("EACCES") << EACCES << "Zugriff verweigert";
        QTest::newRow("ENOSPC") << ENOSPC << "kein Speicherplatz auf dem Datenträger";
        QTest::newRow("EROFS") << EROFS << "Dateisystem ist schreibgeschützt";
        QTest::newRow("EISDIR") << EISDIR << "ist ein Verzeichnis";
    }
    // What a folder the user may not write to or a full disk would report.
    void errorNumbersInGerman() {
        QFETCH(int, number);
        QFETCH(QString, expected);
        QFile file;
        QCOMPARE(fileErrorText(file, number), expected);
    }

    // A save refused before the system is asked leaves no error number behind.
    void folderAsFileWithoutErrorNumber() {
        QTemporaryDir dir;
        QSaveFile file(dir.path());
        errno = 0;
        QVERIFY(!file.open(QIODevice::WriteOnly));
        QCOMPARE(fileErrorText(file, errno), QStringLiteral("ist ein Verzeichnis"));
    }

    void cp1252RoundTrip() {
        const QString text = QStringLiteral("€ äöü ÄÖÜ ß Ø ° µ „x“ – ‰");
        QCOMPARE(decodeCp1252(encodeCp1252(text)), text);
        QCOMPARE(encodeCp1252(QStringLiteral("€")), QByteArray("\x80"));
        QCOMPARE(encodeCp1252(QStringLiteral("ä")), QByteArray("\xE4"));
    }
    void cp1252Unmappable() {
        // One "?" per character, also for characters outside the basic plane.
        QCOMPARE(encodeCp1252(QStringLiteral("a→b")), QByteArray("a?b"));
        QCOMPARE(encodeCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    }

    void linesCrLfAndLf() {
        RecordReader in(QStringLiteral("eins\r\nzwei\nletzte"));
        QCOMPARE(in.line(), QStringLiteral("eins"));
        QCOMPARE(in.line(), QStringLiteral("zwei"));
        QCOMPARE(in.line(), QStringLiteral("letzte"));
        QVERIFY(in.atEnd());
        QVERIFY_THROWS_EXCEPTION(FileFailure, in.line());
    }
    void emptyLinesCount() {
        RecordReader in(QStringLiteral("a\r\n\r\nb\r\n"));
        QCOMPARE(in.line(), QStringLiteral("a"));
        QCOMPARE(in.line(), QString());
        QCOMPARE(in.line(), QStringLiteral("b"));
        QVERIFY(in.atEnd());
    }

    // A file is read a piece at a time: lines across the pieces' borders, a line longer than a
    // piece and a long blank end read as they do from memory.
    void fileInPieces() {
        std::mt19937 rng(12);
        const char pool[] = "0123456789.,;\" abcxyz\xE4\x80\t\r";
        QByteArray content;
        for (int k = 0; k < 20000; ++k) {
            const int n = int(rng() % 41);
            for (int c = 0; c < n; ++c) content += pool[rng() % (sizeof pool - 1)];
            content += rng() % 2 ? "\r\n" : "\n";
        }
        content += QByteArray(100000, 'x') + "\r\n" + "1,2.5,\"\xE4\"";
        for (int k = 0; k < 30000; ++k) content += " \r\n\t\n";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gross.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        f.close();

        RecordReader file = RecordReader::fromFile(path);
        RecordReader memory(content);
        while (!memory.restIsBlank()) {
            QVERIFY(!file.restIsBlank());
            QCOMPARE(file.line(), memory.line());
        }
        QVERIFY(file.restIsBlank());
        QCOMPARE(file.lineNumber(), 20002);
        while (!memory.atEnd()) {
            QVERIFY(!file.atEnd());
            QCOMPARE(file.line(), memory.line());
        }
        QVERIFY(file.atEnd());
        QCOMPARE(file.lineNumber(), memory.lineNumber());
        try {
            file.line();
            QFAIL("read past the end");
        } catch (const FileFailure& e) {
            QCOMPARE(e.description,
                     QStringLiteral("Lesen über das Dateiende hinaus (Zeile %1)").arg(80002));
        }
    }

    void writeForm() {
        RecordWriter w;
        w.rec(QStringLiteral("Wasser 20 °C"), 998.2f, 0.001002f, qint16(-3), true, false,
              RecordWriter::Zeros{2});
        w.line(QStringLiteral("frei, \"roh\""));
        w.line();
        QCOMPARE(w.text(),
                 QStringLiteral("\"Wasser 20 °C\",998.2,0.001002,-3,#TRUE#,#FALSE#,0,0\r\n"
                                "frei, \"roh\"\r\n\r\n"));
    }
    void quoteInTextKeepsRecordReadable() {
        RecordWriter w;
        w.rec(QStringLiteral("Bogen 3\" \"alt\", neu"), 1.5f);
        Record r(w.text().trimmed(), 1);
        QCOMPARE(r.t(), QStringLiteral("Bogen 3' 'alt', neu"));
        QCOMPARE(r.f(), 1.5f);
    }
    void readForm() {
        Record r(QStringLiteral("  \"a, b\" , 1.5E-05,-.5,+3, #TRUE#,#FALSE#,2.5,,x"), 1);
        QCOMPARE(r.t(), QStringLiteral("a, b"));
        QCOMPARE(r.f(), 1.5e-05f);
        QCOMPARE(r.f(), -0.5f);
        QCOMPARE(r.i(), qint16(3));
        QCOMPARE(r.b(), true);
        QCOMPARE(r.b(), false);
        QCOMPARE(r.i(), qint16(2)); // half to even
        QCOMPARE(r.f(), 0.0f);      // an empty item reads as 0
        QCOMPARE(r.t(), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(FileFailure, r.i());
        Record longer(QStringLiteral(" 1.") + QString(80, u'0') + QStringLiteral("25 ,x"), 1);
        QCOMPARE(longer.f(), 1.0f); // more digits than any written number
    }
    void readFormFailures_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kind");
        QTest::newRow("text for integer") << "\"abc\""
                                          << "i";
        QTest::newRow("word for float") << "abc"
                                        << "f";
        QTest::newRow("integer overflow") << "40000"
                                          << "i";
        QTest::newRow("float overflow") << "1E+39"
                                        << "f";
        // Its digits are not summed up beyond what an integer holds (a sanitizer build
        // catches that).
        QTest::newRow("exponent of many digits") << "3.5E3276738179"
                                                 << "f";
        QTest::newRow("number for boolean") << "1"
                                            << "b";
        QTest::newRow("empty line") << ""
                                    << "t";
        QTest::newRow("garbage after number") << "1.5x"
                                              << "f";
        QTest::newRow("letter beyond ASCII after number") << "1.5ä"
                                                          << "f";
    }
    void readFormFailures() {
        QFETCH(QString, line);
        QFETCH(QString, kind);
        Record r(line, 7);
        try {
            if (kind == u"i")
                r.i();
            else if (kind == u"f")
                r.f();
            else if (kind == u"b")
                r.b();
            else
                r.t();
            QFAIL("no failure");
        } catch (const FileFailure& e) {
            QVERIFY2(e.description.contains(QStringLiteral("Zeile 7")), qPrintable(e.description));
        }
    }

    // Every float must come back bit for bit from its text: a save must not change a value.
    void floatTextRoundTrips() {
        std::mt19937 rng(53);
        std::uniform_int_distribution<quint32> bits;
        const float fixed[] = {0.0f,     1e-05f,      998.2f,        0.1f,
                               1.0f / 3, 16777217.0f, 3.4028235e38f, 1.17549435e-38f,
                               -2.5f,    1e-45f,      123456.7f};
        auto check = [](float v) {
            const QString t = RecordWriter::floatText(v);
            QCOMPARE(RecordWriter::floatText(v), t); // again, as kept from the first time
            Record r(t, 1);
            const float back = r.f();
            QVERIFY2(std::memcmp(&back, &v, sizeof v) == 0 || (v == 0 && back == 0), qPrintable(t));
            QVERIFY(!t.contains(u','));
        };
        for (float v : fixed) check(v);
        for (int k = 0; k < 20000; ++k) {
            const quint32 b = bits(rng);
            float v;
            std::memcpy(&v, &b, sizeof v);
            if (std::isfinite(v)) check(v);
        }
        QCOMPARE(RecordWriter::floatText(1e-05f), QStringLiteral("1E-05"));
        QCOMPARE(RecordWriter::floatText(0.05f), QStringLiteral("0.05"));
    }

    // Plain numbers take a short path; it must round as the general conversion does, also
    // exactly halfway between two floats (to the even one) and just beside, and leave the
    // record at the next item.
    void floatRounding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");
        QTest::newRow("halfway, down to even") << "16777217" << 16777216.0f;
        QTest::newRow("halfway, up to even") << "16777219" << 16777220.0f;
        QTest::newRow("halfway with exponent") << "1.6777217E+07" << 16777216.0f;
        QTest::newRow("halfway fraction, down") << "8388608.5" << 8388608.0f;
        QTest::newRow("halfway fraction, up") << "8388609.5" << 8388610.0f;
        QTest::newRow("just below halfway") << "8388609.4999999999" << 8388609.0f;
        QTest::newRow("just above halfway") << "8388608.5000000001" << 8388609.0f;
        QTest::newRow("negative halfway") << "-16777217" << -16777216.0f;
        QTest::newRow("tiny") << "1.4E-45" << 1e-45f;
        QTest::newRow("smallest normal") << "1.1754944E-38" << 1.17549435e-38f;
        QTest::newRow("largest") << "3.4028235E+38" << 3.4028235e38f;
        QTest::newRow("more digits than exact") << "0.1000000000000000000001" << 0.1f;
        // A fraction's digits are read eight at a time where eight bytes are left.
        QTest::newRow("eight fraction digits") << "0.06007016" << 0.06007016f;
        QTest::newRow("fraction digits beyond eight") << "1.0024886123" << 1.0024886123f;
        QTest::newRow("fraction before exponent") << "1.25E-03" << 0.00125f;
        QTest::newRow("zeros of a fraction") << "0.0000000012" << 1.2e-9f;
        // An exponent of more than three digits goes to the general conversion.
        QTest::newRow("exponent with leading zeros") << "2.5E000000001" << 25.0f;
    }
    void floatRounding() {
        QFETCH(QString, text);
        QFETCH(float, value);
        Record r(text + QStringLiteral(",7"), 1);
        QCOMPARE(r.f(), value);
        QCOMPARE(r.f(), 7.0f);
    }

    // The reader's own conversion against the general one, on random texts as a file may
    // hold them: 8 to 19 digits with or without a point, a sign, an exponent of up to four
    // digits. Each reads as std::from_chars reads it, bit for bit, or fails where it fails.
    void numbersAsFromChars() {
        std::mt19937 rng(20261213);
        const auto pick = [&](int lo, int hi) { return lo + int(rng() % quint32(hi - lo + 1)); };
        for (int k = 0; k < 100000; ++k) {
            std::string t = pick(0, 3) == 0 ? "-" : pick(0, 5) == 0 ? "+" : "";
            const int digits = pick(8, 19);
            const int point = pick(-digits / 2, digits); // below 0: none
            for (int d = 0; d < digits; ++d) {
                if (d == point) t += '.';
                t += char('0' + (d == 0 && pick(0, 2) == 0 ? 0 : pick(0, 9)));
            }
            if (pick(0, 2) == 0) {
                t += pick(0, 1) ? 'E' : 'e';
                const int sign = pick(0, 2);
                if (sign) t += sign == 1 ? '-' : '+';
                for (int d = pick(0, 4); d > 0; --d) t += char('0' + pick(0, 9));
            }
            const char* b = t.data() + (t[0] == '+');
            float expected = 0;
            const auto r = std::from_chars(b, t.data() + t.size(), expected);
            const bool valid = r.ec == std::errc() && r.ptr == t.data() + t.size();
            Record rec(QString::fromLatin1(t.data(), qsizetype(t.size())) + QStringLiteral(",7"),
                       1);
            try {
                const float got = rec.f();
                QVERIFY2(valid, t.c_str());
                QVERIFY2(std::bit_cast<quint32>(got) == std::bit_cast<quint32>(expected),
                         t.c_str());
                QCOMPARE(rec.f(), 7.0f);
            } catch (const FileFailure&) {
                QVERIFY2(!valid, t.c_str());
            }
        }
    }

    // Eight bytes at once: the leading digits and their count, whatever bytes follow them
    // (the neighbours of the digits in the code page, bytes above 0x7F among them).
    void eightDigitsAtOnce() {
        std::mt19937 rng(53);
        const char others[] = {'/', ':', '.', ',', 'E', '-', ' ', '\x00', '\xB0', '\xFF'};
        for (int k = 0; k < 100000; ++k) {
            char bytes[8];
            const int n = int(rng() % 9);
            for (int d = 0; d < 8; ++d)
                bytes[d] = d < n ? char('0' + rng() % 10) : others[rng() % sizeof others];
            quint64 expected = 0;
            int count = 0;
            while (count < 8 && bytes[count] >= '0' && bytes[count] <= '9')
                expected = expected * 10 + quint64(bytes[count++] - '0');
            int got = -1;
            QCOMPARE(decimal::leadingDigits(bytes, got), expected);
            QCOMPARE(got, count);
        }
    }

    // Around an unquoted item, white space is every byte whose character counts as space.
    void spaceAroundItems() {
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            if ((c >= '0' && c <= '9') || c == ',') continue; // part of the line's items
            const QByteArray line = QByteArray(1, c) + "5" + QByteArray(1, c) + ",7";
            const bool space = decodeCp1252(QByteArray(1, c)).at(0).isSpace();
            Record r(line.constData(), line.constData() + line.size(), 1);
            bool read = true;
            try {
                QCOMPARE(r.f(), 5.0f);
            } catch (const FileFailure&) {
                read = false;
            }
            QVERIFY2(read == space, qPrintable(QString::number(b)));
        }
    }

    void leadingNumberRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("title") << "-53" << -53.0;
        QTest::newRow("blanks") << " 4 5" << 45.0;
        QTest::newRow("word") << "abc" << 0.0;
        QTest::newRow("trailing text") << "12.5mm" << 12.5;
        QTest::newRow("exponent") << "1E3" << 1000.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("leading point") << ".25" << 0.25;
    }
    void leadingNumberRule() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(leadingNumber(text), value);
    }
};

QTEST_GUILESS_MAIN(TestRecordIo)
#include "test_recordio.moc"
