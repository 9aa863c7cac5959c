/*
 * Checks NumText(value, width, decimals), which returns the value right-aligned in width
 * characters. The value is rounded to the given decimals, shown with fewer decimals or none when
 * the field is too narrow, and replaced by a run of '#' when even the integer part does not fit.
 * The table runs under the C and de_DE locales. The second test tries widths 1 to 12 and 0 to 4
 * decimals on very large and small values.
 */
#include "files/numtext.h"

#include <QLocale>
#include <QTest>

class TestNumText : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void table_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        struct Row {
            float v;
            int w, d;
            const char* text;
        };
        // Worked cases: 123456.7 at width 8 keeps one decimal and 1234567 keeps none, since two
        // decimals would overflow the field.
        const Row rows[] = {
            {3.14159f, 8, 2, "    3.14"},
            {12345.678f, 8, 2, "12345.68"},
            {123456.7f, 8, 2, "123456.7"},
            {1234567.f, 8, 2, " 1234567"},
            {123456789.f, 8, 2, "########"},
            {-1234.5f, 6, 2, " -1235"},
            {0.f, 5, 0, "    0"},
            {0.004f, 6, 2, "  0.00"},
            {99.996f, 6, 2, "100.00"},
            {999.996f, 6, 2, "1000.0"},
            {2.5f, 4, 0, "   3"},
            {999.4f, 3, 0, "999"},
            {1000.f, 3, 0, "###"},
            {-99.f, 3, 0, "-99"},
            {-100.f, 3, 0, "###"},
            {-12.345f, 7, 1, "  -12.3"},
            {4000000000000.f, 12, 0, "##########"},
            // A negative value keeps its sign when it rounds to zero; a zero has none.
            {-0.1147f, 8, 0, "      -0"},
            {-0.004f, 6, 2, " -0.00"},
            {-0.f, 5, 0, "    0"},
        };
        for (const char* loc : {"C", "de_DE"}) {
            for (const Row& r : rows) {
                QString expected = QString::fromLatin1(r.text);
                // Under de_DE only the decimal point becomes a comma, with no thousands
                // separators, so 12345.68 turns into 12345,68.
                if (QByteArray(loc) == "de_DE") expected.replace(u'.', u',');
                QTest::addRow("%s %s", loc, r.text)
                    << QString::fromLatin1(loc) << r.v << r.w << r.d << expected;
            }
        }
    }
    void table() {
        QFETCH(QString, locale);
        QFETCH(float, value);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(NumText(value, width, decimals), expected);
        // Back to C, so the next row and the next test start from the same locale.
        QLocale::setDefault(QLocale::c());
    }
    void neverWiderThanField() {
        QLocale::setDefault(QLocale::c());
        for (float v : {1e30f, -1e30f, 0.5f, -0.5f, 12.5f, 99999.99f})
            for (int w = 1; w <= 12; ++w)
                for (int d = 0; d <= 4; ++d) QVERIFY(NumText(v, w, d).size() <= w);
    }
};

QTEST_GUILESS_MAIN(TestNumText)
#include "test_numtext.moc"
