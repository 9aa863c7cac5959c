#pragma once
// Dialogs for tests: answers come from queues filled by the test, and everything shown is
// recorded. A question without a queued answer is answered No (or cancelled) and counted
// in `unanswered`, so a test sees an unexpected question.

#include "dialogs.h"
#include "ui/printsurface.h"

#include <QList>
#include <vector>

class ScriptedDialogs : public Dialogs {
  public:
    struct Shown {
        QString kind; // "message", "ask", "choose", "input", "open", "save", "font", "printer"
        QString title;
        QString text;
        Icon icon = Icon::None;
        bool yesIsDefault = false;
        QStringList buttons; // choose
        int defaultButton = -1, escapeButton = -1;
        FileRequest file;
        FontRequest font;
    };

    QList<Shown> shown;
    int unanswered = 0;

    QList<bool> answers;                                      // ask
    QList<int> choices; // choose: the button's index; none queued: the escape button
    QList<std::optional<QString>> files;                      // openFile and saveFile
    QList<std::optional<QString>> inputs;                     // input
    QList<std::optional<FontChoice>> fonts;                   // font
    QList<bool> printers;                                     // printer
    std::vector<std::shared_ptr<CharGridDocument>> documents; // every started printout
    QString printFailOn; // the printer fails on a text that contains this (empty: never)

    void message(QWidget* parent, const QString& title, const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text, Icon icon,
             bool yesIsDefault) override;
    int choose(QWidget* parent, const QString& title, const QString& text,
               const QStringList& buttons, int defaultButton, int escapeButton,
               Icon icon) override;
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& initial) override;
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<FontChoice> font(QWidget* parent, const FontRequest& request) override;
    bool printer(QWidget* parent) override;
    std::unique_ptr<PrintSurface> startPrint(const QString& documentName) override;

    // The texts of what was shown of one kind, in order.
    QStringList texts(const QString& kind) const;
    QStringList titles(const QString& kind) const;

  private:
    Shown& record(const QString& kind, const QString& title, const QString& text);
    template <class T> T take(QList<T>& queue, const T& none) {
        if (queue.isEmpty()) {
            ++unanswered;
            return none;
        }
        return queue.takeFirst();
    }
};
