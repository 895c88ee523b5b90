#pragma once
// A question in a message box with German buttons ("Ja", "Nein",
// "Abbrechen") and the information icon, over the active window. Esc answers
// "Abbrechen" when it is offered, "Nein" otherwise.
#include <QMessageBox>
#include <QString>

namespace ktf {

QMessageBox::StandardButton AskGerman(const QString &text, QMessageBox::StandardButtons buttons);

} // namespace ktf
