#pragma once
// Where the program keeps its reference tables, settings, help files and error log.
//
// A build folder or a portable copy is its own program folder: the files lie beside the
// executable and the program writes there. An installed program cannot write beside its
// executable, so each user gets a folder of their own under the XDG data folder, filled
// from the installed files on first start.

#include <QString>

// The settings file that marks a folder as holding the program's files.
inline const QString kSettingsFileName = QStringLiteral("Userp.txt");
// The per-user folder's name inside the XDG data folder.
inline const QString kUserFolderName = QStringLiteral("Kalvex-53");

struct ProgramFolderChoice {
    QString folder;   // the program folder
    QString seedFrom; // copy the program's files from here into it first; empty: use as it is
};

// The places the choice looks at.
struct ProgramFolderPlaces {
    QString exeDir; // the folder of the executable
    bool exeDirWritable = false;
    QString installedData; // the installed reference and help files (share/kalvex-53)
    QString userFolder;    // the per-user folder
};

// Decides without touching the disk beyond looking for the settings file.
ProgramFolderChoice chooseProgramFolder(const ProgramFolderPlaces& places);

// Creates the folder and copies into it every file of the program that it lacks, so a
// user's edited tables and settings survive and files of a newer version arrive. Returns the
// folder to use: the seed folder itself (read only) when the per-user folder cannot be made.
QString prepareProgramFolder(const ProgramFolderChoice& choice);

// The places of the running program (needs the application object).
ProgramFolderPlaces runningProgramPlaces();

// The program folder of the running program, created and filled when needed.
QString programFolder();
