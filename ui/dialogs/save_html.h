#pragma once
// Saving an HTML export: the save dialog (HTML, text or any file), the file
// written whole or not at all, and the German message on success or failure.
#include <QByteArray>

namespace ktf {

class DialogPlatform;
class UiPort;

// True when the file was written; false when the dialog was cancelled or
// failed, or the file could not be written (the user has been told).
bool SaveHtmlFile(const QByteArray &text, UiPort &ui, DialogPlatform *dialogs);

} // namespace ktf
