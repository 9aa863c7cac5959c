#include "commandline.h"

#include "resultcommands.h"

#include "model/session.h"

#include <QCommandLineParser>

#ifndef KALVEX_VERSION
#define KALVEX_VERSION "0"
#endif

namespace {

const QString kResave = QStringLiteral("resave");
const QString kCalc = QStringLiteral("calc");

QString quoted(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// The argument that named an option, as the user wrote it ("-x", "--farbe=rot").
QString asTyped(const QStringList& arguments, const QString& option) {
    for (const QString& a : arguments) {
        const QString name = a.mid(a.startsWith(QStringLiteral("--")) ? 2 : 1).section(u'=', 0, 0);
        if (a.startsWith(u'-') && name == option) return a;
    }
    return option;
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, bool strict) {
    QCommandLineParser parser;
    // -platform, -reverse: the toolkit's options are words behind one dash, not letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QString(), QStringLiteral("AUS.kx"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(output);
    const bool parsed = parser.parse(arguments);

    CommandLine cl;
    // Help and version win over everything else, as with other programs.
    if (parser.isSet(help)) {
        cl.mode = CommandLine::Mode::Help;
        return cl;
    }
    if (parser.isSet(version)) {
        cl.mode = CommandLine::Mode::Version;
        return cl;
    }
    QStringList positional = parser.positionalArguments();
    const QString command = positional.value(0);
    const bool headless = command == kResave || command == kCalc;
    const QStringList unknown = parser.unknownOptionNames();
    if (!parsed && (headless || strict)) {
        cl.mode = CommandLine::Mode::Error;
        if (!unknown.isEmpty())
            cl.error = QStringLiteral("unbekannte Option %1")
                           .arg(quoted(asTyped(arguments, unknown.first())));
        else if (arguments.last() == u"-o" || arguments.last() == u"--output")
            cl.error = QStringLiteral("die Option %1 braucht einen Dateinamen")
                           .arg(quoted(arguments.last()));
        else
            cl.error = QStringLiteral("falscher Aufruf: ") + parser.errorText();
        return cl;
    }
    if (!headless) {
        cl.arguments = positional;
        // The window program reads its arguments again once the toolkit has taken its own.
        if (!strict) return cl;
        if (parser.isSet(output)) {
            cl.mode = CommandLine::Mode::Error;
            cl.error = QStringLiteral("die Option %1 gehört zum Befehl %2")
                           .arg(quoted(QStringLiteral("-o")), quoted(kCalc));
            return cl;
        }
        if (positional.size() > 1) {
            cl.mode = CommandLine::Mode::Error;
            cl.error = QStringLiteral("nur ein Projekt kann geöffnet werden");
        }
        return cl;
    }
    positional.removeFirst();
    cl.arguments = positional;
    cl.output = parser.value(output);
    if (command == kResave) {
        cl.mode = CommandLine::Mode::Resave;
        if (positional.size() != 2 || parser.isSet(output)) {
            cl.mode = CommandLine::Mode::Error;
            cl.error = QStringLiteral("Aufruf: kalvex resave EIN.kx AUS.kx");
        }
        return cl;
    }
    cl.mode = CommandLine::Mode::Calc;
    if (positional.size() != 1) {
        cl.mode = CommandLine::Mode::Error;
        cl.error = QStringLiteral("Aufruf: kalvex calc EIN.kx [-o AUS.kx]");
    }
    return cl;
}

QString versionText() {
    return QStringLiteral("kalvex (%1) %2\n"
                          "Projektdateien der Version %3; ältere Versionen werden gelesen.\n")
        .arg(kProgramTitle, QStringLiteral(KALVEX_VERSION), kProgramTitle.right(2));
}

QString reportUsage() {
    return QStringLiteral("kalvex report EIN.kx -o AUS.pdf|AUS.txt [--detail 1|3|full] "
                          "[--from N] [--to N] [--time \"TT.MM.JJJJ hh:mm\"]");
}

QString graphicUsage() {
    return QStringLiteral("kalvex graphic EIN.kx -o AUS.png|AUS.svg [--zoom Z]");
}

QString helpText(const QString& programFolder) {
    return QStringLiteral(
               "Aufruf: kalvex [PROJEKT.kx]\n"
               "        kalvex resave EIN.kx AUS.kx\n"
               "        kalvex calc EIN.kx [-o AUS.kx]\n"
               "        kalvex report EIN.kx -o AUS.pdf|AUS.txt [--detail 1|3|full]\n"
               "                      [--from N] [--to N] [--time \"TT.MM.JJJJ hh:mm\"]\n"
               "        %3\n"
               "%4"
               "        kalvex --help | --version\n"
               "\n"
               "%1: Druckverluste in Rohr- und Kanalnetzen für Flüssigkeiten und Gase.\n"
               "\n"
               "Befehle:\n"
               "  (ohne Befehl)  startet das Programm mit seinen Fenstern und öffnet das\n"
               "                 Projekt PROJEKT.kx, wenn eines angegeben ist\n"
               "  resave         liest ein Projekt jeder Dateiversion und speichert es in der\n"
               "                 aktuellen Version\n"
               "  calc           berechnet das Netz (zweimal, wie die Strangübersicht), gibt die\n"
               "                 Strangübersicht und jede Meldung aus (Zahlen mit Punkt)\n"
               "  report         berechnet das Netz und druckt den Bericht in eine PDF-Datei\n"
               "                 (A4) oder als Text; --detail: 1 oder 3 Zeilen pro Teilstrecke\n"
               "                 oder full (vollständig); --from/--to: von/bis Strang;\n"
               "                 --time: Druckzeit im Seitenkopf\n"
               "  graphic        berechnet das Netz und zeichnet die Druckverlust-Grafik als\n"
               "                 PNG- oder SVG-Datei; --zoom: 0.2 bis 4, üblich 1.4\n"
               "%5"
               "\n"
               "Optionen:\n"
               "  -o, --output AUS.kx  (calc) das berechnete Projekt in AUS.kx speichern;\n"
               "                       (report, graphic) die Ausgabedatei\n"
               "  -h, --help           diese Hilfe zeigen\n"
               "  -v, --version        die Version zeigen\n"
               "\n"
               "Rückgabewert:\n"
               "  0   fertig\n"
               "  1   (calc, report, summary, size, valves, export) das Netz ist nicht\n"
               "      fehlerfrei berechnet\n"
               "  2   das Projekt kann nicht gelesen werden\n"
               "  3   das Ergebnis kann nicht gespeichert werden\n"
               "  4   die Einstellungen oder Tabellen des Programms können nicht gelesen werden\n"
               "  64  falscher Aufruf\n"
               "\n"
               "Programmordner (Einstellungen Userp.txt, Tabellen, Hilfe, Fehlerprotokoll\n"
               "Fehlerp.txt):\n"
               "  %2\n")
        .arg(kProgramTitle, programFolder, graphicUsage(), resultCommandsUsage(),
             resultCommandsHelp());
}

QString seeHelpText() {
    return QStringLiteral("Mehr mit „kalvex --help“.");
}
