#pragma once
// The command-line tool's side of the core's user interface: message boxes
// become lines on stderr, the status bar is not shown, and pending events are
// those of the tool's own event loop (network replies).
#include "core/ui_ports.h"

#include <cstdio>

namespace ktf {

class ConsoleUi final : public UiPort {
public:
    // The title (when given) and the text, converted to UTF-8, CR LF as line feeds.
    void ShowMessage(MessageIcon icon, const QByteArray &text, const QByteArray &title) override;
    void ProcessPendingEvents() override;
};

// Writes Windows-1252 text as UTF-8 to `stream` (stdout or stderr) and flushes it.
void WriteUtf8(std::FILE *stream, const QByteArray &cp1252Text);
// One line on stderr, prefixed with the tool's name.
void PrintError(const QByteArray &cp1252Line);

} // namespace ktf
