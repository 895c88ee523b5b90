/*
 * Asks for a target name through the common dialog, refuses targets that exist but are not regular
 * files, writes the text in one piece, and tells the user the outcome of each step.
 */
#include "save_html.h"

#include "clsCommonDialog.h"
#include "core/cp1252.h"
#include "core/file_helpers.h"
#include "core/file_names.h"
#include "core/ui_ports.h"
#include "frmHTML.h"

namespace ktf {

bool SaveHtmlFile(const QByteArray &text, UiPort &ui, DialogPlatform *dialogs)
{
    clsCommonDialog dialog(dialogs);
    dialog.Filter = QStringLiteral(
        "HTML-Dateien (*.html)|*.html|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
    try {
        // A cancelled dialog returns false with no message. A dialog error is shown first and also
        // returns false.
        if (!dialog.ShowSave(QString()))
            return false;
    } catch (const CommonDialogError &error) {
        ui.ShowMessage(MessageIcon::Exclamation, DialogErrorMessage(error));
        return false;
    }
    // The name is passed through frmHTML's doubled-extension removal before any check or write
    // uses it.
    const QString name = frmHTML::RemoveDoubledExtension(dialog.Filename);

    // An existing target that is not a regular file is refused before anything is written.
    if (KindOfFile(name) == FileKind::NotRegular) {
        ui.ShowMessage(MessageIcon::Exclamation, NotRegularTargetText(name));
        return false;
    }
    // Written whole or not at all: a failed write leaves no half file behind.
    if (!ReplaceFileWhole(name, text)) {
        ui.ShowMessage(MessageIcon::Exclamation,
                       "Die Datei \"" + FileNameText(name) +
                           cp(u8"\" konnte nicht geschrieben werden. Bitte wählen Sie einen "
                              u8"anderen Speicherort."));
        return false;
    }
    // Success is reported to the user as well; the caller gets true.
    ui.ShowMessage(MessageIcon::Information,
                   "Daten erfolgreich nach \"" + FileNameText(name) + "\" exportiert.");
    return true;
}

} // namespace ktf
