/*
 * Turns the program's argument list into a CommandLine that says what to do: open the windows, run
 * a headless command, print help or version, or report a usage error. parse sorts the words into
 * positional words, our options keyed by long name, and the toolkit's own options, and it keeps
 * only the first error. readCommandLine then picks the mode and hands commands to readCommand.
 * readCommand checks the words against the command's row in commandSpecs and the values against
 * the checks in optionSpecs. These two static tables supply every command name, usage line and
 * allowed option used in the messages.
 */
#include "commandline.h"

#include "resultcommands.h"

#include "files/errorlog.h"
#include "files/recordio.h"
#include "model/session.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <sys/stat.h>

#ifndef KALVEX_VERSION
// When the build defines no version, --version reports "0".
#define KALVEX_VERSION "0"
#endif

namespace {

// Every word the user typed that goes into a message passes through here: first through
// visibleControls, then into German quotation marks.
QString quoted(const QString& text) {
    return QStringLiteral("„") + visibleControls(text) + QStringLiteral("“");
}

// Builds the shared "option X takes WHAT, not VALUE" message. Only the option and the bad value
// are quoted; WHAT is inserted as given, so a caller adds its own quotes when it needs them, as
// --time does.
QString notA(const QString& option, const QString& what, const QString& value) {
    return QStringLiteral("die Option %1 nimmt %2, nicht %3").arg(quoted(option), what, quoted(value));
}

// Shared by --from and --to. toInt fails on empty text and on fractions, so "" and "2.5" are
// rejected as well as 32000, while -31999 and 31999 pass.
QString wholeNumberBelow32000(const QString& option, const QString& v) {
    bool ok = false;
    const int n = v.toInt(&ok);
    // As the print form's boxes take the range: whole numbers of magnitude below 32000.
    if (ok && n > -32000 && n < 32000) return {};
    return notA(option, QStringLiteral("eine ganze Zahl unter 32000"), v);
}

const QString kHelp = QStringLiteral("--help");
const QString kVersion = QStringLiteral("--version");
const QString kOutput = QStringLiteral("--output");

// The toolkit's own options of the window program: with a value, and without.
const QStringList kToolkitWithValue = {
    QStringLiteral("platform"),  QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"),
    QStringLiteral("qwindowicon"), QStringLiteral("style"),
    QStringLiteral("stylesheet"), QStringLiteral("session"),
    QStringLiteral("display"),   QStringLiteral("geometry"),
    QStringLiteral("title"),     QStringLiteral("name"),
};
// Both lists hold the names without dashes. parse strips one or two dashes before looking them up,
// so "-style", "--style" and "-style=fusion" are all recognised.
const QStringList kToolkitSwitches = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"), QStringLiteral("dograb"),
                                      QStringLiteral("sync")};

// The same file, links and hard links resolved; false when either does not exist.
bool sameFile(const QString& a, const QString& b) {
    // canonicalFilePath is empty for a path that does not exist, so a new output file never counts
    // as the input. Equal canonical paths settle symbolic links and relative spellings at once.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (ca.isEmpty() || cb.isEmpty()) return false;
    if (ca == cb) return true;
    // Two different canonical paths can still be one file through a hard link, so device and inode
    // numbers decide the rest. A failing stat gives false.
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(ca).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(cb).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Lists the names in table order, joined with ", ". noDisplayText splits this text again on the
// same separator, so the two must stay alike.
QString commandNames() {
    QStringList names;
    for (const CommandSpec& c : commandSpecs()) names << c.name;
    return names.join(QStringLiteral(", "));
}

// "x und y", "x, y und z".
QString listed(QStringList items) {
    // No items give an empty text, and one item gives that item unchanged.
    if (items.size() < 2) return items.value(0);
    const QString last = items.takeLast();
    return items.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

// The raw result of parse, before any command's rules are applied; readCommandLine and readCommand
// read it.
struct Parsed {
    // Every word that is not an option, in order, without the program's name. When a command is
    // given, its name is the first entry.
    QStringList positional;
    QHash<QString, QString> options; // ours, by long name
    QStringList toolkit;             // the toolkit's options given, as typed
    // Holds only the first problem found; later ones are dropped, so the message is about the
    // earliest mistake.
    QString error;
};

// Walks the arguments once from index 1, since index 0 is the program's name. A faulty word is
// recorded and skipped instead of ending the walk, so a --help that comes later is still seen and
// wins. An option may have one or two dashes, and its value may follow "=" or come as the next
// word.
Parsed parse(const QStringList& arguments) {
    Parsed p;
    bool onlyPositional = false;
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        const QString& a = arguments[k];
        // A lone "-" and any word without a leading dash are positional, and so is everything
        // after "--".
        if (onlyPositional || a.size() < 2 || !a.startsWith(u'-')) {
            p.positional << a;
            continue;
        }
        if (a == u"--") {
            onlyPositional = true;
            continue;
        }
        // Only the first "=" splits, so "--series=a=b" gives the value "a=b".
        const qsizetype eq = a.indexOf(u'=');
        const QString typed = eq < 0 ? a : a.left(eq);
        const bool twoDashes = typed.startsWith(QStringLiteral("--"));
        const QString word = typed.mid(twoDashes ? 2 : 1);
        const OptionSpec* known = nullptr;
        for (const OptionSpec& o : optionSpecs()) {
            // Long names also match with one dash ("-output"), but short names match only with one
            // dash, so "--o" is unknown.
            if (o.name == QStringLiteral("--") + word || (!twoDashes && o.shortName == typed)) known = &o;
        }
        if (!known) {
            // Not one of ours: the word is accepted only if the toolkit knows it. It is kept as
            // typed so that readCommand can reject it for commands, while the window program lets
            // it through.
            const bool valued = kToolkitWithValue.contains(word);
            if (!valued && !kToolkitSwitches.contains(word)) {
                if (p.error.isEmpty()) p.error = QStringLiteral("unbekannte Option ") + quoted(typed);
                continue;
            }
            p.toolkit << typed;
            // A toolkit option that takes a value, given without "=", swallows the next word, so
            // "-style fusion" does not leave "fusion" behind as a project. If it is the last word,
            // the increment simply ends the loop.
            if (valued && eq < 0) ++k; // its value
            continue;
        }
        QString value;
        // An option with a valueName takes the text after "=", or else the next word whatever it
        // looks like, so "-o --help" names an output file called "--help".
        if (!known->valueName.isEmpty()) {
            if (eq >= 0) {
                value = a.mid(eq + 1);
            } else if (k + 1 < arguments.size()) {
                value = arguments[++k];
            } else {
                // A value is missing at the end of the list. The message asks for a file name for
                // --output and for a value for any other option.
                if (p.error.isEmpty())
                    p.error = QStringLiteral("die Option %1 braucht %2")
                                  .arg(quoted(typed), known->name == kOutput
                                                          ? QStringLiteral("einen Dateinamen")
                                                          : QStringLiteral("einen Wert"));
                continue;
            }
        } else if (eq >= 0) {
            if (p.error.isEmpty())
                p.error = QStringLiteral("die Option %1 nimmt keinen Wert").arg(quoted(typed));
            continue;
        }
        // Options are keyed by long name, so "-o a" and "--output b" count as one option, and
        // because QHash::insert replaces, the last one typed wins. Switches are stored with an
        // empty value, and isSet looks only at the key.
        p.options.insert(known->name, value);
    }
    return p;
}

// The usage stays empty when no command is known, and usageErrorText then leaves out the usage
// line.
CommandLine failed(const QString& error, const QString& usage = {}) {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Error;
    cl.error = error;
    cl.usage = usage;
    return cl;
}

// Checks one command's words against its row and returns either the filled CommandLine or the
// first failure, which always carries the command's usage. The checks run in a fixed order:
// toolkit options, options foreign to the command, the number of file names, option values, the
// required output, its suffix, what the output paths point at, and finally whether output and
// input are one file.
CommandLine readCommand(const CommandSpec& c, const Parsed& p) {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Command;
    cl.command = c.name;
    // Drops the command's own name; what remains are its file names.
    cl.arguments = p.positional.mid(1);
    cl.options = p.options;
    cl.output = p.options.value(kOutput);
    const QString usage = c.usage;
    const QString name = quoted(c.name);
    // Toolkit options belong to the window program only; just the first one given is named.
    if (!p.toolkit.isEmpty())
        return failed(QStringLiteral("die Option %1 gilt nur für das Programm mit Fenstern")
                          .arg(quoted(p.toolkit.first())),
                      usage);
    // QHash order is unspecified, so when several foreign options are given, which one the message
    // names is not fixed.
    for (auto it = p.options.cbegin(); it != p.options.cend(); ++it) {
        if (!c.options.contains(it.key()))
            return failed(QStringLiteral("der Befehl %1 kennt die Option %2 nicht")
                              .arg(name, quoted(it.key())),
                          usage);
    }
    const qsizetype n = cl.arguments.size();
    if (n < c.minArguments || n > c.maxArguments) {
        // Equal bounds read as one number: resave's 2 and 2 give "2", while bounds 1 and 2 would
        // give "1 bis 2".
        const QString wanted = c.minArguments == c.maxArguments
                                   ? QString::number(c.minArguments)
                                   : QStringLiteral("%1 bis %2").arg(c.minArguments).arg(c.maxArguments);
        return failed(QStringLiteral("der Befehl %1 erwartet %2 Dateinamen, nicht %3")
                          .arg(name, wanted)
                          .arg(n),
                      usage);
    }
    // Values are checked in the order of optionSpecs, not in the order typed. An option without a
    // check, such as --series, accepts any text.
    for (const OptionSpec& o : optionSpecs()) {
        if (!o.check || !p.options.contains(o.name)) continue;
        if (const QString wrong = o.check(p.options.value(o.name)); !wrong.isEmpty())
            return failed(wrong, usage);
    }
    if (c.outputRequired && !p.options.contains(kOutput))
        return failed(QStringLiteral("der Befehl %1 braucht die Ausgabedatei (-o)").arg(name), usage);
    if (p.options.contains(kOutput) && !c.outputSuffixes.isEmpty()) {
        // The suffix is lower-cased, so "Bericht.PDF" passes as ".pdf". A name without a suffix
        // becomes "." and matches no entry.
        const QString suffix = u'.' + QFileInfo(cl.output).suffix().toLower();
        if (!c.outputSuffixes.contains(suffix))
            return failed(QStringLiteral("die Ausgabedatei %1 hat keine erlaubte Endung; "
                                         "%2 schreibt %3")
                              .arg(quoted(cl.output), name, listed(c.outputSuffixes)),
                          usage);
    }
    // A device, pipe or folder named as output (or a link to one) is never replaced by a
    // file: with enough rights that would remove the device.
    if (p.options.contains(kOutput)) {
        if (const QString why = outputTargetProblem(cl.output); !why.isEmpty())
            return failed(QStringLiteral("die Ausgabedatei %1 wird nicht ersetzt: %2")
                              .arg(quoted(cl.output), why),
                          usage);
    }
    // resave names its output as its second file name rather than through -o, so that target gets
    // the same check here. After the count check, n is always 2 for resave.
    if (c.name == u"resave" && n == 2) {
        if (const QString why = outputTargetProblem(cl.arguments[1]); !why.isEmpty())
            return failed(QStringLiteral("die Ausgabedatei %1 wird nicht ersetzt: %2")
                              .arg(quoted(cl.arguments[1]), why),
                          usage);
    }
    // Only commands whose output is of another kind (outputMayBeInput false) are stopped here.
    // calc and size may save over their input, and resave, which has no -o, is not checked here at
    // all.
    if (!c.outputMayBeInput && p.options.contains(kOutput) && n > 0 &&
        sameFile(cl.arguments[0], cl.output))
        return failed(QStringLiteral("die Ausgabedatei %1 ist die Eingabedatei; sie würde das "
                                     "Projekt ersetzen")
                          .arg(quoted(cl.output)),
                      usage);
    return cl;
}

// A positive number, with a point or the user's own decimal sign.
QString positiveNumber(const QString& option, const QString& v) {
    bool ok = false;
    double x = v.toDouble(&ok);
    if (!ok) x = QLocale().toDouble(v, &ok);
    if (ok && x > 0 && std::isfinite(x)) return {};
    return notA(option, QStringLiteral("eine Zahl größer als 0"), v);
}

} // namespace

// Built once, on the first call, and kept for the life of the program. Columns follow OptionSpec:
// long name, short name, value name, check. readCommand passes the check's German message on
// unchanged.
const QList<OptionSpec>& optionSpecs() {
    static const QList<OptionSpec> options = {
        {kHelp, QStringLiteral("-h"), {}, {}},
        {kVersion, QStringLiteral("-v"), {}, {}},
        {kOutput, QStringLiteral("-o"), QStringLiteral("AUS"),
         [](const QString& v) {
             // Catches "-o=" and "--output=", which parse accepts with an empty value.
             return v.isEmpty() ? QStringLiteral("die Option „-o“ braucht einen Dateinamen")
                                : QString();
         }},
        {QStringLiteral("--detail"), {}, QStringLiteral("1|3|full"),
         [](const QString& v) {
             // Only these three exact spellings pass; "01" or "FULL" fail.
             return v == u"1" || v == u"3" || v == u"full"
                        ? QString()
                        : notA(QStringLiteral("--detail"), QStringLiteral("1, 3 oder full"), v);
         }},
        {QStringLiteral("--from"), {}, QStringLiteral("N"),
         [](const QString& v) { return wholeNumberBelow32000(QStringLiteral("--from"), v); }},
        {QStringLiteral("--to"), {}, QStringLiteral("N"),
         [](const QString& v) { return wholeNumberBelow32000(QStringLiteral("--to"), v); }},
        {QStringLiteral("--time"), {}, QStringLiteral("TT.MM.JJJJ hh:mm"),
         [](const QString& v) {
             // The text must match this layout exactly; any other layout, or a day that does not
             // exist, gives an invalid QDateTime.
             return QDateTime::fromString(v, QStringLiteral("dd.MM.yyyy hh:mm")).isValid()
                        ? QString()
                        : notA(QStringLiteral("--time"), QStringLiteral("„TT.MM.JJJJ hh:mm“"), v);
         }},
        {QStringLiteral("--zoom"), {}, QStringLiteral("Z"),
         [](const QString& v) {
             bool ok = false;
             const float z = v.toFloat(&ok);
             // toFloat reads only a decimal point, so "1,4" is rejected here, unlike with --rmax.
             // Both ends, 0.2 and 4, are allowed.
             return ok && z >= 0.2f && z <= 4.0f
                        ? QString()
                        : notA(QStringLiteral("--zoom"), QStringLiteral("eine Zahl von 0.2 bis 4"), v);
         }},
        {QStringLiteral("--series"), {}, QStringLiteral("TEXT"), {}},
        {QStringLiteral("--rmax"), {}, QStringLiteral("PA_PRO_M"),
         [](const QString& v) { return positiveNumber(QStringLiteral("--rmax"), v); }},
        {QStringLiteral("--vmax"), {}, QStringLiteral("M_PRO_S"),
         [](const QString& v) { return positiveNumber(QStringLiteral("--vmax"), v); }},
        {QStringLiteral("--strang"), {}, QStringLiteral("N"),
         [](const QString& v) {
             bool ok = false;
             const int n = v.toInt(&ok);
             // The range runs from 1 to kStrangs, both ends included.
             return ok && n >= 1 && n <= kStrangs
                        ? QString()
                        : notA(QStringLiteral("--strang"), QStringLiteral("eine Strang-Nr. von 1 bis 120"), v);
         }},
        {QStringLiteral("--decimal-point"), {}, {}, {}},
        {QStringLiteral("--force"), {}, {}, {}},
        {QStringLiteral("--use-available"), {}, {}, {}},
    };
    return options;
}

const QList<CommandSpec>& commandSpecs() {
    // Columns follow CommandSpec: name, usage, fewest and most file names, options,
    // outputRequired, outputSuffixes, and then outputMayBeInput, draws and drawnSuffixes where
    // given. Rows that stop early keep the defaults. Row order is the order in which commands are
    // listed in messages.
    static const QList<CommandSpec> commands = {
        {QStringLiteral("resave"), QStringLiteral("kalvex resave EIN.kx AUS.kx [--force]"), 2, 2,
         {QStringLiteral("--force")}, false, {}},
        {QStringLiteral("calc"), QStringLiteral("kalvex calc EIN.kx [-o AUS.kx] [--force]"), 1, 1,
         {kOutput, QStringLiteral("--force")}, false, {}},
        {QStringLiteral("report"),
         QStringLiteral("kalvex report EIN.kx -o AUS.pdf|AUS.txt [--detail 1|3|full] "
                        "[--from N] [--to N] [--time \"TT.MM.JJJJ hh:mm\"]"),
         1, 1,
         {kOutput, QStringLiteral("--detail"), QStringLiteral("--from"), QStringLiteral("--to"),
          QStringLiteral("--time")},
         true, {QStringLiteral(".pdf"), QStringLiteral(".txt")}, false, true},
        {QStringLiteral("graphic"), QStringLiteral("kalvex graphic EIN.kx -o AUS.png|AUS.svg [--zoom Z]"),
         1, 1, {kOutput, QStringLiteral("--zoom")},
         true, {QStringLiteral(".png"), QStringLiteral(".svg")}, false, true},
        {QStringLiteral("summary"), QStringLiteral("kalvex summary EIN.kx [-o AUS.csv]"), 1, 1,
         {kOutput}, false, {QStringLiteral(".csv")}, false},
        {QStringLiteral("size"),
         QStringLiteral("kalvex size EIN.kx -o AUS.kx [--series TEXT] [--rmax PA_PRO_M] "
                        "[--vmax M_PRO_S] [--strang N] [--use-available] [--force]"),
         1, 1,
         {kOutput, QStringLiteral("--series"), QStringLiteral("--rmax"), QStringLiteral("--vmax"),
          QStringLiteral("--strang"), QStringLiteral("--use-available"), QStringLiteral("--force")},
         true, {QStringLiteral(".kx")}},
        {QStringLiteral("valves"), QStringLiteral("kalvex valves EIN.kx -o AUS.csv|AUS.txt|AUS.pdf"),
         1, 1, {kOutput}, true,
         {QStringLiteral(".csv"), QStringLiteral(".txt"), QStringLiteral(".pdf")}, false, false,
         {QStringLiteral(".pdf")}},
        {QStringLiteral("export"), QStringLiteral("kalvex export EIN.kx -o AUS.csv [--decimal-point]"),
         1, 1, {kOutput, QStringLiteral("--decimal-point")}, true, {QStringLiteral(".csv")}, false},
        {QStringLiteral("check"), QStringLiteral("kalvex check EIN.kx"), 1, 1, {}, false, {}},
    };
    return commands;
}

bool commandDraws(const CommandLine& cl) {
    if (cl.mode != CommandLine::Mode::Command) return false;
    const CommandSpec* c = findCommand(cl.command);
    if (!c) return false;
    // A command draws either always (draws) or only for some outputs: valves draws for "-o x.pdf"
    // but not for "-o x.csv". Without -o the suffix is ".", which is in no list.
    return c->draws || c->drawnSuffixes.contains(u'.' + QFileInfo(cl.output).suffix().toLower());
}

// Searches the static table in order; the returned pointer stays valid, and an empty name matches
// no row.
const CommandSpec* findCommand(const QString& name) {
    for (const CommandSpec& c : commandSpecs())
        if (c.name == name) return &c;
    return nullptr;
}

// Decides the mode in a fixed priority: help, then version, then any parse error, then a known
// command, and otherwise the window program.
CommandLine readCommandLine(const QStringList& arguments) {
    const Parsed p = parse(arguments);
    CommandLine cl;
    // Help and version win over everything else, as with other programs.
    if (p.options.contains(kHelp)) {
        cl.mode = CommandLine::Mode::Help;
        return cl;
    }
    if (p.options.contains(kVersion)) {
        cl.mode = CommandLine::Mode::Version;
        return cl;
    }
    // The command is looked up before the parse error is reported, so that the error can carry
    // that command's usage.
    const CommandSpec* command = findCommand(p.positional.value(0));
    if (!p.error.isEmpty()) return failed(p.error, command ? command->usage : QString());
    if (command) return readCommand(*command, p);

    // The window program, with at most one project.
    cl.arguments = p.positional;
    // first is empty when no word was given, which starts the windows without a project. "reprot"
    // has no dot or slash and, unless such a file exists, is reported as an unknown command;
    // "reprot.kx" or "./reprot" is taken as a project.
    const QString first = p.positional.value(0);
    // A bare word that names no file is a mistyped command rather than a project.
    if (!first.isEmpty() && !first.contains(u'.') && !first.contains(u'/') &&
        !QFileInfo::exists(first))
        return failed(QStringLiteral("unbekannter Befehl %1; die Befehle sind %2")
                          .arg(quoted(first), commandNames()));
    // Our own options given without a command are an error. The loop returns on its first entry,
    // naming one option and every command that takes it.
    for (auto it = p.options.cbegin(); it != p.options.cend(); ++it) {
        QStringList takers;
        for (const CommandSpec& c : commandSpecs())
            if (c.options.contains(it.key())) takers << quoted(c.name);
        return failed(QStringLiteral("die Option %1 gehört zum Befehl %2")
                          .arg(quoted(it.key()), listed(takers)));
    }
    if (p.positional.size() > 1) return failed(QStringLiteral("nur ein Projekt kann geöffnet werden"));
    return cl;
}

// Judges, before the toolkit starts, whether it could open windows, from the environment and
// arguments the toolkit itself reads.
bool windowsCanShow(const QStringList& arguments) {
    // QT_QPA_PLATFORM chooses the platform unless the arguments name one.
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    bool displayArgument = false;
    // Stops one word short of the end so that each option has a following value; a later -platform
    // replaces an earlier one.
    for (qsizetype k = 1; k + 1 < arguments.size(); ++k) {
        const QString& a = arguments[k];
        if (a == u"-platform" || a == u"--platform") platform = arguments[k + 1];
        if (a == u"-display" || a == u"--display") displayArgument = true;
    }
    // A -display argument counts as an X11 display even when DISPLAY is unset.
    const bool x11 = displayArgument || !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty()) return x11 || wayland;
    // A list of platforms to try in turn.
    for (const QString& one : platform.split(u';', Qt::SkipEmptyParts)) {
        // An entry may carry settings after ":", so "xcb:..." counts as xcb. For "wayland;xcb"
        // with only DISPLAY set, wayland is passed over and xcb returns true.
        const QString name = one.section(u':', 0, 0);
        if (name.startsWith(QStringLiteral("xcb"))) {
            if (x11) return true;
        } else if (name.startsWith(QStringLiteral("wayland"))) {
            if (wayland) return true;
        } else {
            return true; // offscreen, vnc, eglfs ...: no display needed, or one of its own
        }
    }
    // No entry was usable, for example "wayland" alone with no WAYLAND_DISPLAY.
    return false;
}

QString noDisplayText() {
    // Splits commandNames on its ", " so that listed can join the names again with "und" before
    // the last.
    return QStringLiteral("kalvex: Das Programm braucht für seine Fenster eine Anzeige, aber es ist "
                          "keine eingerichtet (DISPLAY ist leer).\nOhne Anzeige stehen die Befehle "
                          "%1 bereit. Mehr mit „kalvex --help“.")
        .arg(listed(QString(commandNames()).split(QStringLiteral(", "))));
}

QString versionText() {
    // The project file version printed is the last two characters of kProgramTitle.
    return QStringLiteral("kalvex (%1) %2\n"
                          "Projektdateien der Version %3; ältere Versionen werden gelesen.\n")
        .arg(kProgramTitle, QStringLiteral(KALVEX_VERSION), kProgramTitle.right(2));
}

QString helpText(const QString& programFolder) {
    // A single multi-argument arg call fills %1 to %4 in one pass, so a "%" inside programFolder
    // or the result commands' texts is not expanded again. %3 adds further usage lines after
    // graphic, and %4 adds their descriptions.
    return QStringLiteral(
               "Aufruf: kalvex [PROJEKT.kx]\n"
               "        kalvex resave EIN.kx AUS.kx [--force]\n"
               "        kalvex calc EIN.kx [-o AUS.kx] [--force]\n"
               "        kalvex report EIN.kx -o AUS.pdf|AUS.txt [--detail 1|3|full]\n"
               "                      [--from N] [--to N] [--time \"TT.MM.JJJJ hh:mm\"]\n"
               "        kalvex graphic EIN.kx -o AUS.png|AUS.svg [--zoom Z]\n"
               "%3"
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
               "%4"
               "\n"
               "Optionen:\n"
               "  -o, --output AUS.kx  (calc) das berechnete Projekt in AUS.kx speichern;\n"
               "                       (size) das dimensionierte Projekt in AUS.kx speichern;\n"
               "                       (report, graphic, summary, valves, export) die\n"
               "                       Ausgabedatei,\n"
               "                       die nie die Eingabedatei sein darf\n"
               "  --force              (resave, calc, size) das Projekt auch speichern, wenn\n"
               "                       ein geöffnetes Kalvex-Fenster es hält (Sperrdatei\n"
               "                       .NAME.kx.lock daneben); ohne: Rückgabewert 3\n"
               "  -h, --help           diese Hilfe zeigen\n"
               "  -v, --version        die Version zeigen\n"
               "\n"
               "Ausgabedateien werden ganz oder gar nicht geschrieben: misslingt das Schreiben,\n"
               "bleibt eine vorhandene Datei, wie sie war.\n"
               "\n"
               "Rückgabewert:\n"
               "  0   fertig\n"
               "  1   (calc, report, summary, size, valves, export) das Netz ist nicht\n"
               "      fehlerfrei berechnet; (check) es gibt Hinweise\n"
               "  2   das Projekt kann nicht gelesen werden\n"
               "  3   das Ergebnis kann nicht gespeichert werden (auch: das Projekt ist in\n"
               "      einem Fenster des Programms geöffnet, ohne --force)\n"
               "  4   die Einstellungen oder Tabellen des Programms können nicht gelesen werden\n"
               "  64  falscher Aufruf\n"
               "  69  (ohne Befehl) keine Anzeige für die Fenster\n"
               "\n"
               "Programmordner (Einstellungen Userp.txt, Tabellen, Hilfe, Fehlerprotokoll\n"
               "Fehlerp.txt):\n"
               "  %2\n")
        .arg(kProgramTitle, programFolder, resultCommandsUsage(), resultCommandsHelp());
}

// At most three lines: the error after "kalvex: ", the usage when it is known, and the pointer to
// --help.
QString usageErrorText(const CommandLine& cl) {
    QString text = QStringLiteral("kalvex: ") + cl.error + u'\n';
    if (!cl.usage.isEmpty()) text += QStringLiteral("Aufruf: ") + cl.usage + u'\n';
    return text + seeHelpText() + u'\n';
}

QString seeHelpText() {
    return QStringLiteral("Mehr mit „kalvex --help“.");
}
