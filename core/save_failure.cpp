/*
 * Builds the German text and title shown when saving fails and shows them through the UI port with
 * an exclamation icon; SettingsNotAFileText adds a note about default settings to the
 * not-a-regular-file text.
 */
#include "save_failure.h"

#include "cp1252.h"
#include "file_helpers.h"

namespace ktf {

QByteArray SaveFailedText()
{
    return cp(u8"Die Daten konnten nicht gespeichert werden.\r\n\r\n"
              u8"Bitte prüfen Sie, ob auf dem Datenträger genug Platz frei ist und ob die "
              u8"Einstellungsdatei KTF1112.ini geschrieben werden darf. Die zuletzt "
              u8"gespeicherten Daten bleiben erhalten.");
}

QByteArray SaveFailedTitle() { return "Speichern fehlgeschlagen"; }

void ShowSaveFailure(UiPort &ui)
{
    ui.ShowMessage(MessageIcon::Exclamation, SaveFailedText(), SaveFailedTitle());
}

QByteArray SettingsNotAFileText(const QString &path)
{
    // The added text starts with two CRLF pairs, so the note follows the path message after a
    // blank line.
    return NotRegularSourceText(path) +
           cp(u8"\r\n\r\nKTF startet mit den Standardeinstellungen. Was Sie in dieser Sitzung "
              u8"ändern oder laden, wird nicht gespeichert.");
}

} // namespace ktf
