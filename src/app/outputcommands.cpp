#include "outputcommands.h"

#include "app/commandline.h"
#include "app/programfolder.h"
#include "app/qttexts.h"
#include "calc/recalc.h"
#include "exitstatus.h"
#include "files/projectfile.h"
#include "files/startup.h"
#include "model/session.h"
#include "output/grafik.h"
#include "output/report.h"
#include "ui/fonts.h"
#include "ui/printsurface.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <memory>

namespace {

const QString kTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm");
constexpr float kMinZoom = 0.2f;
constexpr float kMaxZoom = 4.0f;

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int usage(const QString& command) {
    err() << "kalvex: Aufruf: " << (command == u"graphic" ? graphicUsage() : reportUsage())
          << Qt::endl
          << seeHelpText() << Qt::endl;
    return ExitUsage;
}

// Writes the whole file or nothing: a failed write leaves no half-written output.
int writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        err() << "Fehler beim Speichern von " << QFileInfo(path).absoluteFilePath() << ": "
              << file.errorString() << Qt::endl;
        file.cancelWriting();
        return ExitUnwritable;
    }
    return ExitOk;
}

int writeReport(Session& s, const ReportOptions& o, const QString& out, bool pdf) {
    if (!pdf) {
        auto doc = std::make_shared<CharGridDocument>();
        CharGridSurface surface(doc);
        if (!printReport(surface, s, o)) return ExitUnwritable;
        const QByteArray text = doc->text().toUtf8();
        return writeAtomically(out, [&](QIODevice& f) { return f.write(text) == text.size(); });
    }
    // The printer's own PDF output into a scratch file, then moved into place whole.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err() << "Fehler beim Speichern von " << out << ": kein temporärer Ordner" << Qt::endl;
        return ExitUnwritable;
    }
    const QString pdfPath = scratch.filePath(QStringLiteral("report.pdf"));
    if (!printReportPdf(s, o, pdfPath)) return ExitUnwritable;
    QFile made(pdfPath);
    if (!made.open(QIODevice::ReadOnly)) {
        err() << "Fehler beim Speichern von " << out << ": " << made.errorString() << Qt::endl;
        return ExitUnwritable;
    }
    const QByteArray bytes = made.readAll();
    return writeAtomically(out, [&](QIODevice& f) { return f.write(bytes) == bytes.size(); });
}

int writeGraphic(const Project& p, float zoom, const QString& out, bool svg) {
    if (svg) return writeAtomically(out, [&](QIODevice& f) { return writeGrafikSvg(f, p, zoom); });
    const QImage image = grafikImage(p, zoom);
    if (image.isNull()) {
        err() << "Fehler beim Speichern von " << QFileInfo(out).absoluteFilePath()
              << ": das Bild ist zu groß" << Qt::endl;
        return ExitUnwritable;
    }
    return writeAtomically(out, [&](QIODevice& f) { return writeGrafikPng(f, image); });
}

} // namespace

bool isOutputCommand(int argc, char** argv) {
    if (argc < 2) return false;
    const QByteArray cmd(argv[1]);
    if (cmd != "report" && cmd != "graphic") return false;
    // Help and version are the program's own, whatever the command.
    for (int k = 2; k < argc; ++k) {
        const QByteArray a(argv[k]);
        if (a == "-h" || a == "--help" || a == "-v" || a == "--version") return false;
    }
    return true;
}

int runOutputCommand(int argc, char** argv) {
    // Text and pictures need fonts and a paint device, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvex"));
    installGermanQtTexts();
    installFontSubstitutions();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kalvex-53: Druckverluste in Rohr- und Kanalnetzen"));
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("report | graphic"));
    parser.addPositionalArgument(QStringLiteral("IN.kx"), QStringLiteral("Projektdatei"));
    const QCommandLineOption outOpt(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Ausgabedatei (.pdf, .txt; .png, .svg)."),
                                    QStringLiteral("OUT"));
    const QCommandLineOption detailOpt(QStringLiteral("detail"),
                                       QStringLiteral("Detaillierungsgrad: 1, 3 oder full."),
                                       QStringLiteral("1|3|full"), QStringLiteral("full"));
    const QCommandLineOption fromOpt(QStringLiteral("from"), QStringLiteral("von Strang"),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption toOpt(QStringLiteral("to"), QStringLiteral("bis Strang"),
                                   QStringLiteral("N"), QStringLiteral("120"));
    const QCommandLineOption timeOpt(QStringLiteral("time"),
                                     QStringLiteral("Druckzeit im Seitenkopf."),
                                     QStringLiteral("dd.mm.yyyy hh:mm"));
    const QCommandLineOption zoomOpt(QStringLiteral("zoom"), QStringLiteral("Zoom der Grafik."),
                                     QStringLiteral("Z"), QStringLiteral("1.4"));
    parser.addOptions({outOpt, detailOpt, fromOpt, toOpt, timeOpt, zoomOpt});
    const QString command = QString::fromLocal8Bit(argv[1]);
    if (!parser.parse(QCoreApplication::arguments())) {
        err() << "kalvex: " << parser.errorText() << Qt::endl;
        return usage(command);
    }
    const QStringList args = parser.positionalArguments();
    const QString out = parser.value(outOpt);
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool report = command == u"report";
    if (args.size() != 2 || out.isEmpty()) return usage(command);

    ReportOptions o;
    float zoom = grafik::kDefaultZoom;
    if (report) {
        if (parser.isSet(zoomOpt) || (suffix != u"pdf" && suffix != u"txt")) return usage(command);
        const QString detail = parser.value(detailOpt);
        if (detail == u"1")
            o.detail = ReportDetail::OneLine;
        else if (detail == u"3")
            o.detail = ReportDetail::ThreeLines;
        else if (detail == u"full")
            o.detail = ReportDetail::Full;
        else
            return usage(command);
        // The range as the print form's boxes take it: whole numbers below 32000.
        bool okFrom = false, okTo = false;
        o.first = parser.value(fromOpt).toInt(&okFrom);
        o.last = parser.value(toOpt).toInt(&okTo);
        if (!okFrom || !okTo || std::abs(o.first) >= 32000 || std::abs(o.last) >= 32000)
            return usage(command);
        if (parser.isSet(timeOpt)) {
            const QDateTime t = QDateTime::fromString(parser.value(timeOpt), kTimeFormat);
            if (!t.isValid()) return usage(command);
            o.time = t.toString(kTimeFormat);
        } else {
            o.time = QDateTime::currentDateTime().toString(kTimeFormat);
        }
    } else {
        if (parser.isSet(detailOpt) || parser.isSet(fromOpt) || parser.isSet(toOpt) ||
            parser.isSet(timeOpt) || (suffix != u"png" && suffix != u"svg"))
            return usage(command);
        bool ok = false;
        zoom = parser.value(zoomOpt).toFloat(&ok);
        if (!ok || !(zoom >= kMinZoom && zoom <= kMaxZoom)) return usage(command);
    }

    Session s;
    s.programDir = programFolder();
    s.notify = [](const QString&, const QString& text) { err() << text << Qt::endl; };
    if (!LoadStartup(s)) return ExitStartup;
    if (!ReadProject(s, args[1])) return ExitUnreadable;
    calc::RecalcNetwork(s);
    if (!report) return writeGraphic(s.project, zoom, out, suffix == u"svg");
    if (!s.project.slot(0, 0).Ok) {
        err() << "Kontrollieren Sie Menü Uebersicht" << Qt::endl;
        return ExitIncomplete;
    }
    return writeReport(s, o, out, suffix == u"pdf");
}
