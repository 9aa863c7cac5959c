/*
 * Records each dialog call in shown and answers it from the queue of its kind, first in, first
 * out. Each method records before it takes, because take reports a missing answer using the last
 * recorded entry. A call that finds its queue empty returns No, nothing or escape and is counted
 * as unanswered. startPrint instead creates a fresh CharGridDocument for each printout and keeps
 * it in documents for the test to read.
 */
#include "scripteddialogs.h"

ScriptedDialogs::Shown& ScriptedDialogs::record(const QString& kind, const QString& title,
                                                const QString& text) {
    Shown s;
    s.kind = kind;
    s.title = title;
    s.text = text;
    shown.append(s);
    // The reference is good only until the next append, so callers fill in their extra fields at
    // once.
    return shown.last();
}

void ScriptedDialogs::message(QWidget*, const QString& title, const QString& text) {
    record(QStringLiteral("message"), title, text);
}

bool ScriptedDialogs::ask(QWidget*, const QString& title, const QString& text, Icon icon,
                          bool yesIsDefault) {
    Shown& s = record(QStringLiteral("ask"), title, text);
    s.icon = icon;
    s.yesIsDefault = yesIsDefault;
    return take(answers, false);
}

int ScriptedDialogs::choose(QWidget*, const QString& title, const QString& text,
                            const QStringList& buttons, int defaultButton, int escapeButton,
                            Icon icon) {
    Shown& s = record(QStringLiteral("choose"), title, text);
    s.icon = icon;
    s.buttons = buttons;
    s.defaultButton = defaultButton;
    s.escapeButton = escapeButton;
    const int chosen = take(choices, escape);
    // The escape marker, whether queued or given for an empty queue, becomes the caller's own
    // escapeButton, whatever index that is.
    return chosen == escape ? escapeButton : chosen;
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& title, const QString& prompt,
                                              const QString&) {
    // The initial text is not recorded; the prompt stands as the entry's text.
    record(QStringLiteral("input"), title, prompt);
    return take(inputs, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::openFile(QWidget*, const FileRequest& request) {
    record(QStringLiteral("open"), request.title, request.proposed).file = request;
    // Open and save draw from the same files queue, so the queued answers must follow the order of
    // both kinds of call.
    return take(files, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget*, const FileRequest& request) {
    record(QStringLiteral("save"), request.title, request.proposed).file = request;
    return take(files, std::optional<QString>());
}

std::optional<FontChoice> ScriptedDialogs::font(QWidget*, const FontRequest& request) {
    // The requested family is recorded as the entry's text, with no title.
    record(QStringLiteral("font"), QString(), request.family).font = request;
    return take(fonts, std::optional<FontChoice>());
}

bool ScriptedDialogs::printer(QWidget*) {
    record(QStringLiteral("printer"), QString(), QString());
    return take(printers, false);
}

std::unique_ptr<PrintSurface> ScriptedDialogs::startPrint(const QString&) {
    documents.push_back(std::make_shared<CharGridDocument>());
    // The failure text is copied when the printout starts, so changing printFailOn later affects
    // only later printouts.
    documents.back()->failOn = printFailOn;
    return std::make_unique<CharGridSurface>(documents.back());
}

QStringList ScriptedDialogs::texts(const QString& kind) const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == kind) out << s.text;
    return out;
}

QStringList ScriptedDialogs::titles(const QString& kind) const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == kind) out << s.title;
    return out;
}

QStringList ScriptedDialogs::unusedAnswers() const {
    QStringList out;
    const auto add = [&out](qsizetype left, const char* kind) {
        // A kind with nothing left adds no line.
        if (left > 0) out << QStringLiteral("%1 %2").arg(left).arg(QLatin1String(kind));
    };
    add(answers.size(), "ask");
    add(choices.size(), "choose");
    add(files.size(), "open/save");
    add(inputs.size(), "input");
    add(fonts.size(), "font");
    add(printers.size(), "printer");
    return out;
}
