/*
 * Sends the core's messages to stderr as UTF-8. ShowMessage joins the title and the text and
 * passes them to WriteUtf8, which converts from Windows-1252, writes and flushes at once;
 * PrintError goes the same way with the tool's prefix.
 */
#include "console_ports.h"

#include "core/cp1252.h"

#include <QCoreApplication>

namespace ktf {

void ConsoleUi::ShowMessage(MessageIcon, const QByteArray &text, const QByteArray &title)
{
    QByteArray lines = title.isEmpty() ? text : title + "\n" + text;
    lines.replace("\r\n", "\n");
    WriteUtf8(stderr, lines + '\n');
}

void ConsoleUi::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void WriteUtf8(std::FILE *stream, const QByteArray &cp1252Text)
{
    const QByteArray utf8 = fromCp1252(cp1252Text).toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stream);
    std::fflush(stream);
}

void PrintError(const QByteArray &cp1252Line) { WriteUtf8(stderr, "ktf-cli: " + cp1252Line + '\n'); }

} // namespace ktf
