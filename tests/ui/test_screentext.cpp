// Numbers on screen: the shortest text in the regional format, and reading it back.

#include "ui/screentext.h"

#include <QLocale>
#include <QTest>

class TestScreenText : public QObject {
    Q_OBJECT
  private Q_SLOTS:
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
        QTest::newRow("very small: exponent") << 1e-5f << "1E-05"
                                              << "1E-05";
        QTest::newRow("very large: exponent") << 2.5e20f << "2,5E+20"
                                              << "2.5E+20";
        QTest::newRow("negative") << -2.5f << "-2,5"
                                  << "-2.5";
        QTest::newRow("zero") << 0.f << "0"
                              << "0";
    }
    void shortest() {
        QFETCH(float, value);
        QFETCH(QString, german);
        QFETCH(QString, c);
        QCOMPARE(shortText(value), german);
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
    void notANumberIsZero() {
        QFETCH(QString, text);
        QCOMPARE(localeFloat(text), 0.f);
    }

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
        qint16 v = 5;
        QCOMPARE(leadingInt(text, v), taken);
        QCOMPARE(int(v), value);
    }
};

QTEST_MAIN(TestScreenText)
#include "test_screentext.moc"
