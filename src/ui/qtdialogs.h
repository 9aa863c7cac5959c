/*
 * Declares the Qt implementation of the Dialogs interface, whose methods each open one modal
 * widget and return its answer. A private helper serves both file dialogs, and one QPrinter member
 * carries the printer dialog's choices into each startPrint.
 */
#pragma once
// The real dialogs of the program, on Qt widgets.

#include "dialogs.h"

#include <QPrinter>

class QtDialogs : public Dialogs {
  public:
    QtDialogs();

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

  private:
    // Builds the open or save dialog from one request; save switches the accept mode, allows new
    // names and adds a default suffix.
    std::optional<QString> fileDialog(QWidget* parent, const FileRequest& request, bool save);

    // The printer that the printer dialog chose; every printout goes there.
    QPrinter printer_{QPrinter::HighResolution};
};
