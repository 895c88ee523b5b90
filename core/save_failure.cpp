#include "save_failure.h"

#include "cp1252.h"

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

} // namespace ktf
