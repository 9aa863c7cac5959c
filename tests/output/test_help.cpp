// The help windows, the help printout and the two print surfaces.

#include "files/startup.h"
#include "forms/uitest.h"
#include "output/frmbmp.h"
#include "output/frmhlp.h"
#include "output/helpprint.h"
#include "ui/fonts.h"
#include "ui/paintersurface.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

namespace {

// Expected last line of every help printout made with pageSettings: four spaces for the left
// margin Rand[1] = 4, then the program name and the print date passed to printHelpText. With the
// shipped margin of 7 the same text follows seven spaces instead.
const QString kFooter = QStringLiteral("    Software Kalvex-53      05.03.2024");

// Fills a HelpLines array from index 1 up, leaving index 0 unused. Text longer than kHelpLines is
// cut off, and slots past a short text keep their default empty value. For example, 20 strings
// fill slots 1 to 20.
HelpLines helpLines(const QStringList& text) {
    HelpLines lines{};
    for (int j = 1; j <= kHelpLines && j <= text.size(); ++j) lines[j] = text[j - 1];
    return lines;
}

// Builds stem+number for each number in the inclusive range, so numbered("Z", 1, 3) gives Z1, Z2,
// Z3. If from is above to, the list is empty.
QStringList numbered(const QString& stem, int from, int to) {
    QStringList out;
    for (int k = from; k <= to; ++k) out << stem + QString::number(k);
    return out;
}

// Printout settings: the first font at 10 pt, Rand as the pair (empty lines on top, left margin in
// columns), and Pglen as the page length in inches. At one sixth of an inch per line, a Pglen of
// 1.5 is nine lines.
Settings pageSettings(int top, float pglen) {
    Settings st;
    st.Fona[0] = QStringLiteral("Lucida Console");
    st.Fosi[0] = 10; // line height 1/6 inch
    st.Rand = {static_cast<qint16>(top), 4};
    st.Pglen = pglen;
    return st;
}

// Ends every line with CR LF, the last one too, so the file has no unterminated final line.
void writeHelp(const QString& path, const QStringList& lines) {
    writeText(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Saves a solid-colour BMP of the given size. A failed save makes QVERIFY return from this helper
// only, but the failure is still recorded for the running test.
void writePicture(const QString& path, QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QVERIFY(img.save(path, "BMP"));
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows for the slot of
// the same name without the suffix.
class TestHelp : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before all cases. The C locale keeps number and text formatting independent of the
    // machine's locale.
    void initTestCase() {
        installFontSubstitutions();
        QLocale::setDefault(QLocale::c());
    }

    // Both help font sizes (9 pt unzoomed, 10 pt zoomed) must be fixed pitch. The proportional
    // font shows that the check can fail at all.
    void fixedPitchFontsAreFixedPitch() {
        QVERIFY(hasEvenAdvance(lucidaConsole(9)));
        QVERIFY(hasEvenAdvance(lucidaConsole(10)));
        QVERIFY(!hasEvenAdvance(calibri()));
    }

    // The screen keeps at most four empty lines in a row and ends each shown line with a newline.
    // For A, ten empties, B: A, four empties, B, then four empties taken from the empty slots
    // after B. A 400-line file shows Z1 to Z380 and nothing after them.
    void screenShowsFourEmptyLinesAtMost_data() {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("shown");
        QStringList gap{QStringLiteral("A")};
        for (int k = 0; k < 10; ++k) gap << QString();
        gap << QStringLiteral("B");
        QTest::newRow("run of ten empty lines") << gap << QStringLiteral("A\n\n\n\n\nB\n\n\n\n\n");
        QTest::newRow("only the first 380 lines")
            << numbered(QStringLiteral("Z"), 1, 400)
            << numbered(QStringLiteral("Z"), 1, 380).join(u'\n') + u'\n';
    }
    void screenShowsFourEmptyLinesAtMost() {
        QFETCH(QStringList, file);
        QFETCH(QString, shown);
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        writeHelp(ui.t.path(QStringLiteral("7_Test.hlp")), file);
        ui.windows.showHelp(QStringLiteral("7_Test.hlp"));
        auto* w = ui.windows.findAs<FrmHlp>(QStringLiteral("frmHlp"));
        QVERIFY(w);
        QCOMPARE(w->findChild<QPlainTextEdit*>(QStringLiteral("txtHlp"))->toPlainText(), shown);
        // Slot 381 is empty in both rows, so the window stores no more than 380 lines even when
        // the file has 400.
        QCOMPARE(w->lines()[381], QString());
        // Neither a long run of empty lines nor an overlong file is reported to the user.
        QVERIFY(ui.t.notices.isEmpty());
    }

    void printout_data() {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<int>("top");
        QTest::addColumn<float>("pglen");
        QTest::addColumn<QStringList>("printed");
        QStringList gap{QStringLiteral("A")};
        for (int k = 0; k < 10; ++k) gap << QString();
        gap << QStringLiteral("B");
        QTest::newRow("fifth empty line ends the text with the footer")
            << gap << 0 << 11.f << QStringList{QStringLiteral("    A"), "", "", "", "", kFooter};
        QStringList long400 = numbered(QStringLiteral("Z"), 1, 400);
        QStringList first380;
        for (const QString& z : numbered(QStringLiteral("Z"), 1, 380)) first380 << "    " + z;
        QTest::newRow("no gap before line 381: no footer") << long400 << 0 << 1000.f << first380;
        QStringList foot = numbered(QStringLiteral("L"), 1, 5);
        foot << QString() << QString() << QStringLiteral("L8");
        QTest::newRow("gap at the foot of a page goes to the next page")
            << foot << 1 << 1.5f
            << QStringList{"", "    L1", "    L2", "    L3", "    L4", "    L5", "<Seite>",
                           "", "    L8", "",       "",       "",       "",       kFooter};
    }
    // The test keeps its own pointer to the shared document so it can read the lines after
    // printing. ended shows that printHelpText closed the document.
    void printout() {
        QFETCH(QStringList, file);
        QFETCH(int, top);
        QFETCH(float, pglen);
        QFETCH(QStringList, printed);
        auto doc = std::make_shared<CharGridDocument>();
        CharGridSurface out(doc);
        printHelpText(out, pageSettings(top, pglen), helpLines(file), kProgramTitle,
                      QDate(2024, 3, 5));
        QVERIFY(doc->ended);
        QCOMPARE(doc->lines(), printed);
    }

    // Loading the shipped startup settings makes the print use the shipped margins rather than
    // those of pageSettings.
    void printButtonUsesThePrinterDialog() {
        Ui ui;
        ui.t.installData();
        QVERIFY(LoadStartup(ui.s));
        writeHelp(ui.t.path(QStringLiteral("1_Info.hlp")), {QStringLiteral("Info")});
        ui.windows.showHelp(QStringLiteral("1_Info.hlp"));
        QWidget* w = ui.windows.find(QStringLiteral("frmHlp"));
        auto* print = w->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        // Queues the answer for the next printer dialog. A cancelled dialog must produce no
        // document, and an accepted one exactly one.
        ui.dialogs.printers << false; // the printer dialog cancelled
        print->click();
        QVERIFY(ui.dialogs.documents.empty());
        ui.dialogs.printers << true;
        print->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(1));
        const QStringList lines = ui.dialogs.documents[0]->lines();
        // The shipped settings: 10 empty lines on top, left margin 7, so column 8.
        QCOMPARE(lines.value(10), QString(7, u' ') + QStringLiteral("Info"));
        QCOMPARE(lines.last(),
                 QString(7, u' ') + QStringLiteral("Software Kalvex-53      05.03.2024"));
    }

    // Zoom toggles between 9 pt with the label + and 10 pt with the label -. Zooming in widens the
    // window to at least 767 pixels, and the text box keeps the window's full width. The third
    // click leaves the zoom on before the move, resize and Escape, and the next help window takes
    // over that zoom, size and position.
    void zoomTogglesAndIsRemembered() {
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        writeHelp(ui.t.path(QStringLiteral("1_Info.hlp")), {QStringLiteral("Info")});
        ui.windows.showHelp(QStringLiteral("1_Info.hlp"));
        auto* w = ui.windows.findAs<FrmHlp>(QStringLiteral("frmHlp"));
        auto* zoom = w->findChild<QPushButton*>(QStringLiteral("cmdZoom"));
        auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("txtHlp"));
        // Starts narrower than 767 so that the widening on zoom can be seen.
        w->resize(600, 400);
        QCOMPARE(zoom->text(), QStringLiteral("+"));
        QCOMPARE(text->font().pointSizeF(), 9.0);
        zoom->click();
        QCOMPARE(zoom->text(), QStringLiteral("-"));
        QCOMPARE(text->font().pointSizeF(), 10.0);
        QVERIFY(w->width() >= 767);
        QCOMPARE(text->width(), w->width()); // the box follows the window
        zoom->click();
        QCOMPARE(text->font().pointSizeF(), 9.0);
        zoom->click();
        w->move(40, 30);
        w->resize(800, 500);
        // Escape only hides the window. The later showHelp builds a new one, as again != w proves.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());

        ui.windows.showHelp(QStringLiteral("1_Info.hlp"));
        auto* again = ui.windows.findAs<FrmHlp>(QStringLiteral("frmHlp"));
        QVERIFY(again != w);
        QCOMPARE(again->fontSize(), 10.f);
        QCOMPARE(again->findChild<QPushButton*>(QStringLiteral("cmdZoom"))->text(),
                 QStringLiteral("-"));
        QCOMPARE(again->size(), QSize(800, 500));
        QCOMPARE(again->pos(), QPoint(40, 30));
    }

    // A file that cannot be opened still gives a help window with empty text. It writes one log
    // line naming the full path, with the reason after the colon left unchecked.
    void missingHelpFileIsLogged() {
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        ui.windows.showHelp(QStringLiteral("3_Druckverlust.hlp"));
        auto* w = ui.windows.findAs<FrmHlp>(QStringLiteral("frmHlp"));
        QVERIFY(w);
        QVERIFY(w->findChild<QPlainTextEdit*>(QStringLiteral("txtHlp"))->toPlainText().isEmpty());
        QCOMPARE(ui.t.logLines().size(), 1);
        QVERIFY(ui.t.logLines()[0].startsWith(QStringLiteral("Hlp-Fehler beim Oeffnen von ") +
                                              ui.t.path(QStringLiteral("3_Druckverlust.hlp")) +
                                              QStringLiteral(": ")));
    }

    // The window follows the extension without regard to case, so .BMP opens the picture window. A
    // letter before the underscore is accepted as well as a digit.
    void manualOpensTextOrPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::newRow("text help") << "2_Administration.hlp"
                                   << "frmHlp";
        QTest::newRow("reference list") << "a_Zeta.hlp"
                                        << "frmHlp";
        QTest::newRow("picture, upper-case extension") << "6_Plan.BMP"
                                                       << "frmBmp";
    }
    void manualOpensTextOrPicture() {
        QFETCH(QString, name);
        QFETCH(QString, window);
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        const QString path = ui.t.path(name);
        // Picture rows need a real BMP so that the picture window can load it.
        if (name.endsWith(QStringLiteral("BMP")))
            writePicture(path, QSize(200, 100), Qt::yellow);
        else
            writeHelp(path, {QStringLiteral("Text")});
        ui.dialogs.files << path;
        ui.windows.openManual(nullptr);
        const auto& d = ui.dialogs.shown.last();
        QCOMPARE(d.title, QStringLiteral("Kalvex-53      Handbuch"));
        QCOMPARE(d.file.proposed, ui.t.path(QStringLiteral("?_*.??p")));
        QCOMPARE(d.file.filterName, QStringLiteral("Hilfe-Dateien  *.hlp,  *.bmp"));
        QCOMPARE(d.file.filterPattern, QStringLiteral("?_*.??p"));
        QVERIFY(ui.windows.find(window));
        QCOMPARE(ui.s.HlpFile, path);
        QVERIFY(ui.t.notices.isEmpty());
    }

    // A name of the form stem n-m is page n of m pictures: 4_Schema1-3.bmp is page 1 of 3. Paging
    // wraps around at both ends, and HlpFile follows the page shown.
    void pictureSeriesPages() {
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        writePicture(ui.t.path(QStringLiteral("4_Schema1-3.bmp")), QSize(100, 50), Qt::red);
        writePicture(ui.t.path(QStringLiteral("4_Schema2-3.bmp")), QSize(900, 700), Qt::green);
        writePicture(ui.t.path(QStringLiteral("4_Schema3-3.bmp")), QSize(300, 600), Qt::blue);
        ui.dialogs.files << ui.t.path(QStringLiteral("4_Schema1-3.bmp"));
        ui.windows.openManual(nullptr);
        auto* w = ui.windows.findAs<FrmBmp>(QStringLiteral("frmBmp"));
        QVERIFY(w);
        w->resize(780, 570);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kalvex-53      Hilfe      ") +
                                       ui.t.path(QStringLiteral("4_Schema1-3.bmp")));
        auto* next = w->findChild<QPushButton*>(QStringLiteral("cmdNext"));
        auto* prev = w->findChild<QPushButton*>(QStringLiteral("cmdPrev"));
        auto* picture = w->findChild<QLabel*>(QStringLiteral("Picture2"));
        QVERIFY(next->isVisible() && prev->isVisible());
        QCOMPARE(w->page(), 1);
        QCOMPARE(w->pageCount(), 3);
        // A picture smaller than the window gets a label the size of the shown area rather than
        // the picture's own size.
        QCOMPARE(picture->size(), QSize(760, 534)); // small pictures sit on a white area

        next->click();
        QCOMPARE(w->page(), 2);
        QVERIFY(ui.s.HlpFile.endsWith(QStringLiteral("4_Schema2-3.bmp")));
        QCOMPARE(picture->size(), QSize(900, 700));
        w->resize(780, 571); // the scroll ranges follow at the next resize
        auto* h = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        auto* v = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        QVERIFY(h->isVisible() && v->isVisible());
        // The horizontal range is the picture width minus the window width: 900 - 780 = 120.
        QCOMPARE(h->maximum(), 900 - 780);
        QCOMPARE(v->singleStep(), 15);
        QCOMPARE(v->pageStep(), 150);
        v->setValue(100);
        // Scrolling moves the label itself, so a value of 100 puts its top at -100.
        QCOMPARE(picture->y(), -100);

        // Starting from page 2, the first click goes to page 3 and the second wraps to page 1.
        next->click();
        next->click();
        QCOMPARE(w->page(), 1); // from the last page back to the first
        prev->click();
        QCOMPARE(w->page(), 3);
        QVERIFY(ui.s.HlpFile.endsWith(QStringLiteral("4_Schema3-3.bmp")));

        ui.dialogs.printers << true;
        w->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QCOMPARE(ui.dialogs.documents.size(), size_t(1));
        // The window's picture in the screen's pixels.
        const QSize pixels = w->size() * w->devicePixelRatioF();
        // The printout holds one image the size of the window in device pixels, not the 300x600
        // picture file.
        QCOMPARE(ui.dialogs.documents[0]->images,
                 QStringList{QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height())});
        QVERIFY(ui.t.notices.isEmpty());
    }

    // A name without the n-m part hides both paging buttons. A 40x40 picture needs no scroll bar.
    void pictureWithoutSeriesHidesPaging() {
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        const QString path = ui.t.path(QStringLiteral("5_Bild.bmp"));
        writePicture(path, QSize(40, 40), Qt::gray);
        ui.s.HlpFile = path;
        QWidget* w = ui.windows.open(QStringLiteral("frmBmp"));
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("cmdNext"))->isVisible());
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("cmdPrev"))->isVisible());
        QVERIFY(!w->findChild<QScrollBar*>(QStringLiteral("HScroll1"))->isVisible());
    }

    // A picture that will not load still opens the window and logs one line.
    void missingPictureIsLogged() {
        Ui ui;
        ui.s.Ptitel = kProgramTitle;
        ui.s.HlpFile = ui.t.path(QStringLiteral("4_Fehlt1-2.bmp"));
        auto* w = ui.windows.openAs<FrmBmp>(QStringLiteral("frmBmp"));
        QVERIFY(w);
        QCOMPARE(ui.t.logLines().size(), 1);
        QVERIFY(ui.t.logLines()[0].startsWith(QStringLiteral("Bmp-Fehler beim Oeffnen: ")));
        // A broken page keeps the picture it had.
        writePicture(ui.t.path(QStringLiteral("4_Fehlt2-2.bmp")), QSize(800, 600), Qt::cyan);
        // Page 2 of 2 loads at 800x600.
        w->next();
        writeBytes(ui.t.path(QStringLiteral("4_Fehlt1-2.bmp")), "kein Bild");
        // Wrapping back to page 1, now a file with no image in it, logs a second line and leaves
        // the 800x600 picture in place.
        w->next();
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Picture2"))->size(), QSize(800, 600));
        QCOMPARE(ui.t.logLines().size(), 2);
    }

    // Columns count from 1. After "ab", tab(5) pads to "ab  " so x lands in column 5. After "abcd"
    // the cursor is already there. After "abcdef" it is past it, so x goes on a new line behind
    // four spaces.
    void tabRule_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("left of the column moves there") << "ab" << 5 << QStringList{"ab  x"};
        QTest::newRow("at the column stays") << "abcd" << 5 << QStringList{"abcdx"};
        QTest::newRow("right of it goes to the next line")
            << "abcdef" << 5 << QStringList{"abcdef", "    x"};
    }
    void tabRule() {
        QFETCH(QString, before);
        QFETCH(int, column);
        QFETCH(QStringList, lines);
        auto doc = std::make_shared<CharGridDocument>();
        CharGridSurface out(doc);
        out.text(before);
        out.tab(column);
        out.text(QStringLiteral("x"));
        out.end();
        QCOMPARE(doc->lines(), lines);
    }

    // The block around the surface ends its lifetime before the PDF is read back. y() is measured
    // in inches, so y * 6 counts lines of one sixth of an inch.
    void painterSurfacePrintsPages() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("hilfe.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        {
            PainterSurface out(printer);
            QVERIFY(out.ok());
            out.setFont(QStringLiteral("Lucida Console"), false, 10);
            out.text(QStringLiteral("abc"));
            QCOMPARE(qRound(out.y() * 6), 0);
            out.tab(11);
            out.text(QStringLiteral("x"));
            out.lineEnd();
            QCOMPARE(qRound(out.y() * 6), 1); // 10 pt: one sixth of an inch per line
            QStringList text = numbered(QStringLiteral("Zeile "), 1, 20);
            // Twenty lines plus the top lines, the trailing empties and the footer at nine lines
            // per page must give at least three pages, on top of the line already written.
            printHelpText(out, pageSettings(0, 1.5f), helpLines(text), kProgramTitle,
                          QDate(2024, 3, 5));
        }
        const QByteArray bytes = readBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        // [^s] counts page objects while skipping the /Pages tree node.
        const auto pages = QString::fromLatin1(bytes).count(
            QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
