/*
 * Implements the program's dialog calls with Qt's standard dialogs: messages, yes/no questions,
 * text input, open and save file choosers, a font chooser and printer setup. Dialogs run modally
 * with exec(), and a cancel comes back as std::nullopt or false. An empty title falls back to the
 * program title. The class keeps one QPrinter: printer() lets the user set it up, and startPrint()
 * names the document and wraps that same printer in a PainterSurface. The choices from the dialog
 * therefore carry into the print, which is why callers run printer() first and stop when it
 * returns false.
 */
#include "qtdialogs.h"

#include "fontchooser.h"
#include "model/session.h"
#include "output/paintersurface.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace {

QString shownTitle(const QString& title) {
    return title.isEmpty() ? kProgramTitle : title;
}

} // namespace

QtDialogs::QtDialogs() = default;

void QtDialogs::message(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, shownTitle(title), text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDialogs::ask(QWidget* parent, const QString& title, const QString& text, Icon icon,
                    bool yesIsDefault) {
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                    shownTitle(title), text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yesIsDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    // Escape and closing the box both give the No button, so only an explicit Yes returns true.
    return box.clickedButton() == yes;
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& title,
                                        const QString& prompt, const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, shownTitle(title), prompt, QLineEdit::Normal, initial, &ok);
    // A cancel gives no value, while an accepted empty field gives an empty string.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::fileDialog(QWidget* parent, const FileRequest& request,
                                             bool save) {
    QFileDialog dlg(parent, request.title);
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    dlg.setNameFilter(request.filterName + QStringLiteral(" (") + request.filterPattern +
                      QStringLiteral(")"));
    const QFileInfo proposed(request.proposed);
    const QString name = proposed.fileName();
    // The folder is preset only when the proposal names one and it exists. A bare "Ergebnis.csv"
    // leaves the dialog's own starting folder.
    if (request.proposed.contains(u'/') && proposed.absoluteDir().exists())
        dlg.setDirectory(proposed.absolutePath());
    // A pattern in the name box lists the matching files; a plain name is proposed as such.
    if (!name.isEmpty() && !name.contains(u'*') && !name.contains(u'?')) dlg.selectFile(name);
    if (save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // From "*.csv" the suffix "csv" is taken, and the dialog appends it to a name typed
        // without one.
        if (request.filterPattern.startsWith(QStringLiteral("*.")))
            dlg.setDefaultSuffix(request.filterPattern.mid(2));
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // ExistingFile makes the dialog accept only a file that already exists.
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    // Returns the first selected file. A cancel, or no selection at all, gives no value.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileRequest& request) {
    return fileDialog(parent, request, false);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileRequest& request) {
    return fileDialog(parent, request, true);
}

std::optional<FontChoice> QtDialogs::font(QWidget* parent, const FontRequest& request) {
    FontChooser dlg(request, parent);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.choice();
}

bool QtDialogs::printer(QWidget* parent) {
    QPrintDialog dlg(&printer_, parent);
    // Only the whole document or page ranges are offered; selection and current page are not.
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dlg.exec() == QDialog::Accepted;
}

std::unique_ptr<PrintSurface> QtDialogs::startPrint(const QString& documentName) {
    printer_.setDocName(documentName);
    return std::make_unique<PainterSurface>(printer_);
}
