#pragma once
// Dialogs for tests: answers come from queues filled by the test, and everything shown is
// recorded. A question without a queued answer is answered No (or cancelled) and counted
// in `unanswered`, so a test sees an unexpected question; the tests fail on one, and on a
// queued answer no question took.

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
    QStringList unansweredQuestions; // the kind and text of each

    QList<bool> answers; // ask
    QList<int> choices;  // choose: the button's index, or escape; none queued: escape too
    static constexpr int escape = -1;                         // choose: the user pressed Esc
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
               const QStringList& buttons, int defaultButton, int escapeButton, Icon icon) override;
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& initial) override;
    std::optional<QString> openFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<FontChoice> font(QWidget* parent, const FontRequest& request) override;
    bool printer(QWidget* parent) override;
    std::unique_ptr<PrintSurface> startPrint(const QString& documentName) override;

    // The queued answers no question took, one line per kind ("2 ask"): a test whose
    // question never came has not done what it says.
    QStringList unusedAnswers() const;

    // The texts of what was shown of one kind, in order.
    QStringList texts(const QString& kind) const;
    QStringList titles(const QString& kind) const;

  private:
    Shown& record(const QString& kind, const QString& title, const QString& text);
    template <class T> T take(QList<T>& queue, const T& none) {
        if (queue.isEmpty()) {
            ++unanswered;
            unansweredQuestions << shown.last().kind + QStringLiteral(": ") + shown.last().text;
            return none;
        }
        return queue.takeFirst();
    }
};
