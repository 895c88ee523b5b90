#pragma once
// Qt's own texts in German: the buttons of message boxes, the labels and
// columns of the file dialogs, the print dialog. They come from the
// translations the system keeps for Qt (Debian: qt6-translations-l10n).
namespace ktf {

// Installs Qt's German texts in the running application, once; false when
// the system has none, and Qt's texts stay English.
bool InstallGermanQtTexts();

} // namespace ktf
