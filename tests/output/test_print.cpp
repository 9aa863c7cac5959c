// The print form: its options and range, the refusal of a project with calculation
// errors, the printout through the printer chosen last, and the printer's failures.

#include "files/startup.h"
#include "forms/frmselect.h"
#include "forms/uitest.h"
#include "output/frmprint.h"
#include "output/report.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/paintersurface.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A calculated project of two small strangs; the report only reads the results.
void calculated(Session& s) {
    // The form title shows Obco. Pglen 100 keeps the whole report on one page, and Ok on slot (0,
    // 0) marks the project as free of calculation errors.
    s.Ptitel = kProgramTitle;
    s.Obco = QStringLiteral("Anlage");
    Settings& st = s.settings;
    st.Fona = {QStringLiteral("Lucida Console"), QStringLiteral("Calibri")};
    st.Fosi = {10, 12};
    st.Pglen = 100;
    Project& p = s.project;
    p.Tim = 1;
    p.TimTxt = QStringLiteral("h");
    p.slot(0, 0).Ok = true;
    for (int i = 1; i <= 2; ++i) {
        Strang& st = p.strang[i];
        st.Rbez = QStringLiteral("Strang Nr %1").arg(i);
        st.Nts = 1;
        st.sec[1].Tsbez = QStringLiteral("T1");
    }
}

// Picks out the title line of each strang: "Strang", two spaces, then its number.
QStringList titles(const CharGridDocument& doc) {
    return doc.lines().filter(QRegularExpression(QStringLiteral("^Strang  \\d")));
}

} // namespace

// Cases for the print form, for printReport on PainterSurface, and for the printer dialog opened
// from the main window.
class TestPrint : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutions();
        QLocale::setDefault(QLocale::c());
    }

    // Opening replaces a page length under one inch with 10.9. The defaults are the full level
    // (optZeilen3) and the range 1 to 120.
    void opensWithItsDefaultsAndKeepsTheRange() {
        Ui ui;
        calculated(ui.s);
        ui.s.settings.Pglen = 0.5f;
        auto* w = ui.windows.openAs<FrmPrint>(QStringLiteral("frmPrint"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kalvex-53      Drucken      Anlage"));
        QCOMPARE(ui.s.settings.Pglen, 10.9f); // a page height below an inch means nothing
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("optZeilen3"))->isChecked());
        QCOMPARE(box(w, "txtRanfa")->text(), QStringLiteral("1"));
        QCOMPARE(box(w, "txtRende")->text(), QStringLiteral("120"));
        QCOMPARE(labelText(w, "lblHlz"), QStringLiteral(" F1 = Hilfe"));
        // The exit button must not be reachable: it is either hidden or placed to the left of the
        // form.
        QVERIFY(!button(w, "cmdExit")->isVisible() || button(w, "cmdExit")->x() < 0);

        box(w, "txtRanfa")->setText(QStringLiteral("2"));
        // An end of 32000 or more is dropped, so the earlier 120 stays.
        box(w, "txtRende")->setText(QStringLiteral("40000")); // 32000 or more: ignored
        w->findChild<QRadioButton*>(QStringLiteral("optZeilen1"))->setChecked(true);
        w->close();
        // Runs pending deferred deletions, so a form deleted later on close is gone before it is
        // opened again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The range start of 2 is kept across forms, but the level goes back to optZeilen3.
        w = ui.windows.openAs<FrmPrint>(QStringLiteral("frmPrint"));
        QCOMPARE(box(w, "txtRanfa")->text(), QStringLiteral("2"));
        QCOMPARE(box(w, "txtRende")->text(), QStringLiteral("120"));
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("optZeilen3"))->isChecked());
    }

    // The error check runs on each activation of the form. While Ok is false it shows a red
    // notice, disables cmdA, and the Alt+D key also prints nothing. Activating another widget and
    // then the form again picks up the new Ok.
    void refusedWhileTheProjectHasErrors() {
        Ui ui;
        calculated(ui.s);
        ui.s.project.slot(0, 0).Ok = false;
        auto* w = ui.windows.openAs<FrmPrint>(QStringLiteral("frmPrint"));
        QVERIFY(activate(w));
        auto* meld = w->findChild<QLabel*>(QStringLiteral("lblMeld"));
        QCOMPARE(meld->text(), QStringLiteral(" Kontrollieren Sie Menü Uebersicht  "));
        QCOMPARE(meld->palette().color(QPalette::Window), QColor(255, 0, 0));
        QVERIFY(!button(w, "cmdA")->isEnabled());
        QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
        QVERIFY(ui.dialogs.documents.empty());

        // Recalculated elsewhere: the next activation lets the project be printed.
        ui.s.project.slot(0, 0).Ok = true;
        QWidget other;
        QVERIFY(activate(&other));
        QVERIFY(activate(w));
        QCOMPARE(meld->text(), QString());
        QVERIFY(button(w, "cmdA")->isEnabled());
    }

    // The second header "   Form " is printed for optZeilen2 and optZeilen3 only. "1,6" is read
    // with a decimal comma and rounds to 2. A start above the end still makes a document, but with
    // no strang in it.
    void printsTheChosenLevelAndRange_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("secondHeader");
        QTest::addColumn<QStringList>("strangs");
        QTest::newRow("full, all")
            << "optZeilen3"
            << "1"
            << "120" << true << QStringList{"Strang  1    Strang Nr 1", "Strang  2    Strang Nr 2"};
        QTest::newRow("one line, strang 2")
            << "optZeilen1"
            << "2"
            << "2" << false << QStringList{"Strang  2    Strang Nr 2"};
        QTest::newRow("three lines, 1,6 rounds to 2")
            << "optZeilen2"
            << "1,6"
            << "99" << true << QStringList{"Strang  2    Strang Nr 2"};
        QTest::newRow("first above last") << "optZeilen3"
                                          << "2"
                                          << "1" << false << QStringList{};
    }
    void printsTheChosenLevelAndRange() {
        QFETCH(QString, option);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, secondHeader);
        QFETCH(QStringList, strangs);
        Ui ui;
        calculated(ui.s);
        auto* w = ui.windows.openAs<FrmPrint>(QStringLiteral("frmPrint"));
        w->findChild<QRadioButton*>(option)->setChecked(true);
        box(w, "txtRanfa")->setText(from);
        box(w, "txtRende")->setText(to);
        button(w, "cmdA")->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(1));
        const CharGridDocument& doc = *ui.dialogs.documents[0];
        QVERIFY(doc.ended);
        QCOMPARE(titles(doc), strangs);
        QCOMPARE(!doc.lines().filter(QStringLiteral("   Form ")).isEmpty(), secondHeader);
        // The print time is the time the form opened, on every page.
        QVERIFY(doc.pages[0][0].endsWith(QStringLiteral("05.03.2024 09:07")));
        // Each successful printout adds " ok" to the label.
        QCOMPARE(labelText(w, "lblA"), QStringLiteral(" ok"));
        button(w, "cmdA")->click();
        QCOMPARE(labelText(w, "lblA"), QStringLiteral(" ok ok"));
        QCOMPARE(ui.dialogs.documents[1]->lines(), doc.lines()); // again from page 1
    }

    // printFailOn makes the test printer fail once that text is printed. The document is aborted,
    // no " ok" appears, and one log line and one notice are written. The project keeps Ok and is
    // not marked changed.
    void printerFailureStopsWithoutOk() {
        Ui ui;
        calculated(ui.s);
        auto* w = ui.windows.openAs<FrmPrint>(QStringLiteral("frmPrint"));
        ui.dialogs.printFailOn = QStringLiteral("Strang Nr 2");
        button(w, "cmdA")->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(1));
        QVERIFY(ui.dialogs.documents[0]->aborted);
        QCOMPARE(labelText(w, "lblA"), QString());
        QCOMPARE(ui.t.logLines().size(), 1);
        QVERIFY(ui.t.logLines()[0].startsWith(QStringLiteral("Print/Drucken-Fehler ")));
        QCOMPARE(ui.t.notices.size(), 1);
        QVERIFY(ui.s.project.slot(0, 0).Ok);
        QVERIFY(!ui.s.Changed);
    }

    // Without a printer the printer dialog offers a PDF file; when none was chosen, or it
    // cannot be written, the report says so through the error log.
    void printerThatCannotStartIsReported_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no PDF file chosen")
            << QString() << "Print/Drucken-Fehler kein Drucker eingerichtet und keine PDF-Datei";
        QTest::newRow("folder missing") << "/kein/Ordner/x.pdf"
                                        << "Print/Drucken-Fehler die Datei /kein/Ordner/x.pdf kann";
    }
    // printReport returns false when the surface cannot start. Each case writes exactly one log
    // line with the expected start.
    void printerThatCannotStartIsReported() {
        QFETCH(QString, file);
        QFETCH(QString, logged);
        TestSession t;
        calculated(t.s);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        {
            PainterSurface out(printer);
            QVERIFY(!printReport(out, t.s, ReportOptions{}));
        }
        QCOMPARE(t.logLines().size(), 1);
        QVERIFY2(t.logLines()[0].startsWith(logged), qPrintable(t.logLines()[0]));
    }

    // A PDF file is written whole or not at all: a failed printout leaves the old file.
    void pdfFileReplacedOnlyByAWholeReport() {
        TestSession t;
        calculated(t.s);
        const QString file = t.path(QStringLiteral("bericht.pdf"));
        writeBytes(file, "alt");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        {
            PainterSurface out(printer);
            out.setFont(QStringLiteral("Lucida Console"), false, 10);
            out.text(QStringLiteral("abgebrochen"));
            // Aborting must leave the old bytes in place, not a partial PDF.
            out.abort();
        }
        QCOMPARE(readBytes(file), QByteArray("alt"));
        {
            PainterSurface out(printer);
            QVERIFY(printReport(out, t.s, ReportOptions{}));
        }
        QVERIFY(readBytes(file).startsWith("%PDF-"));
        QVERIFY(readBytes(file).trimmed().endsWith("%%EOF"));
        // After the whole report, only bericht.pdf is left, with no other file starting with that
        // name.
        QCOMPARE(QDir(t.dir.path()).entryList({QStringLiteral("bericht*")}, QDir::Files),
                 QStringList{QStringLiteral("bericht.pdf")});
    }

    // The shipped settings put the report's 93 columns inside the printable area of A4
    // and of US Letter on a printer that cannot print the outer quarter inch, with room
    // on both sides, and its lines above that area's bottom.
    void shippedSettingsFitA4AndLetter_data() {
        // The paper size is passed as an int column.
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Letter") << int(QPageSize::Letter);
    }
    // One column is the advance of W in printer pixels divided by the printer's DPI, which gives
    // inches. For A4 with a quarter inch lost on each side, the area is 8.27 - 0.5 = 7.77 inches
    // wide. Both the left margin of Rand[1] columns and what is left after 93 more columns must be
    // at least 0.15 inch. Pglen must also fit the area height less 0.15 inch: 11.69 - 0.5 - 0.15 =
    // 11.04 on A4, and 10.35 on Letter.
    void shippedSettingsFitA4AndLetter() {
        QFETCH(int, paper);
        TestSession t;
        t.installData();
        QVERIFY(LoadStartup(t.s));
        const Settings& st = t.s.settings;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const double edge = 0.25; // inch the printer cannot reach, each side
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(paper)),
                                          QPageLayout::Portrait, QMarginsF(edge, edge, edge, edge),
                                          QPageLayout::Inch));
        QFont font(st.Fona[0]);
        font.setPointSizeF(st.Fosi[0]);
        const double column =
            QFontMetricsF(font, &printer).horizontalAdvance(u'W') / printer.logicalDpiX();
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Inch);
        const double room = 0.15; // inch left free inside the printable area
        const double left = st.Rand[1] * column;
        const double right = area.width() - (st.Rand[1] + 93) * column;
        QVERIFY2(left >= room && right >= room,
                 qPrintable(QStringLiteral("left %1, right %2 inch").arg(left).arg(right)));
        QVERIFY2(st.Pglen <= area.height() - room, qPrintable(QString::number(st.Pglen)));
    }

    // Ctrl+P first shows the printer dialog once, and the form opens even if it is cancelled. F1
    // on the form opens the administration help and sets HlpFile. Escape closes the form; the wait
    // lets the closing events run before the window list is checked.
    void mainWindowAsksForThePrinterThenOpensTheForm() {
        Ui ui;
        ui.t.installData();
        const auto main = startMainWindow(ui.windows, QString());
        QVERIFY(main);
        calculated(ui.s);
        auto* print = main->findChild<QAction*>(QStringLiteral("mnuFPrint"));
        QCOMPARE(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        ui.dialogs.printers << false; // cancelled: the form opens all the same
        print->trigger();
        QCOMPARE(ui.dialogs.texts(QStringLiteral("printer")).size(), 1);
        auto* w = ui.windows.findAs<FrmPrint>(QStringLiteral("frmPrint"));
        QVERIFY(w);
        QVERIFY(activate(w));
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(ui.s.HlpFile, ui.t.path(QStringLiteral("2_Administration.hlp")));
        QVERIFY(ui.windows.find(QStringLiteral("frmHlp")));
        ui.windows.close(QStringLiteral("frmHlp"));
        QVERIFY(activate(w));
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !ui.windows.find(QStringLiteral("frmPrint")); }));
    }
};

QTEST_MAIN(TestPrint)
#include "test_print.moc"
