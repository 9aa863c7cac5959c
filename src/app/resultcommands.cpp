/*
 * Runs the headless result commands summary, size, valves, export and check on a Session whose
 * program folder and notifier the caller has set. runResultCommand loads the start-up files, and
 * for size also the duct reference and the saved sizing settings, then reads the project. check
 * lists plausibility warnings from the inputs alone; every other command recalculates first and
 * then writes to standard output, to the -o file, or to both. Terminal lines pass through
 * terminalText so that control characters in project names are shown rather than sent. Unless an
 * earlier failure ends it, the status is ExitIncomplete whenever the network's first slot is not
 * OK after the work.
 */
#include "resultcommands.h"

#include "app/commandline.h"
#include "app/programfolder.h"
#include "app/standardoutput.h"
#include "calc/networksummary.h"
#include "calc/plausibility.h"
#include "calc/pipesizing.h"
#include "calc/recalc.h"
#include "calc/resultcsv.h"
#include "exitstatus.h"
#include "headless.h"
#include "files/ductreference.h"
#include "files/errorlog.h"
#include "files/projectfile.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "files/errorlog.h"
#include "model/session.h"

#include <QLocale>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>

namespace {

// The same pattern as the output commands: one lazily built stream, so all messages of this file
// stay in order.
QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// A number as typed on the command line (checked before): a point, or the user's own
// decimal sign.
double numberTyped(const QString& text) {
    bool ok = false;
    const double x = text.toDouble(&ok);
    return ok ? x : QLocale().toDouble(text);
}

QByteArray linesText(const QStringList& lines) {
    QByteArray bytes;
    // Every line ends in a newline, the last one included; an empty list gives no bytes.
    for (const QString& line : lines) bytes += line.toUtf8() + '\n';
    return bytes;
}

// Lines for the terminal: names come from the file, so no control character of theirs
// reaches it (ESC would steer it); the lines' own tabs stay, as calc prints them.
QByteArray terminalText(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines) {
        // Splitting at the tabs keeps them out of visibleControls. For example, "3" TAB "A" ESC
        // "b" yields the fields "3" and "A" ESC "b", only the second is changed, and the two are
        // joined again with a tab.
        QStringList fields = line.split(u'\t');
        for (QString& f : fields) f = visibleControls(f);
        shown << fields.join(u'\t');
    }
    return linesText(shown);
}

} // namespace

QString resultCommandsUsage() {
    return QStringLiteral(
        "        kalvex summary EIN.kx [-o AUS.csv]\n"
        "        kalvex size EIN.kx -o AUS.kx [--series TEXT] [--rmax PA_PRO_M]\n"
        "                    [--vmax M_PRO_S] [--strang N] [--use-available] [--force]\n"
        "        kalvex valves EIN.kx -o AUS.csv|AUS.txt|AUS.pdf\n"
        "        kalvex export EIN.kx -o AUS.csv [--decimal-point]\n"
        "        kalvex check EIN.kx\n");
}

QString resultCommandsHelp() {
    return QStringLiteral(
        "  summary        berechnet das Netz und zeigt den Durchfluss an der Quelle, die\n"
        "                 Förderhöhe der Pumpe (bei Gas: Druckerhöhung des Ventilators),\n"
        "                 den Indexkreis und je Kreis Druckverlust, Druckverlust mit\n"
        "                 offenen Abgleichventilen und Reserve (Zahlen im Format der\n"
        "                 Region); -o: die Tabelle der Kreise als CSV\n"
        "  size           schlägt für jede runde Teilstrecke (--strang: eines Strangs) die\n"
        "                 kleinste Größe der Rohrreihe (--series: Anfang ihres Namens in\n"
        "                 a_Rohre.hlp) mit R <= --rmax (üblich 100 Pa/m) und v <= --vmax\n"
        "                 (üblich 1 m/s) vor, mit der Rauigkeit der Reihe; bei Gasen\n"
        "                 Wickelfalzrohr und Rechteckkanäle aus den Normseiten von\n"
        "                 Kanalmasse.txt (Grenzen für Haupt- und Nebenstränge);\n"
        "                 --use-available: Nebenstränge nutzen den Druck ihrer Referenz\n"
        "                 (DpRef abzüglich eines Rests für das Ventil); übernimmt die\n"
        "                 Vorschläge, berechnet zweimal, nennt was am Netz nicht stimmt\n"
        "                 und speichert das Projekt in AUS.kx; Vorgaben aus\n"
        "                 Dimensionierung.txt im Programmordner\n"
        "  valves         die Einstellliste aller Stellorgane als CSV, Text oder PDF (A4)\n"
        "  export         die Ergebnisse jeder Teilstrecke und jedes Strangs als CSV\n"
        "                 (UTF-8, \";\", Dezimalzeichen der Region; --decimal-point: Punkt)\n"
        "  check          prüft das Projekt auf unplausible Werte (Einheit verwechselt?): je\n"
        "                 Hinweis eine Zeile mit Strang, Teilstrecke, Feld, Wert und Grund;\n"
        "                 übliche Bereiche aus Plausibilitaet.txt im Programmordner\n");
}

// Exactly these five names are routed to runResultCommand; main's headlessCommand asks here.
bool isResultCommand(const QString& name) {
    return name == u"summary" || name == u"size" || name == u"valves" || name == u"export" ||
           name == u"check";
}

int runResultCommand(Session& s, const CommandLine& cl) {
    const QString& command = cl.command;
    const QString& out = cl.output;
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool size = command == u"size";

    // Both stay at their defaults unless the command is size.
    SizingSettings sizing;
    DuctReference ducts;
    if (!LoadStartup(s)) return ExitStartup;
    if (size) {
        // The saved settings (read only after the program folder is known); the command line
        // comes once the project tells liquid from gas.
        ducts = loadDuctReference(s);
        // The defaults depend on the duct reference, so it is loaded first; saved values replace
        // the defaults.
        sizing = loadSizingSettings(s, sizingDefaults(ducts));
    }
    if (!ReadProject(s, cl.arguments.value(0))) return ExitUnreadable;
    // check returns before any calculation. A failed write to standard output returns its own
    // status; otherwise the status is ExitOk with no warnings and ExitIncomplete with at least
    // one.
    if (command == u"check") {
        // Found from the inputs alone: nothing needs calculating.
        QStringList lines;
        for (const calc::Plausibility& w :
             calc::projectWarnings(s.project, s.plausibility, QLocale::c()))
            lines << calc::plausibilityLine(w);
        const int written = writeStandardOutput(terminalText(lines));
        if (written != ExitOk) return written;
        return lines.isEmpty() ? ExitOk : ExitIncomplete;
    }
    // Kept for export, which writes them out; size replaces them after its second calculation.
    QList<calc::CalcMessage> messages = calc::recalcNetwork(s);

    if (command == u"summary") {
        // The overview is printed even for a network in error; the table is saved only with -o and
        // figures to fill it, and a failed save gives ExitUnwritable.
        const calc::NetworkSummary sum = calc::summarizeNetwork(s.project, s.plausibility);
        const int written = writeStandardOutput(terminalText(calc::summaryText(s.project, sum)));
        if (written != ExitOk) return written;
        // A network in error has no figures to give: no table either.
        if (!out.isEmpty() && sum.calculated &&
            saveOutputFile(out, calc::circuitsCsv(sum, calc::regionalDecimalSign())) != ExitOk)
            return ExitUnwritable;
    } else if (size) {
        const QList<calc::PipeSeries> all = calc::pipeSeriesList(s.tables);
        // The pipe list comes from the program folder, so an empty one is a start-up fault, not a
        // usage fault.
        if (all.isEmpty()) {
            err() << "kalvex: die Rohrliste a_Rohre.hlp enthält keine Rohrreihe" << Qt::endl;
            return ExitStartup;
        }
        const bool gas = calc::isGas(s.project, s.plausibility);
        // The command line over the saved settings of the project's kind of fluid; R max and
        // v max hold for main and side strangs alike.
        QString& seriesText = gas ? sizing.gasSeries : sizing.series;
        if (cl.isSet(QStringLiteral("--series"))) seriesText = cl.value(QStringLiteral("--series"));
        for (const char* option : {"--rmax", "--vmax"}) {
            if (!cl.isSet(QLatin1StringView(option))) continue;
            const double v = numberTyped(cl.value(QLatin1StringView(option)));
            // The third character tells the options apart: 'r' in "--rmax", 'v' in "--vmax". For
            // gas, a value such as --rmax 0.8 sets both gasRmax and gasRmaxBranch to 0.8; for a
            // liquid only Rmax or vmax changes.
            const bool r = option[2] == 'r';
            if (gas) {
                (r ? sizing.gasRmax : sizing.gasVmax) = v;
                (r ? sizing.gasRmaxBranch : sizing.gasVmaxBranch) = v;
            } else {
                (r ? sizing.Rmax : sizing.vmax) = v;
            }
        }
        if (cl.isSet(QStringLiteral("--use-available"))) sizing.useAvailable = true;
        // A negative index means that no series name begins with the chosen text.
        const int k = calc::settingsSeries(all, sizing, gas);
        if (k < 0) {
            QStringList names;
            for (const calc::PipeSeries& ps : all)
                names << QStringLiteral("  ") + visibleControls(ps.name);
            // A name from the saved settings is the settings' fault, not the command line's.
            const bool typed = cl.isSet(QStringLiteral("--series"));
            err() << "kalvex: keine Rohrreihe beginnt mit „" << visibleControls(seriesText) << "“"
                  << (typed ? QString()
                            : QStringLiteral(" (aus ") + s.programFile(kSizingSettingsFile) +
                                  u')')
                  << "; die Reihen:\n"
                  << names.join(u'\n') << '\n'
                  << seeHelpText() << Qt::endl;
            // A typed name is a usage error; a name from the saved settings is a start-up error.
            return typed ? ExitUsage : ExitStartup;
        }
        calc::SizingOptions o = calc::sizingOptions(s, sizing, ducts, all, k);
        // --strang narrows the proposal to one strang after the options are built from the
        // settings.
        if (cl.isSet(QStringLiteral("--strang")))
            o.strang = cl.value(QStringLiteral("--strang")).toInt();
        const QList<calc::SizingRow> rows = calc::proposeSizes(s.project, o);
        // The proposals are printed before they are applied; the project is then recalculated with
        // the new sizes.
        const int written = writeStandardOutput(terminalText(calc::sizingText(rows, o)));
        if (written != ExitOk) return written;
        for (const calc::SizingRow& r : rows) calc::applySize(s.project, r);
        messages = calc::recalcNetwork(s);
        // Still written, but not in silence: what keeps the network from being OK.
        if (!s.project.slot(0, 0).Ok)
            for (const QString& problem : calc::networkProblems(s.project, messages))
                err() << "kalvex: " << visibleControls(problem) << Qt::endl;
        // Refused when another program holds the file open, unless --force is set.
        if (!mayWriteProject(out, cl.isSet(QStringLiteral("--force")))) return ExitUnwritable;
        // SaveProject writes to SavePath, so the output path is set first.
        s.SavePath = out;
        const SaveResult saved = SaveProject(s);
        // A bad name gets its own text; every result other than Saved ends in ExitUnwritable.
        if (saved == SaveResult::BadName) err() << kBadNameText << Qt::endl;
        if (saved != SaveResult::Saved) return ExitUnwritable;
    } else if (command == u"valves") {
        const calc::NetworkSummary sum = calc::summarizeNetwork(s.project, s.plausibility);
        // A .csv suffix, in any case, selects the CSV table with the region's decimal sign.
        const QByteArray bytes =
            suffix == u"csv" ? calc::valveListCsv(sum, calc::regionalDecimalSign())
                             : linesText(calc::valveListText(s.project, sum));
        if (saveOutputFile(out, bytes) != ExitOk) return ExitUnwritable;
    } else {
        // --decimal-point forces a point; otherwise the region's decimal sign is used, as in the
        // other CSV files.
        const QChar sign = cl.isSet(QStringLiteral("--decimal-point")) ? QChar(u'.')
                                                                        : calc::regionalDecimalSign();
        if (saveOutputFile(out, calc::sectionResultsCsv(s.project, messages, sign)) != ExitOk)
            return ExitUnwritable;
    }
    // Even after a successful write, a network that is not OK ends in ExitIncomplete.
    return s.project.slot(0, 0).Ok ? ExitOk : ExitIncomplete;
}
