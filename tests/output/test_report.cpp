// The printed report on the character grid: its blocks, columns and line breaks at the
// three levels of detail, page breaks, the range of strangs, and the printer's failures.

#include "output/report.h"
#include "testsupport.h"
#include "ui/printsurface.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {

// A fixed print time, so the right-hand end of the page header's first line is the same on every
// run; print() puts it into the options whenever a test leaves the time empty.
const QString kTime = QStringLiteral("05.03.2024 09:07");

// Settings with the left column at 1 and one line per sixth of an inch.
void pageSettings(Settings& st, float pglen, int top = 0) {
    st.Fona = {QStringLiteral("Lucida Console"), QStringLiteral("Calibri")};
    st.Fobo = {false, true};
    st.Fosi = {10, 12};
    // Only the first entry of Rand is set from top. With top 1, the header test and the page-break
    // test both expect the page to begin with an empty line before the line holding the page
    // number.
    st.Rand = {static_cast<qint16>(top), 0};
    // Pglen is the page length in inches. Lines are a sixth of an inch apart, so 100 leaves room
    // for about 600 lines and keeps most reports on one page, while 9 allows 54 lines, the bound
    // checked in pageBreakInsideAStrang.
    st.Pglen = pglen;
}

// A calculated project of one strang with one round pipe section, its results set as
// the calculation would leave them.
void sample(Session& s, qint16 Tim) {
    s.Ptitel = kProgramTitle;
    s.Obco = QStringLiteral("Anlage");
    Project& p = s.project;
    p.Obj[0] = QStringLiteral("Schulhaus Linde");
    p.Obj[1] = QStringLiteral("Lindenweg 3");
    p.Obj[18] = QStringLiteral("Ingenieurbüro Weiß");
    p.Obj[20] = QStringLiteral("Hauptstraße 1");
    p.Obj[21] = QStringLiteral("0123 45");
    p.Obj[23] = QStringLiteral("info@weiss.example");
    p.Obj[35] = QStringLiteral("04.03.2024");
    p.Rhof = 1000;
    p.Etaf = 0.001f;
    p.Rho0 = 1000;
    p.Dp0 = 100000;
    // Tim 1 selects hours and any other value selects seconds. For example, Mp 0.5 prints as 1800
    // kg/h (0.5 × 3600) and Vp 0.0005 as 1.800 m3/h, but with Tim 0 they print as 0,500 and
    // 0,00050.
    p.Tim = Tim;
    p.TimTxt = Tim == 1 ? QStringLiteral("h") : QStringLiteral("s");
    // Slot (0,0) holds the project totals: Lang 12.46 prints as "Gesamtlänge … 12.5" and Vol
    // 0.00726 as "0.007". printerFailures checks afterwards that Ok is still true.
    p.slot(0, 0).Ok = true;
    p.slot(0, 0).Lang = 12.46f;
    p.slot(0, 0).Vol = 0.00726f;
    // Valve slot 2 has a count of 1 and so appears in the valve list as "Nr.2 … 1.60 1". The
    // section line shows the same name cut to "Thermostat".
    p.valve[2].Vfab = QStringLiteral("Thermostatventil DN15");
    p.valve[2].Vkvs = 1.6f;
    p.VAnz[2] = 1;
    // Slot 3 has a name but a count of zero, so the valve list leaves it out.
    p.valve[3].Vfab = QStringLiteral("ungenutzt");

    Strang& st = p.strang[1];
    st.Rbez = QStringLiteral("Nord");
    // Nts 1 means the strang has one section after sec[0].
    st.Nts = 1;
    // sec[0] carries the strang's start point and totals. Its Pte opens the table as "K1---…", its
    // four losses reappear on the "Total Druckverlust" line, and its Lang and Vol print as
    // Stranglänge and Stranginhalt at full detail.
    Section& t = st.sec[0];
    t.Pte = QStringLiteral("K1");
    t.Dpl = 1234;
    t.Dpz = 56;
    t.Dpk = 7800;
    t.Dp = 9090;
    t.Lang = 12.46f;
    t.Vol = 0.00726f;
    Section& x = st.sec[1];
    x.Tsbez = QStringLiteral("Vorlauf Süd");
    // V1 is the point that ends the section, printed as "V1---…" below the section's lines.
    x.Pte = QStringLiteral("V1");
    x.Mp = 0.5f;
    x.Vp = 0.0005f;
    x.Par = 1;
    x.RK = 0;
    x.Dia = 0.0272f;
    x.Dh = 0.0272f;
    x.Aa = 0.000581f;
    x.Vv = 0.861f;
    x.Ks = 0.045f;
    x.Lang = 12.46f;
    x.Re = 23400;
    x.Lamda = 0.0265f;
    x.Rr = 99.04f;
    x.Dpl = 1234;
    x.Zetot = 2.5f;
    x.Dpz = 56;
    // Each zeta entry is text, value and count, printed as "0.50x 3". zeta[1] stays empty and
    // produces no line.
    x.zeta[0] = {QStringLiteral("Bogen 90°"), 0.5f, 3};
    x.zeta[2] = {QStringLiteral("Kugelhahn"), 1, 1};
    x.Sto = 2;
    // In hours Kvb prints as 1.00 (0.000278 × 3600 ≈ 1.0). In seconds it prints as 0,00028.
    x.Kvb = 0.000278f;
    // Sto, VEnr and Ve together give the third line's valve text "Nr.2 Thermostat  4". tabRule
    // zeroes all three of these fields, along with Lang.
    x.VEnr = 2;
    x.Ve = QStringLiteral("4");
    x.Dpk = 7800;
    x.Dp = 9090;
    // Tsbem is printed below the zeta lines, at full detail only.
    x.Tsbem = QStringLiteral("Steigleitung im Schacht");
}

// Builds a fresh document and grid surface for each call and fills in the fixed time when the
// options carry none. The surface lives only inside this function, while the returned shared
// pointer keeps the document alive. The boolean result of printReport is dropped, so tests that
// check it call printReport themselves.
std::shared_ptr<CharGridDocument> print(Session& s, ReportOptions o = {}) {
    if (o.time.isEmpty()) o.time = kTime;
    auto doc = std::make_shared<CharGridDocument>();
    CharGridSurface out(doc);
    printReport(out, s, o);
    return doc;
}

// The lines from the title "Strang <i>" up to the next strang's title or the closing line.
QStringList strangTable(const CharGridDocument& doc, int i) {
    const QStringList all = doc.lines();
    // The trailing space keeps "Strang  1 " from matching the title of a strang numbered 10 or
    // above.
    const QString title = QStringLiteral("Strang  %1 ").arg(i);
    qsizetype k = 0;
    while (k < all.size() && !all[k].startsWith(title)) ++k;
    QStringList out;
    for (; k < all.size(); ++k) {
        // The stop test only applies once out holds the title, because the title itself starts
        // with "Strang  ". The collected lines include any blank and page-header lines in between.
        if (!out.isEmpty() && (all[k].startsWith(QStringLiteral("Strang  ")) ||
                               all[k].startsWith(QStringLiteral("Ostrelin  "))))
            break;
        out << all[k];
    }
    return out;
}

} // namespace

// Records the vertical position at which the closing line is printed.
class ProbeSurface : public CharGridSurface {
  public:
    using CharGridSurface::CharGridSurface;
    // Stays -1 until a closing line is printed.
    double closingAt = -1;

  protected:
    void put(const QString& text) override {
        // y() is read before the base class prints, so it gives the position where the closing
        // line starts.
        if (text.startsWith(QStringLiteral("Ostrelin  "))) closingAt = y();
        CharGridSurface::put(text);
    }
};

// Sections 2..n of strang 1 as copies of section 1, with their own names and points.
void moreSections(Project& p, int n) {
    Strang& st = p.strang[1];
    for (int j = 2; j <= n; ++j) {
        // Each copy takes the losses and zetas of section 1. With n 50 this gives the 49 end
        // points P2…P50 counted in pageBreakInsideAStrang.
        st.sec[j] = st.sec[1];
        st.sec[j].Tsbez = QStringLiteral("T%1").arg(j);
        st.sec[j].Pte = QStringLiteral("P%1").arg(j);
    }
    // Nts must match the number of filled sections for the copies to be printed.
    st.Nts = static_cast<qint16>(n);
}

class TestReport : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // init runs before every test function, so each test starts with decimal points, even after a
    // data row has set de_DE.
    void init() { QLocale::setDefault(QLocale::c()); }
    // Puts the system locale back once all tests are done.
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void pageStartsWithHeaderTitleAndProject() {
        TestSession t;
        pageSettings(t.s.settings, 100, 1);
        sample(t.s, 1);
        const QStringList lines = print(t.s)->lines();
        const QStringList expected{
            "",
            "Anlage                                       1                               "
            "05.03.2024 09:07",
            "Software  Ostrelin Kalvex-53",
            "",
            "",
            QString(93, u'_'),
            "",
            "DRUCKVERLUSTE IN ROHR- UND KANALNETZEN FÜR FLÜSSIGKEITEN UND GASE",
            QString(93, u'_'),
            "",
            "",
            "",
            "Objekt                   Schulhaus Linde",
            ".                        Lindenweg 3",
            "",
            "Verfasser                Ingenieurbüro Weiß",
            ".                        Hauptstraße 1",
            "Tel  0123 45                                      info@weiss.example",
            "",
            "Bemerkung",
            "",
        };
        // Only the first lines are compared, so changes further down the report do not affect this
        // test.
        QCOMPARE(lines.mid(0, expected.size()), expected);
    }

    // counts is indexed by valve slot. Element 0 is unused because the loop below starts at slot
    // 1.
    void generalDataAndValveList_data() {
        QTest::addColumn<QList<qint16>>("counts");
        QTest::addColumn<QStringList>("valveLines");
        QTest::newRow("slots without valves are left out")
            << QList<qint16>{0, 0, 1, 0, 0, 0, 12}
            << QStringList{"Nr.2  Thermostatventil DN15                                      "
                           "               1.60      1",
                           "Nr.6  Strangregulierventil                                       "
                           "               2.50     12"};
        QTest::newRow("no valves: the heading alone") << QList<qint16>(7, 0) << QStringList{};
    }
    void generalDataAndValveList() {
        QFETCH(QList<qint16>, counts);
        QFETCH(QStringList, valveLines);
        TestSession t;
        pageSettings(t.s.settings, 100);
        sample(t.s, 1);
        Project& p = t.s.project;
        p.valve[6].Vfab = QStringLiteral("Strangregulierventil");
        p.valve[6].Vkvs = 2.5f;
        // These counts replace those set by sample(), so slot 2 is zero in the second row.
        for (int n = 1; n <= 6; ++n) p.VAnz[n] = counts[n];
        // Fluid number 3 selects the name in the session's fluid table. Rhof and Etaf print as
        // 977.8 and 0.000404.
        p.Fluidnr = 3;
        t.s.tables.fluid[3].FluidName = QStringLiteral("Wasser 70°C");
        p.Rhof = 977.8f;
        p.Etaf = 0.000404f;
        const QStringList lines = print(t.s)->lines();
        const qsizetype at = lines.indexOf(QStringLiteral("Allgemeine Daten"));
        QVERIFY(at > 0);
        QStringList expected{
            "Allgemeine Daten",
            "Fluid                    Wasser 70°C",
            "                         rho [kg/m3]=  977.8      eta [Pas]=  0.000404",
            "Standard für kv-Werte    rho0[kg/m3]=  1000       dp0 [Pa] =  100000",
            "",
            "Gesamtlänge              L   [m]    =  12.5",
            "Gesamtinhalt             V   [m3]   =  0.007",
            "",
            "Stellorgane . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
            "kvs[m3/h]  Anzahl"};
        expected << valveLines << ""
                 << "Speicherdatum            04.03.2024";
        QStringList got = lines.mid(at, expected.size());
        // Both sides are trimmed, so only text and inner spacing are compared; the report's
        // padding is ignored.
        for (QString& l : got) l = l.trimmed().isEmpty() ? QString() : l.trimmed();
        for (QString& l : expected) l = l.trimmed();
        QCOMPARE(got, expected);
    }

    void longProjectTextsTakeTheirOwnLine_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("printed");
        // With the 25-column label, 65 characters end at column 90 and still fit beside it, while
        // 66 characters move to their own line.
        const QString t65(65, u'a');
        const QString t66(66, u'a');
        QTest::newRow("65 characters beside the title")
            << 65
            << QStringList{"Objekt                   " + t65, ".                        " + t65};
        // When the text moves, the label stands alone and the "." label of the second text is
        // dropped.
        QTest::newRow("66 characters on the next line") << 66 << QStringList{"Objekt", t66, t66};
    }
    void longProjectTextsTakeTheirOwnLine() {
        QFETCH(int, length);
        QFETCH(QStringList, printed);
        TestSession t;
        pageSettings(t.s.settings, 100);
        sample(t.s, 1);
        t.s.project.Obj[0] = QString(length, u'a');
        t.s.project.Obj[1] = QString(length, u'a');
        const QStringList lines = print(t.s)->lines();
        // The text is found by the first expected line, which differs between the two rows.
        const qsizetype at = lines.indexOf(printed.first());
        QVERIFY(at > 0);
        QCOMPARE(lines.mid(at, printed.size()), printed);
    }

    void sectionLinesByDetailAndTimeUnit_data() {
        QTest::addColumn<int>("detail");
        QTest::addColumn<qint16>("Tim");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("table");
        const QString title = QStringLiteral("Strang  1    Nord");
        const QString h1 =
            QStringLiteral(" Teilstrecke          m'[kg/h] V'[m3/h]   Parall    Dh[m]  "
                           "dpl[Pa]  dpz[Pa]  dpk[Pa]   dp[Pa]");
        const QString h2 =
            QStringLiteral("   Form                  A[m2]   v[m/s]             k[mm]  "
                           "   L[m]  zetatot kv[m3/h]");
        const QString h3 =
            QStringLiteral("                            Re    lamda  R[Pa/m]          "
                           "    PreO               Pre");
        // The point name and 91 dashes together make the 93-column width of the header rules.
        const QString start = QStringLiteral("K1") + QString(91, u'-');
        const QString end = QStringLiteral("V1") + QString(91, u'-');
        const QString line1 = QStringLiteral(" 1 Vorlauf Süd            1800    1.800        1   "
                                             "0.0272     1234       56     7800     9090");
        const QString total = QStringLiteral("   Total Druckverlust                                "
                                             "         1234       56     7800     9090");
        // Each table ends with four empty lines before the next block.
        QTest::newRow("one line, hours")
            << int(ReportDetail::OneLine) << qint16(1) << "C"
            << QStringList{title, "", h1, start, line1, end, total, "", "", "", ""};
        const QString line2 = QStringLiteral("   Ø 0.0272 m         0.000581    0.861            "
                                             "0.0450    12.46     2.50     1.00");
        const QString line3 = QStringLiteral("                         23400   0.0265    99.04     "
                                             "         Nr.2 Thermostat  4");
        QTest::newRow("three lines, hours")
            << int(ReportDetail::ThreeLines) << qint16(1) << "C"
            << QStringList{title, "",  h1,    h2, h3, start, line1, line2,
                           line3, end, total, "", "", "",    ""};
        const QStringList zetas{
            QStringLiteral("                              Bogen 90°                             "
                           "0.50x 3"),
            QStringLiteral("                              Kugelhahn                             "
                           "1.00x 1"),
            QStringLiteral("   Steigleitung im Schacht")};
        QTest::newRow("full, hours")
            << int(ReportDetail::Full) << qint16(1) << "C"
            << (QStringList{title, "", h1, h2, h3, start, line1, line2, line3}
                << zetas << end << total << "   Stranglänge  [m]       12.5"
                << "   Stranginhalt [m3]     0.007"
                << ""
                << ""
                << ""
                << "");
        // Only h1 and h2 contain per-hour units; h3 has no time unit and is used unchanged.
        QString s1 = h1, s2 = h2;
        s1.replace(QStringLiteral("/h]"), QStringLiteral("/s]"));
        s2.replace(QStringLiteral("/h]"), QStringLiteral("/s]"));
        QTest::newRow("full, seconds, decimal comma")
            << int(ReportDetail::Full) << qint16(0) << "de_DE"
            << (QStringList{
                   title,
                   "",
                   s1,
                   s2,
                   h3,
                   start,
                   " 1 Vorlauf Süd           0,500  0,00050        1   0,0272     1234     "
                   "  56     7800     9090",
                   "   Ø 0,0272 m         0,000581    0,861            0,0450    12,46     "
                   "2,50  0,00028",
                   "                         23400   0,0265    99,04              Nr.2 "
                   "Thermostat  4",
                   "                              Bogen 90°                             "
                   "0,50x 3",
                   "                              Kugelhahn                             "
                   "1,00x 1",
                   "   Steigleitung im Schacht",
                   end,
                   total,
                   "   Stranglänge  [m]       12,5",
                   "   Stranginhalt [m3]     0,007",
                   "",
                   "",
                   "",
                   ""});
    }
    void sectionLinesByDetailAndTimeUnit() {
        QFETCH(int, detail);
        QFETCH(qint16, Tim);
        QFETCH(QString, locale);
        QFETCH(QStringList, table);
        // Sets the default locale for this row only; init resets it before the next test.
        QLocale::setDefault(QLocale(locale));
        TestSession t;
        pageSettings(t.s.settings, 100);
        sample(t.s, Tim);
        ReportOptions o;
        o.detail = static_cast<ReportDetail>(detail);
        const auto doc = print(t.s, o);
        QStringList got = strangTable(*doc, 1);
        // Trailing padding is chopped so the expected lines need no spaces at their ends.
        for (QString& l : got) {
            while (l.endsWith(u' ')) l.chop(1);
        }
        QCOMPARE(got, table);
    }

    // Every label of a numeric column ends in the column where its values end.
    void columnLabelsEndOverTheirValues() {
        TestSession t;
        pageSettings(t.s.settings, 100);
        sample(t.s, 1);
        // With no section name, the first value line keeps its plain column layout.
        t.s.project.strang[1].sec[1].Tsbez.clear();
        // This relies on the default detail printing all three header lines, which table[2] to
        // table[8] require.
        const QStringList table = strangTable(*print(t.s), 1);
        static const QRegularExpression word(QStringLiteral("\\S+"));
        const QStringList textLabels{"Teilstrecke", "Form", "PreO", "Pre"};
        for (int k = 0; k < 3; ++k) {
            // table[2..4] are the headers, after the title and an empty line. table[6..8] are the
            // section's lines, after the start line at index 5.
            const QString& header = table[2 + k];
            const QString& values = table[6 + k];
            for (const auto& m : word.globalMatch(header)) {
                if (textLabels.contains(m.captured())) continue;
                const qsizetype end = m.capturedEnd() - 1;
                // The label's last character must sit over a value's last character. For example,
                // "dp[Pa]" must end in the same column as 9090.
                QVERIFY2(end < values.size() && values[end] != u' ' &&
                             (end + 1 == values.size() || values[end + 1] == u' '),
                         qPrintable(m.captured() + " | " + values));
            }
        }
    }

    void tabRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("noLengthNoValve");
        QTest::addColumn<QStringList>("lines");
        // " 1 " plus 19 characters fills 22 columns, and the numbers follow on the same line.
        QTest::newRow("name of 19 characters: flows on the same line")
            << QString(19, u'n') << false
            << QStringList{" 1 " + QString(19, u'n') +
                           "    1800    1.800        1   0.0272     "
                           "1234       56     7800     9090"};
        // With 20 characters the name takes 23 columns, so the numbers move to the next line.
        QTest::newRow("name of 20 characters: flows on the next line at L+22")
            << QString(20, u'n') << false
            << QStringList{" 1 " + QString(20, u'n'),
                           "                          1800    1.800        1   0.0272     1234   "
                           "    56     7800     9090"};
        QTest::newRow("Reynolds number without length and valve: zeta text on its line")
            << QStringLiteral("Vorlauf") << true
            << QStringList{"   Ø 0.0272 m         0.000581    0.861                                "
                           "2.50",
                           "                         23400Bogen 90°                             "
                           "0.50x 3",
                           "                              Kugelhahn                             "
                           "1.00x 1"};
    }
    void tabRule() {
        QFETCH(QString, name);
        QFETCH(bool, noLengthNoValve);
        QFETCH(QStringList, lines);
        TestSession t;
        pageSettings(t.s.settings, 100);
        sample(t.s, 1);
        Section& x = t.s.project.strang[1].sec[1];
        x.Tsbez = name;
        if (noLengthNoValve) {
            x.Lang = 0;
            x.Sto = 0;
            x.VEnr = 0;
        }
        const QStringList all = print(t.s)->lines();
        qsizetype at = -1;
        for (qsizetype k = 0; k < all.size() && at < 0; ++k)
            if (all[k].trimmed() == lines.first().trimmed()) at = k;
        QVERIFY2(at > 0, qPrintable(lines.first()));
        QStringList got = all.mid(at, lines.size());
        for (QString& l : got) {
            while (l.endsWith(u' ')) l.chop(1);
        }
        QCOMPARE(got, lines);
    }

    // A page break inside a strang repeats the page header and the column headers, not
    // the strang's title or start point.
    void pageBreakInsideAStrang_data() {
        QTest::addColumn<int>("detail");
        QTest::addColumn<int>("headers");
        QTest::newRow("one line: header 1 alone") << int(ReportDetail::OneLine) << 1;
        QTest::newRow("full: all three headers") << int(ReportDetail::Full) << 3;
    }
    void pageBreakInsideAStrang() {
        QFETCH(int, detail);
        QFETCH(int, headers);
        TestSession t;
        // A 9-inch page with one top line and 50 sections forces the strang onto several pages.
        pageSettings(t.s.settings, 9, 1);
        sample(t.s, 1);
        moreSections(t.s.project, 50);
        ReportOptions o;
        o.detail = static_cast<ReportDetail>(detail);
        const auto doc = print(t.s, o);
        qsizetype titled = 0; // the page where the strang begins
        while (titled < doc->pages.size() &&
               doc->pages[titled].filter(QStringLiteral("Strang  1 ")).isEmpty())
            ++titled;
        // The test needs a page after the one holding the title.
        QVERIFY(titled + 1 < doc->pages.size());
        const QStringList& page2 = doc->pages[titled + 1];
        QCOMPARE(page2[0], QString());
        QVERIFY(page2[1].startsWith(QStringLiteral("Anlage")));
        // pages is indexed from 0, so the page at titled + 1 carries the number titled + 2, in
        // columns 44 to 46.
        QCOMPARE(page2[1].mid(44, 3), QStringLiteral(" %1 ").arg(titled + 2));
        QVERIFY(page2[2].startsWith(QStringLiteral("Software  Ostrelin")));
        QCOMPARE(page2[3], QString());
        QVERIFY(page2[4].startsWith(QStringLiteral(" Teilstrecke")));
        if (headers == 3) QVERIFY(page2[6].startsWith(QStringLiteral("    ")));
        // An empty line follows the headers. The next line must be a copied section: its number
        // right-aligned in two columns, then a T name.
        QCOMPARE(page2[4 + headers], QString());
        QVERIFY2(
            page2[5 + headers].contains(QRegularExpression(QStringLiteral("^[ \\d]\\d T\\d+ "))),
            qPrintable(page2[5 + headers]));
        // Each page holds its lines within the page height: 9 inches of 1/6 inch lines.
        for (const QStringList& page : doc->pages) QVERIFY(page.size() <= 9 * 6 + 1);
        QCOMPARE(doc->lines().filter(QStringLiteral("Strang  1 ")).size(), 1);
        QCOMPARE(doc->lines().filter(QStringLiteral("K1---")).size(), 1);
        // Only the copies' end points start with P; V1 and K1 are counted separately or not at
        // all.
        QCOMPARE(doc->lines().filter(QRegularExpression(QStringLiteral("^P\\d+-"))).size(), 49);
    }

    void closingLineOnlyWhenFourLinesAreLeft() {
        TestSession t;
        pageSettings(t.s.settings, 100);
        sample(t.s, 1);
        moreSections(t.s.project, 20);
        ReportOptions o;
        o.detail = ReportDetail::OneLine;
        o.time = kTime;
        double lastLine = 0;
        {
            auto doc = std::make_shared<CharGridDocument>();
            ProbeSurface out(doc);
            QVERIFY(printReport(out, t.s, o));
            QVERIFY(out.closingAt > 0);
            // The first run, at 100 inches, finds where the closing line and the empty line above
            // it begin.
            lastLine = out.closingAt - 1.0 / 6; // where the closing line's empty line starts
        }
        for (const bool fits : {true, false}) {
            // The page is set 0.01 inch longer or shorter than four line heights from that point.
            t.s.settings.Pglen = float(lastLine + 4.0 / 6 + (fits ? 0.01 : -0.01));
            auto doc = std::make_shared<CharGridDocument>();
            ProbeSurface out(doc);
            QVERIFY(printReport(out, t.s, o));
            QCOMPARE(doc->pages.size(), 1);
            // In both cases the report stays on one page, but the closing line is the page's last
            // line only when four lines fit.
            QCOMPARE(doc->pages[0].last() == QStringLiteral("Ostrelin  Kalvex-53"), fits);
        }
    }

    void rangeOfStrangs_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<int>>("printed");
        // Strang 3 is never printed because it has neither a strang name nor a first-section name.
        QTest::newRow("the whole project") << 1 << 120 << QList<int>{1, 2, 4};
        QTest::newRow("from 2 to 3") << 2 << 3 << QList<int>{2};
        // With first above last, no strang table is printed, but the general data and the closing
        // line still are, as checked below for every row.
        QTest::newRow("first above last: no strang table") << 4 << 1 << QList<int>{};
        // Bounds outside the strangs give the same result as the whole project.
        QTest::newRow("beyond the strangs") << -5 << 500 << QList<int>{1, 2, 4};
    }
    void rangeOfStrangs() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QList<int>, printed);
        TestSession t;
        pageSettings(t.s.settings, 100);
        sample(t.s, 1);
        Project& p = t.s.project;
        p.strang[2] = p.strang[1];
        p.strang[2].Rbez.clear(); // its first section has a name: printed
        p.strang[3] = p.strang[1];
        p.strang[3].Rbez.clear();
        p.strang[3].sec[1].Tsbez.clear(); // neither: skipped
        p.strang[4] = p.strang[1];
        ReportOptions o;
        o.first = first;
        o.last = last;
        const QStringList lines = print(t.s, o)->lines();
        QList<int> got;
        static const QRegularExpression title(QStringLiteral("^Strang  (\\d+) "));
        for (const QString& l : lines)
            if (const auto m = title.match(l); m.hasMatch()) got << m.captured(1).toInt();
        QCOMPARE(got, printed);
        QVERIFY(lines.contains(QStringLiteral("Speicherdatum            04.03.2024")));
        QCOMPARE(lines.last(), QStringLiteral("Ostrelin  Kalvex-53"));
    }

    void boldMarks() {
        TestSession t;
        pageSettings(t.s.settings, 100);
        sample(t.s, 1);
        const auto doc = print(t.s);
        // boldMarks runs parallel to the page lines; each bold character is marked with B.
        const QStringList lines = doc->pages[0];
        const QStringList marks = doc->boldMarks[0];
        auto boldOf = [&](const QString& start) {
            const qsizetype k = lines.indexOf(
                lines.filter(QRegularExpression(QStringLiteral("^") + start)).value(0));
            return k < 0 ? QString() : marks[k].trimmed();
        };
        // The whole 17-character title "Strang  1    Nord" is bold.
        QCOMPARE(boldOf(QStringLiteral("Strang  1")), QString(17, u'B'));
        QCOMPARE(boldOf(QStringLiteral("Allgemeine")), QString(16, u'B'));
        QCOMPARE(boldOf(QStringLiteral("   Total")), QString(8, u'B')); // the loss alone
        QCOMPARE(boldOf(QStringLiteral("Anlage")), QString(3, u'B'));   // the page number
    }

    void printerFailures() {
        TestSession t;
        // The top margin is 0 here, so each page header starts with the line holding the page
        // number.
        pageSettings(t.s.settings, 9);
        sample(t.s, 1);
        moreSections(t.s.project, 50);
        ReportOptions o;
        o.time = kTime;
        {
            // In a page header: logged, the rest of that header skipped, the report goes on.
            auto doc = std::make_shared<CharGridDocument>();
            // The document fails when a line with this text is put, which is the second header
            // line of every page.
            doc->failOn = QStringLiteral("Software  Ostrelin");
            CharGridSurface out(doc);
            QVERIFY(printReport(out, t.s, o));
            QVERIFY(doc->ended);
            const QStringList log = t.logLines();
            // One log line per page, because every page header fails.
            QCOMPARE(log.size(), doc->pages.size());
            QVERIFY2(log[0].startsWith(QStringLiteral("Print/Kopf-Fehler Der Drucker meldet")),
                     qPrintable(log[0]));
            // No empty line below the failed header: the column headers follow at once.
            QVERIFY(doc->pages[2][2].startsWith(QStringLiteral(" Teilstrecke")));
        }
        // Removes Fehlerp.txt before the second block, whose log must hold exactly one line.
        QFile::remove(t.path(QStringLiteral("Fehlerp.txt")));
        {
            // Anywhere else: logged once, the document abandoned.
            auto doc = std::make_shared<CharGridDocument>();
            // The failure is at the line of section 3.
            doc->failOn = QStringLiteral(" 3 T3");
            CharGridSurface out(doc);
            // printReport reports the failure, and the document is aborted instead of ended.
            QVERIFY(!printReport(out, t.s, o));
            QVERIFY(!doc->ended);
            QVERIFY(doc->aborted);
            // Nothing after the failing line is printed.
            QVERIFY(doc->lines().filter(QStringLiteral(" 4 T4 ")).isEmpty());
            const QStringList log = t.logLines();
            QCOMPARE(log.size(), 1);
            QVERIFY(log[0].startsWith(QStringLiteral("Print/Drucken-Fehler Der Drucker meldet")));
        }
        QVERIFY(t.s.project.slot(0, 0).Ok); // the project is untouched
    }
};

// Runs the tests without a GUI application. The included moc file supplies the meta-object code
// for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
