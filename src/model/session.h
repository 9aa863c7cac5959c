#pragma once
// The program's shared state: one project, the reference tables, the settings and the
// values that live for the program run. main() makes exactly one; tests make their own.

#include "changehistory.h"
#include "plausibilityranges.h"
#include "project.h"
#include "strangedit.h"
#include "timeunit.h"

#include <QDateTime>
#include <QMap>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

// A message line of an editing level, written by the calculations whether or not the
// window that shows it exists.
struct MessageLine {
    enum class Shade { Normal, Red, LightOrange };
    QString caption;
    Shade shade = Shade::Normal;
    bool visible = true;

    void reset() {
        caption.clear();
        shade = Shade::Normal;
    }
};

// The lines of one editing level: errors (red) and warnings (light orange).
struct LevelMessages {
    MessageLine meld; // lblMeld
    MessageLine melo; // lblMelo
};

// The section level also marks three result fields light orange.
struct SectionMessages : LevelMessages {
    bool highR = false;   // lblRr: gradient high
    bool highDpz = false; // lblDpz: zeta values give no loss
    bool highDpk = false; // lblDpk: valve loss negative
};

struct Messages {
    SectionMessages section; // frmTeilstr
    LevelMessages strang;    // frmStrang
    LevelMessages network;   // frmStraenge
};

// What a file was when the program read or wrote it.
struct FileStamp {
    QString path; // empty: none
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash; // SHA-256 of the content
};

class Session {
  public:
    Session();
    // A session on a project made before: a fuzzer hands the same memory from input to
    // input (reset to a new project), since mapping megabytes afresh would cost it most
    // of its time.
    explicit Session(std::unique_ptr<Project> project);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Project and tables.
    std::unique_ptr<Project> projectPtr = std::make_unique<Project>();
    Project& project = *projectPtr;
    RefTables tables;
    Settings settings;
    // Undo, redo and the notice of change every window listens to. Made after the project,
    // whose state is its start.
    ChangeHistory history{*this};
    // The usual ranges of the plausibility check ("Plausibilitaet.txt").
    PlausibilityRanges plausibility;
    ValveBuffer valveBuffer;
    // The slot the valve editor shows (0..6, 0 the scratch slot); kept when it closes.
    qint16 EditSlot = 0;
    Messages messages;
    // The last conversion of the time unit, to give typed values back exactly.
    TimeUnitMemory timeUnitMemory;

    // Program state.
    qint16 Sb = 1;
    qint16 NbPick = 0;
    bool Changed = false;
    QString Ptitel;
    QString Obco;
    QString HlpFile;
    QString Pick;
    float Zoom = 0;
    QString Vline;

    // The file the project belongs to, and whether opening a project keeps the fluid
    // table in memory.
    QString SavePath;
    // The file as it was read or last saved: before saving over it, a change by someone
    // else is found.
    FileStamp fileStamp;
    bool KeepFluid = false;
    QString lblDatei; // the main window's file-info line, kept for the program run

    // The section the strang editor marked for copying (CopySb, CopyNb). It stays until an
    // insertion uses it, also while the editor is closed.
    SectionMark copyMark;

    // The highest strang in use, set by every network calculation; the strang overview
    // lists the strangs up to LastStrang + 1.
    qint16 LastStrang = 0;

    // Is the section editor the active window? Asked by the section calculation.
    bool sectionEditorActive = false;
    // The section the section editor shows, kept between its openings.
    qint16 Nb = 1;

    // Remembered window positions and sizes, for this program run only.
    QMap<QString, QRect> positions;
    float hlpFontSize = 0; // the help viewer's font size, kept between its openings
    // The print form's range of strangs, kept between its openings; 0 until entered.
    qint16 printFirst = 0;
    qint16 printLast = 0;

    // The folder of the program: reference files, settings, help files and error log.
    QString programDir;
    // Where recovery copies are kept; empty: the user's data folder (tests choose their own).
    QString recoveryDir;

    // Platform hooks: the clock and the user notice of the error log.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    std::function<void(const QString& title, const QString& text)> notify;

    QString programFile(const QString& name) const;
};

// The title of the program; its last three characters give the project file version.
inline const QString kProgramTitle = QStringLiteral("Kalvex-53");

void ClearProject(Session& s);
