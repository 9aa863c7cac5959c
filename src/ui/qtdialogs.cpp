/*
 * Shows the program's message boxes, questions, text input, file, font and printer dialogs as
 * modal Qt widgets. Each answer comes back as a plain result: a bool, a button index, or an empty
 * optional for a cancel. Every dialog is created on the heap and wrapped in Modal, so a dialog
 * that dies with its parent during exec reads as a cancel. The printer dialog configures printer_,
 * which startPrint later hands to a PainterSurface, so a printer choice carries over to every
 * later printout.
 */
#include "qtdialogs.h"

#include "fontchooser.h"
#include "model/session.h"
#include "ui/paintersurface.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>

namespace {

// An empty title gives kProgramTitle, so no dialog appears without a caption.
QString shownTitle(const QString& title) {
    return title.isEmpty() ? kProgramTitle : title;
}

// A dialog on the heap that runs modally. Should its parent window go away while it runs,
// the dialog goes with it and the answer counts as a cancel, instead of a dialog on the
// stack being deleted twice.
template <class D> class Modal {
  public:
    explicit Modal(D* dialog) : dialog_(dialog) {}
    // When the parent's deletion has already cleared the QPointer, this deletes a null pointer,
    // which does nothing.
    ~Modal() { delete dialog_.data(); }
    Modal(const Modal&) = delete;
    Modal& operator=(const Modal&) = delete;
    D* operator->() const { return dialog_.data(); }
    // False when the dialog did not survive.
    bool exec() {
        // The dialog's own exec result is ignored here; callers read result() or clickedButton()
        // only after this has confirmed that the dialog still exists.
        dialog_->exec();
        return !dialog_.isNull();
    }

  private:
    QPointer<D> dialog_;
};

} // namespace

QtDialogs::QtDialogs() = default;

void QtDialogs::message(QWidget* parent, const QString& title, const QString& text) {
    Modal<QMessageBox> box(
        new QMessageBox(QMessageBox::NoIcon, shownTitle(title), text, QMessageBox::Ok, parent));
    box.exec();
}

bool QtDialogs::ask(QWidget* parent, const QString& title, const QString& text, Icon icon,
                    bool yesIsDefault) {
    Modal<QMessageBox> box(
        new QMessageBox(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                        shownTitle(title), text, QMessageBox::NoButton, parent));
    QPushButton* yes = box->addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    // Esc and closing the box both answer No; the default button decides what Enter gives.
    box->setDefaultButton(yesIsDefault ? yes : no);
    box->setEscapeButton(no);
    // True only when the box survived and Ja was clicked, so a vanished parent counts as No.
    return box.exec() && box->clickedButton() == yes;
}

int QtDialogs::choose(QWidget* parent, const QString& title, const QString& text,
                      const QStringList& buttons, int defaultButton, int escapeButton,
                      Icon icon) {
    Modal<QMessageBox> box(
        new QMessageBox(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                        shownTitle(title), text, QMessageBox::NoButton, parent));
    QList<QPushButton*> pushed;
    for (const QString& caption : buttons)
        pushed << box->addButton(caption, QMessageBox::ActionRole);
    // An index outside the button list leaves the box's default or escape button unset instead of
    // reaching past the list.
    if (defaultButton >= 0 && defaultButton < pushed.size())
        box->setDefaultButton(pushed[defaultButton]);
    if (escapeButton >= 0 && escapeButton < pushed.size())
        box->setEscapeButton(pushed[escapeButton]);
    if (!box.exec()) return escapeButton;
    // A click that matches none of the added buttons, a null clickedButton included, falls back to
    // escapeButton, as does a lost dialog above; with buttons A, B, C and escapeButton 2, such a
    // case returns 2.
    const qsizetype k = pushed.indexOf(qobject_cast<QPushButton*>(box->clickedButton()));
    return k >= 0 ? int(k) : escapeButton;
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& title,
                                        const QString& prompt, const QString& initial) {
    Modal<QInputDialog> dlg(new QInputDialog(parent));
    dlg->setWindowTitle(shownTitle(title));
    dlg->setLabelText(prompt);
    dlg->setTextValue(initial);
    dlg->setOkButtonText(QStringLiteral("OK"));
    dlg->setCancelButtonText(QStringLiteral("Abbrechen"));
    // Cancel, Esc and a lost dialog all give an empty optional, while an accepted empty text comes
    // back as an empty string.
    if (!dlg.exec() || dlg->result() != QDialog::Accepted) return std::nullopt;
    return dlg->textValue();
}

std::optional<QString> QtDialogs::fileDialog(QWidget* parent, const FileRequest& request,
                                             bool save) {
    Modal<QFileDialog> dlg(new QFileDialog(parent, request.title));
    dlg->setOption(QFileDialog::HideNameFilterDetails);
    // The patterns match without regard to case, as the files' names are compared
    // everywhere else ("PLAN.KX" is a project, "4_BILD1-2.BMP" a picture).
    QStringList patterns;
    for (const QString& p : request.filterPattern.split(u' ', Qt::SkipEmptyParts)) {
        patterns << p;
        // Example: "*.kx *.bmp" becomes "*.kx *.KX *.bmp *.BMP"; a pattern that is already upper
        // case is not added twice.
        if (p.toUpper() != p) patterns << p.toUpper();
    }
    dlg->setNameFilter(request.filterName + QStringLiteral(" (") + patterns.join(u' ') +
                       QStringLiteral(")"));
    const QFileInfo proposed(request.proposed);
    const QString name = proposed.fileName();
    // Only a proposal with a path moves the dialog, and only into a folder that exists; a bare
    // name keeps the dialog's own starting folder.
    if (request.proposed.contains(u'/') && proposed.absoluteDir().exists())
        dlg->setDirectory(proposed.absolutePath());
    // A pattern in the name box lists the matching files; a plain name is proposed as such.
    if (!name.isEmpty() && !name.contains(u'*') && !name.contains(u'?')) dlg->selectFile(name);
    if (save) {
        dlg->setAcceptMode(QFileDialog::AcceptSave);
        dlg->setFileMode(QFileDialog::AnyFile);
        // A pattern such as "*.kx" gives the suffix "kx", which the save dialog appends to a typed
        // name that has none.
        if (request.filterPattern.startsWith(QStringLiteral("*.")))
            dlg->setDefaultSuffix(request.filterPattern.mid(2));
    } else {
        dlg->setAcceptMode(QFileDialog::AcceptOpen);
        dlg->setFileMode(QFileDialog::ExistingFile);
    }
    // An accepted dialog without a selected file is taken as a cancel too; otherwise the first
    // selected file is returned.
    if (!dlg.exec() || dlg->result() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return std::nullopt;
    return dlg->selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileRequest& request) {
    return fileDialog(parent, request, false);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileRequest& request) {
    return fileDialog(parent, request, true);
}

std::optional<FontChoice> QtDialogs::font(QWidget* parent, const FontRequest& request) {
    Modal<FontChooser> dlg(new FontChooser(request, parent));
    if (!dlg.exec() || dlg->result() != QDialog::Accepted) return std::nullopt;
    return dlg->choice();
}

bool QtDialogs::printer(QWidget* parent) {
    Modal<QPrintDialog> dlg(new QPrintDialog(&printer_, parent));
    // The dialog offers neither printing a selection nor printing the current page.
    dlg->setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Accepting writes the choices into printer_, where they stay for every later startPrint.
    return dlg.exec() && dlg->result() == QDialog::Accepted;
}

std::unique_ptr<PrintSurface> QtDialogs::startPrint(const QString& documentName) {
    // The document name is set on the printer the dialog configured before the surface is created
    // on it.
    printer_.setDocName(documentName);
    return std::make_unique<PainterSurface>(printer_);
}
