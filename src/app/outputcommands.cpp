/*
 * Runs the report and graphic commands without a display. runOutputCommand switches Qt to its
 * offscreen platform, turns the options into ReportOptions or a zoom, loads the start-up files and
 * the project, and recalculates the network. It then hands the result to writeGraphic (SVG or PNG,
 * chosen by the output suffix) or to writeReport (character-grid text or PDF). A graphic is drawn
 * whatever the state of the network, but a report only when the network's first slot is OK.
 * Failures are told on one shared standard-error stream and end in their own exit status.
 */
#include "outputcommands.h"

#include "app/commandline.h"
#include "app/programfolder.h"
#include "app/qttexts.h"
#include "app/standardoutput.h"
#include "calc/recalc.h"
#include "exitstatus.h"
#include "files/projectfile.h"
#include "files/errorlog.h"
#include "files/startup.h"
#include "files/wholefile.h"
#include "model/session.h"
#include "output/grafik.h"
#include "output/report.h"
#include "ui/fonts.h"
#include "ui/printsurface.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace {

// One format both parses --time and prints the stamp, so a given time comes out in the same shape
// as the current one.
const QString kTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm");

// Built on first use and shared by every message of this file, so they reach standard error
// through one stream in the order written.
QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// A false from printReport ends the command before anything is saved.
int writeReport(Session& s, const ReportOptions& o, const QString& out, bool pdf) {
    if (!pdf) {
        // Shared because the surface keeps the document too; its text is read only after printing
        // has filled it.
        auto doc = std::make_shared<CharGridDocument>();
        CharGridSurface surface(doc);
        if (!printReport(surface, s, o)) return ExitUnwritable;
        return saveOutputFile(out, doc->text().toUtf8());
    }
    // The printer's own PDF output, drawn in memory and saved whole by the print surface.
    return printReportPdf(s, o, out) ? ExitOk : ExitUnwritable;
}

int writeGraphic(const Project& p, float zoom, const QString& out, bool svg) {
    if (svg) {
        const QByteArray bytes = grafikSvg(p, zoom);
        // An empty result counts as a failed drawing, and no file is written.
        if (bytes.isEmpty()) {
            err() << visibleControls(saveFailureText(out, QStringLiteral("die Zeichnung ist misslungen")))
                  << Qt::endl;
            return ExitUnwritable;
        }
        return saveOutputFile(out, bytes);
    }
    // The PNG is encoded into memory first, so the output file is written only when the image is
    // whole. A null image and a failed encoding both end in ExitUnwritable.
    const QImage image = grafikImage(p, zoom);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (image.isNull() || !writeGrafikPng(png, image)) {
        err() << visibleControls(saveFailureText(out, QStringLiteral("das Bild ist zu groß")))
              << Qt::endl;
        return ExitUnwritable;
    }
    return saveOutputFile(out, png.data());
}

} // namespace

int runOutputCommand(int argc, char** argv, const CommandLine& cl) {
    // Text and pictures need fonts and a paint device, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvex"));
    installGermanQtTexts();
    installFontSubstitutions();

    // The command line has been checked before: every value here is a valid one.
    const QString in = QFileInfo(cl.arguments.value(0)).absoluteFilePath();
    const QString out = QFileInfo(cl.output).absoluteFilePath();
    // Lower-cased, so that both OUT.PDF and out.pdf choose the PDF path.
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool report = cl.command == u"report";
    ReportOptions o;
    float zoom = grafik::kDefaultZoom;
    if (report) {
        const QString detail = cl.value(QStringLiteral("--detail"), QStringLiteral("full"));
        // "1" gives one line, "3" three lines, and any other value, including the default "full",
        // the full report.
        o.detail = detail == u"1"   ? ReportDetail::OneLine
                   : detail == u"3" ? ReportDetail::ThreeLines
                                    : ReportDetail::Full;
        o.first = cl.value(QStringLiteral("--from"), QStringLiteral("1")).toInt();
        o.last = cl.value(QStringLiteral("--to"), QStringLiteral("120")).toInt();
        o.time = cl.isSet(QStringLiteral("--time"))
                     ? QDateTime::fromString(cl.value(QStringLiteral("--time")), kTimeFormat)
                           .toString(kTimeFormat)
                     : QDateTime::currentDateTime().toString(kTimeFormat);
    } else if (cl.isSet(QStringLiteral("--zoom"))) {
        zoom = cl.value(QStringLiteral("--zoom")).toFloat();
    }

    Session s;
    s.programDir = programFolder();
    s.notify = [](const QString&, const QString& text) { err() << text << Qt::endl; };
    // The start-up files come first; the project is read against them.
    if (!LoadStartup(s)) return ExitStartup;
    if (!ReadProject(s, in)) return ExitUnreadable;
    calc::recalcNetwork(s);
    if (!report) return writeGraphic(s.project, zoom, out, suffix == u"svg");
    // The report needs a calculated network. Without one, nothing is written and the status is
    // ExitIncomplete.
    if (!s.project.slot(0, 0).Ok) {
        err() << "Kontrollieren Sie Menü Uebersicht" << Qt::endl;
        return ExitIncomplete;
    }
    return writeReport(s, o, out, suffix == u"pdf");
}
