// Numbers on screen: the shortest text in the regional format, and reading it back.

#include "ui/screentext.h"

#include <QLocale>
#include <QTest>

// Checks screentext.h's formatting and parsing against a German and a C regional format. Each row
// names its expected text for both, so a decimal sign that ignores the locale fails one of the two
// columns.
class TestScreenText : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each test function starts in the German format. cleanup puts the C format back even when a
    // test switched the default itself, as shortest and numberBoxTexts do.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void shortest_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("c");
        QTest::newRow("integer") << 1000.f << "1000"
                                 << "1000";
        QTest::newRow("large stays plain") << 100000.f << "100000"
                                           << "100000";
        QTest::newRow("density") << 998.2f << "998,2"
                                 << "998.2";
        QTest::newRow("viscosity") << 0.000467f << "0,000467"
                                   << "0.000467";
        // With no decimal part there is no decimal sign, so both formats give the same exponent
        // text, with a sign and two digits.
        QTest::newRow("very small: exponent") << 1e-5f << "1E-05"
                                              << "1E-05";
        QTest::newRow("very large: exponent") << 2.5e20f << "2,5E+20"
                                              << "2.5E+20";
        QTest::newRow("negative") << -2.5f << "-2,5"
                                  << "-2.5";
        QTest::newRow("zero") << 0.f << "0"
                              << "0";
    }
    // The read-back must run before the switch to C, because localeFloat parses "998,2" only while
    // the German format is the default.
    void shortest() {
        QFETCH(float, value);
        QFETCH(QString, german);
        QFETCH(QString, c);
        QCOMPARE(shortText(value), german);
        // QCOMPARE on floats here asks that the shortest text carry enough digits to give back the
        // very value that was formatted.
        QCOMPARE(localeFloat(german), value); // what the box shows reads back unchanged
        QLocale::setDefault(QLocale::c());
        QCOMPARE(shortText(value), c);
    }

    void notANumberIsZero_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "viel";
        QTest::newRow("beyond the float range") << "1E+40";
    }
    // localeFloat has no failure result: an empty text, letters, and 1E+40 (above the float
    // maximum of about 3.4E+38) all read as 0.
    void notANumberIsZero() {
        QFETCH(QString, text);
        QCOMPARE(localeFloat(text), 0.f);
    }

    void numberBoxTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("integer");
        QTest::addColumn<bool>("negative");
        // The NumberText value travels as an int because the column compares it through
        // int(classifyNumber(...)).
        QTest::addColumn<int>("kind");     // NumberText
        QTest::addColumn<double>("value"); // what typing stores; -999 for nothing
        const int number = int(NumberText::Number), incomplete = int(NumberText::Incomplete),
                  invalid = int(NumberText::Invalid);
        QTest::newRow("comma") << "8,5" << false << false << number << 8.5;
        QTest::newRow("point") << "8.5" << false << false << number << 8.5;
        QTest::newRow("exponent") << "1E-05" << false << false << number << 1e-05;
        // Empty and blank texts are Incomplete yet still store 0, while a lone comma or an open
        // exponent stores nothing.
        QTest::newRow("empty is 0") << "" << false << false << incomplete << 0.0;
        QTest::newRow("blank is 0") << " " << true << false << incomplete << 0.0;
        QTest::newRow("lone comma") << "," << false << false << incomplete << -999.0;
        QTest::newRow("open exponent") << "1e" << false << false << incomplete << -999.0;
        QTest::newRow("open exponent sign") << "1e-" << false << false << incomplete << -999.0;
        QTest::newRow("lone minus") << "-" << false << true << incomplete << -999.0;
        QTest::newRow("beyond the float range") << "1e39" << false << false << incomplete << -999.0;
        QTest::newRow("letter after a number") << "8m" << false << false << invalid << -999.0;
        QTest::newRow("two decimal signs") << "1,5.2" << false << false << invalid << -999.0;
        QTest::newRow("thousands") << "1.000,5" << false << false << invalid << -999.0;
        // The box refuses it; read, it is the number it says.
        QTest::newRow("minus where none is allowed") << "-8" << false << false << invalid << -8.0;
        QTest::newRow("minus allowed") << "-8" << false << true << number << -8.0;
        // An integer box rounds a decimal half to the even neighbour, so 2,5 stores 2 (3,5 would
        // store 4).
        QTest::newRow("integer with comma, half to even")
            << "2,5" << true << false << number << 2.0;
        QTest::newRow("integer takes no exponent") << "1e3" << true << false << invalid << -999.0;
        // The text is well formed, so it classifies as Number, but typedInt refuses the value
        // itself.
        QTest::newRow("integer too large") << "32000" << true << false << number << -999.0;
    }
    void numberBoxTexts() {
        QFETCH(QString, text);
        QFETCH(bool, integer);
        QFETCH(bool, negative);
        QFETCH(int, kind);
        QFETCH(double, value);
        // The same in a German and an English regional format.
        for (const QLocale& l : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
            QLocale::setDefault(l);
            QCOMPARE(int(classifyNumber(text, integer, negative)), kind);
            if (integer) {
                const auto v = typedInt(text);
                QCOMPARE(v ? double(*v) : -999.0, value);
            } else {
                const auto v = typedFloat(text);
                // The expectation goes through float first, since 1e-05 has no exact float and
                // typedFloat returns a float.
                QCOMPARE(v ? double(*v) : -999.0, double(float(value)));
            }
        }
    }

    // The "too large" row expects 5, the value v holds before the call: a refused text leaves the
    // target untouched. A text without a number is still taken, as 0.
    void integerBoxes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << true << 12;
        QTest::newRow("leading number") << " 7 Zeilen" << true << 7;
        QTest::newRow("half to even") << "2.5" << true << 2;
        QTest::newRow("negative") << "-31999" << true << -31999;
        QTest::newRow("too large") << "32000" << false << 5;
        QTest::newRow("no number") << "x" << true << 0;
    }
    void integerBoxes() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(int, value);
        // Starting from 5, a value that no row would produce, shows whether leadingInt wrote v at
        // all.
        qint16 v = 5;
        QCOMPARE(leadingInt(text, v), taken);
        QCOMPARE(int(v), value);
    }
};

QTEST_MAIN(TestScreenText)
#include "test_screentext.moc"
