/*
 * Draws text lines on a paged Qt device through one QPainter, keeping the top of the next line in
 * m_y and a page count. The painter begins at the first PrintLine after construction or after
 * EndDoc. Any refusal by the device sets m_failed, and from then on ensureStarted returns false,
 * so every later line is dropped.
 */
#include "painter_printer.h"

#include "core/cp1252.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>

namespace ktf {

PainterPrinter::PainterPrinter(QPagedPaintDevice &device) : m_device(device)
{
    // The typewriter hint asks for a fixed-pitch fallback when the family is not installed, which
    // keeps the printed columns aligned.
    m_font.setStyleHint(QFont::TypeWriter);
}

PainterPrinter::~PainterPrinter()
{
    // Ends a document still open at destruction, so the device gets it.
    if (m_painter.isActive())
        m_painter.end();
}

QString PainterPrinter::FamilyFor(const QByteArray &name)
{
    if (name == "Courier New")
        return QStringLiteral("Liberation Mono");
    return fromCp1252(name);
}

void PainterPrinter::SetFontName(const QByteArray &name) { m_font.setFamily(FamilyFor(name)); }

void PainterPrinter::SetFontSize(int points) { m_font.setPointSize(points); }

void PainterPrinter::SetFontBold(bool bold) { m_font.setBold(bold); }

bool PainterPrinter::ensureStarted()
{
    if (m_failed)
        return false;
    if (m_painter.isActive())
        return true;
    if (!m_painter.begin(&m_device)) {
        m_failed = true;
        return false;
    }
    // Reset at each begin, so a document after EndDoc starts at the top with a page count of 1.
    m_y = 0;
    m_pages = 1;
    return true;
}

void PainterPrinter::PrintLine(const QByteArray &text)
{
    if (!ensureStarted())
        return;
    // Set before every line, so font changes made between lines apply to the next one.
    m_painter.setFont(m_font);
    const QFontMetrics metrics(m_painter.font(), &m_device);
    const int advance = metrics.lineSpacing();
    // The check on m_y > 0 draws the first line of a page even when it is taller than the page,
    // instead of adding blank pages without end.
    if (m_y > 0 && m_y + advance > m_device.height()) {
        if (!m_device.newPage()) {
            m_failed = true;
            m_painter.end();
            return;
        }
        ++m_pages;
        m_y = 0;
    }
    if (!text.isEmpty())
        m_painter.drawText(0, m_y + metrics.ascent(), fromCp1252(text));
    m_y += advance;
}

void PainterPrinter::EndDoc()
{
    if (m_painter.isActive() && !m_painter.end())
        m_failed = true;
}

} // namespace ktf
