#pragma once
// The command line: which mode the program runs in, and the texts of --help and --version.
// Everything is checked here, before a window or the toolkit's painting is started: a
// command and its options come from the tables below, so a new command is one more row.

#include <QHash>
#include <QStringList>
#include <functional>

// One option. A value is checked by `check`, which returns what is wrong with it (German)
// or an empty text.
struct OptionSpec {
    QString name;      // the long name, "--zoom"
    QString shortName; // "-o", or empty
    QString valueName; // what the help calls the value; empty: the option takes none
    std::function<QString(const QString&)> check;
};

// One command after "kalvex".
struct CommandSpec {
    QString name;              // "report"
    QString usage;             // "kalvex report EIN.kx -o AUS.pdf|AUS.txt [...]"
    int minArguments = 1;      // words after the command; the first is the input project
    int maxArguments = 1;
    QStringList options;       // the long names of the options it takes
    bool outputRequired = false;
    QStringList outputSuffixes; // the file types -o may name (".pdf"); empty: any
    // The output may be the input file: a project saved again. Outputs of another kind
    // (a report, a picture) never replace the project they come from.
    bool outputMayBeInput = true;
    bool draws = false; // needs the toolkit's painting (never a display)
    QStringList drawnSuffixes = {}; // it draws only for these outputs (".pdf")
};

// The commands and the options of the command line.
const QList<CommandSpec>& commandSpecs();
const QList<OptionSpec>& optionSpecs();
const CommandSpec* findCommand(const QString& name);

struct CommandLine {
    enum class Mode { Program, Command, Help, Version, Error };
    Mode mode = Mode::Program;
    QString command;       // Mode::Command: its name
    QStringList arguments; // the words after the command (Program: the project)
    QString output;        // -o
    QHash<QString, QString> options; // the options given, by long name ("--zoom"), with values
    QString error;         // Mode::Error: what is wrong, German, without the program's name
    QString usage;         // Mode::Error: how the command concerned is called, when known

    bool isSet(const QString& option) const { return options.contains(option); }
    QString value(const QString& option, const QString& otherwise = {}) const {
        return options.value(option, otherwise);
    }
};

// Whether the checked command line names a command that draws, and so runs in the module of
// the windows.
bool commandDraws(const CommandLine& cl);

// Reads the arguments (the program's name first). The toolkit's own options of the window
// program (-platform, -style ...) are known and allowed there.
CommandLine readCommandLine(const QStringList& arguments);

// Whether the window program can show its windows here: a display, or a platform that
// needs none (offscreen). The arguments may choose the platform (-platform).
bool windowsCanShow(const QStringList& arguments);
// The message when they cannot.
QString noDisplayText();

// The program's version, as --version prints it.
QString versionText();

// The German help of --help; programFolder is where this user's program files are.
QString helpText(const QString& programFolder);

// The lines a usage error prints on standard error: "kalvex: " and what is wrong, the
// command's usage, and where to read more.
QString usageErrorText(const CommandLine& cl);

// The line that follows a usage error on standard error.
QString seeHelpText();
