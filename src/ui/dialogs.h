#pragma once
// The platform's modal services: message boxes, the input box, the file, font and printer
// dialogs, and the printer itself. Every window goes through this interface, so tests
// answer the questions from a script (ScriptedDialogs) and the program shows the real
// dialogs (QtDialogs).

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class PrintSurface;
class QWidget;

struct FileRequest {
    QString title;
    QString proposed;      // the proposed file name; may be a pattern such as folder/*.kx
    QString filterName;    // what the user reads, "Kalvex-Dateien  *.kx"
    QString filterPattern; // what the dialog lists, "*.kx"

    // filter is "description|pattern", as the windows write it.
    static FileRequest make(const QString& title, const QString& proposed, const QString& filter);
};

struct FontRequest {
    QString family;
    bool bold = false;
    float size = 10;
    int minSize = 8;
    int maxSize = 14;
    bool fixedPitchOnly = false;
};

struct FontChoice {
    QString family;
    bool bold = false;
    float size = 10;
};

class Dialogs {
  public:
    enum class Icon { None, Stop };

    virtual ~Dialogs() = default;

    // A message with an OK button. An empty title shows the program title.
    virtual void message(QWidget* parent, const QString& title, const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool ask(QWidget* parent, const QString& title, const QString& text, Icon icon,
                     bool yesIsDefault) = 0;
    // A question with the given buttons (captions with "&" access keys); the index of the
    // button chosen. Return and Esc choose defaultButton and escapeButton; closing the box
    // counts as Esc.
    virtual int choose(QWidget* parent, const QString& title, const QString& text,
                       const QStringList& buttons, int defaultButton, int escapeButton,
                       Icon icon) = 0;
    // One line of text; nothing when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& title,
                                         const QString& prompt, const QString& initial) = 0;
    // The full path of the chosen file; nothing when cancelled or when the dialog failed.
    virtual std::optional<QString> openFile(QWidget* parent, const FileRequest& request) = 0;
    // As openFile, asking before an existing file is overwritten.
    virtual std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<FontChoice> font(QWidget* parent, const FontRequest& request) = 0;
    // The printer dialog: chooses the printer that the next printout goes to. False when
    // cancelled.
    virtual bool printer(QWidget* parent) = 0;
    // Starts a document on the chosen printer.
    virtual std::unique_ptr<PrintSurface> startPrint(const QString& documentName) = 0;
};
