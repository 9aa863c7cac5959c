#include "resultcommands.h"

#include "app/commandline.h"
#include "app/programfolder.h"
#include "app/qttexts.h"
#include "calc/networksummary.h"
#include "calc/pipesizing.h"
#include "calc/recalc.h"
#include "calc/resultcsv.h"
#include "exitstatus.h"
#include "files/projectfile.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "model/session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>

namespace {

const char* const kCommands[] = {"summary", "size", "valves", "export"};

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int usage(const QString& why = {}) {
    if (!why.isEmpty()) err() << "kalvex: " << why << Qt::endl;
    err() << "kalvex: Aufruf:\n" << resultCommandsUsage() << seeHelpText() << Qt::endl;
    return ExitUsage;
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    err() << "Fehler beim Speichern von " << QFileInfo(path).absoluteFilePath() << ": "
          << file.errorString() << Qt::endl;
    file.cancelWriting();
    return false;
}

// A number as typed on the command line: a point, or the user's own decimal sign.
bool readNumber(const QString& text, double& out) {
    bool ok = false;
    out = text.toDouble(&ok);
    if (!ok) out = QLocale().toDouble(text, &ok);
    return ok && out > 0 && std::isfinite(out);
}

} // namespace

QString resultCommandsUsage() {
    return QStringLiteral(
        "        kalvex summary EIN.kx\n"
        "        kalvex size EIN.kx -o AUS.kx [--series TEXT] [--rmax PA_PRO_M]\n"
        "                    [--vmax M_PRO_S] [--strang N]\n"
        "        kalvex valves EIN.kx -o AUS.csv|AUS.txt|AUS.pdf\n"
        "        kalvex export EIN.kx -o AUS.csv [--decimal-point]\n");
}

QString resultCommandsHelp() {
    return QStringLiteral(
        "  summary        berechnet das Netz und zeigt den Durchfluss an der Quelle, die\n"
        "                 Förderhöhe der Pumpe und den kritischen Kreis (Zahlen im\n"
        "                 Format der Region)\n"
        "  size           schlägt für jede runde Teilstrecke (--strang: eines Strangs) die\n"
        "                 kleinste Größe der Rohrreihe (--series: Anfang ihres Namens in\n"
        "                 a_Rohre.hlp) mit R <= --rmax (üblich 100 Pa/m) und v <= --vmax\n"
        "                 (üblich 1 m/s) vor, übernimmt sie und speichert das Projekt\n"
        "                 in AUS.kx; Vorgaben aus Dimensionierung.txt im Programmordner\n"
        "  valves         die Einstellliste aller Stellorgane als CSV, Text oder PDF (A4)\n"
        "  export         die Ergebnisse jeder Teilstrecke und jedes Strangs als CSV\n"
        "                 (UTF-8, \";\", Dezimalzeichen der Region; --decimal-point: Punkt)\n");
}

bool isResultCommand(int argc, char** argv) {
    if (argc < 2) return false;
    const QByteArray cmd(argv[1]);
    bool known = false;
    for (const char* c : kCommands) known = known || cmd == c;
    if (!known) return false;
    for (int k = 2; k < argc; ++k) {
        const QByteArray a(argv[k]);
        if (a == "-h" || a == "--help" || a == "-v" || a == "--version") return false;
    }
    return true;
}

bool resultCommandDraws(int argc, char** argv) {
    if (!isResultCommand(argc, argv) || QByteArray(argv[1]) != "valves") return false;
    for (int k = 2; k < argc; ++k) {
        QByteArray a(argv[k]);
        if ((a == "-o" || a == "--output") && k + 1 < argc) a = argv[k + 1];
        else if (a.startsWith("--output=")) a = a.mid(9);
        else if (a.startsWith("-o") && a.size() > 2) a = a.mid(2);
        else continue;
        if (a.toLower().endsWith(".pdf")) return true;
    }
    return false;
}

int runResultCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvex"));
    installGermanQtTexts();

    QCommandLineParser parser;
    const QCommandLineOption outOpt(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("AUS"));
    const QCommandLineOption seriesOpt(QStringLiteral("series"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption rmaxOpt(QStringLiteral("rmax"), QString(), QStringLiteral("PA"));
    const QCommandLineOption vmaxOpt(QStringLiteral("vmax"), QString(), QStringLiteral("V"));
    const QCommandLineOption strangOpt(QStringLiteral("strang"), QString(), QStringLiteral("N"));
    const QCommandLineOption pointOpt(QStringLiteral("decimal-point"));
    parser.addOptions({outOpt, seriesOpt, rmaxOpt, vmaxOpt, strangOpt, pointOpt});
    if (!parser.parse(QCoreApplication::arguments())) return usage(parser.errorText());
    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const QString out = parser.value(outOpt);
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (args.size() != 2) return usage();

    // Each command takes only its own options.
    const bool size = command == u"size";
    const bool sizing = parser.isSet(seriesOpt) || parser.isSet(rmaxOpt) ||
                        parser.isSet(vmaxOpt) || parser.isSet(strangOpt);
    if (sizing && !size) return usage(QStringLiteral("--series, --rmax, --vmax und --strang gehören zu „size“"));
    if (parser.isSet(pointOpt) && command != u"export")
        return usage(QStringLiteral("--decimal-point gehört zu „export“"));
    if (command == u"summary" && parser.isSet(outOpt))
        return usage(QStringLiteral("„summary“ schreibt auf die Standardausgabe"));
    if (command != u"summary" && out.isEmpty())
        return usage(QStringLiteral("die Option „-o“ fehlt"));
    if (size && suffix != u"kx") return usage(QStringLiteral("„size“ schreibt ein Projekt (.kx)"));
    if (command == u"export" && suffix != u"csv")
        return usage(QStringLiteral("„export“ schreibt eine CSV-Datei (.csv)"));
    if (command == u"valves" && suffix != u"csv" && suffix != u"txt")
        return usage(QStringLiteral("„valves“ schreibt .csv, .txt oder .pdf"));

    Session s;
    s.programDir = programFolder();
    s.notify = [](const QString&, const QString& text) { err() << text << Qt::endl; };

    calc::SizingLimits limits;
    QString seriesText;
    int strang = 0;
    if (size) {
        // The saved settings first (read only after the program folder is known), then the
        // command line.
        if (!LoadStartup(s)) return ExitStartup;
        const SizingSettings saved = LoadSizingSettings(s);
        limits = {saved.Rmax, saved.vmax};
        seriesText = saved.series;
        if (parser.isSet(rmaxOpt) && !readNumber(parser.value(rmaxOpt), limits.Rmax))
            return usage(QStringLiteral("--rmax braucht eine Zahl größer als 0"));
        if (parser.isSet(vmaxOpt) && !readNumber(parser.value(vmaxOpt), limits.vmax))
            return usage(QStringLiteral("--vmax braucht eine Zahl größer als 0"));
        if (parser.isSet(seriesOpt)) seriesText = parser.value(seriesOpt);
        if (parser.isSet(strangOpt)) {
            bool ok = false;
            strang = parser.value(strangOpt).toInt(&ok);
            if (!ok || strang < 1 || strang > kStrangs)
                return usage(QStringLiteral("--strang braucht eine Strang-Nr. von 1 bis 120"));
        }
    } else if (!LoadStartup(s)) {
        return ExitStartup;
    }
    if (!ReadProject(s, args[1])) return ExitUnreadable;
    QList<calc::CalcMessage> messages = calc::RecalcNetwork(s);
    QTextStream cout(stdout);

    if (command == u"summary") {
        for (const QString& line : calc::SummaryText(s.project, calc::SummarizeNetwork(s.project)))
            cout << line << '\n';
    } else if (size) {
        const QList<calc::PipeSeries> all = calc::PipeSeriesList(s.tables);
        if (all.isEmpty()) {
            err() << "kalvex: die Rohrliste a_Rohre.hlp enthält keine Rohrreihe" << Qt::endl;
            return ExitStartup;
        }
        const int k = seriesText.trimmed().isEmpty() ? 0 : calc::FindPipeSeries(all, seriesText);
        if (k < 0) {
            QStringList names;
            for (const calc::PipeSeries& ps : all) names << QStringLiteral("  ") + ps.name;
            return usage(QStringLiteral("keine Rohrreihe beginnt mit „%1“; die Reihen:\n%2")
                             .arg(seriesText, names.join(u'\n')));
        }
        const QList<calc::SizingRow> rows = calc::ProposeSizes(s.project, all[k], limits, strang);
        for (const QString& line : calc::SizingText(rows, all[k], limits)) cout << line << '\n';
        cout.flush();
        for (const calc::SizingRow& r : rows) calc::ApplySize(s.project, r);
        messages = calc::RecalcNetwork(s);
        s.SavePath = out;
        const SaveResult saved = SaveProject(s);
        if (saved == SaveResult::BadName) err() << kBadNameText << Qt::endl;
        if (saved != SaveResult::Saved) return ExitUnwritable;
    } else if (command == u"valves") {
        const calc::NetworkSummary sum = calc::SummarizeNetwork(s.project);
        const QByteArray bytes =
            suffix == u"csv" ? calc::ValveListCsv(sum, calc::RegionalDecimalSign())
                             : calc::ValveListText(s.project, sum).join(u'\n').toUtf8() + '\n';
        if (!writeWhole(out, bytes)) return ExitUnwritable;
    } else {
        const QChar sign = parser.isSet(pointOpt) ? QChar(u'.') : calc::RegionalDecimalSign();
        if (!writeWhole(out, calc::SectionResultsCsv(s.project, messages, sign)))
            return ExitUnwritable;
    }
    return s.project.slot(0, 0).Ok ? ExitOk : ExitIncomplete;
}
