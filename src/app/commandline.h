#pragma once
// The command line: which mode the program runs in, and the texts of --help and --version.

#include <QStringList>

struct CommandLine {
    enum class Mode { Program, Resave, Calc, Help, Version, Error };
    Mode mode = Mode::Program;
    QStringList arguments; // the positional arguments after the command (Program: the project)
    QString output;        // calc -o
    QString error;         // Mode::Error: what is wrong, German, without the program's name
};

// Reads the arguments (the program's name first). Before the toolkit has taken its own
// options (-platform, -style ...) out of them, unknown options are errors only for the
// headless commands; after that (strict) for the window program as well.
CommandLine readCommandLine(const QStringList& arguments, bool strict = false);

// The program's version, as --version prints it.
QString versionText();

// The German help of --help; programFolder is where this user's program files are.
QString helpText(const QString& programFolder);

// How the report and graphic commands are called.
QString reportUsage();
QString graphicUsage();

// The line that follows a usage error on standard error.
QString seeHelpText();
