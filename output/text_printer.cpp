/*
 * Records each printed line with the font settings current at that moment, counts ended documents,
 * and writes the record out as UTF-8, with or without size and bold marks.
 */
#include "text_printer.h"

#include "core/cp1252.h"

namespace ktf {

void TextPrinter::PrintLine(const QByteArray &text) { m_lines.append({m_font, m_size, m_bold, text}); }

void TextPrinter::EndDoc()
{
    // An EndDoc with no lines printed since the previous one counts no document.
    if (m_lines.size() > m_linesEnded)
        ++m_documents;
    m_linesEnded = m_lines.size();
}

QByteArray TextPrinter::Utf8Text() const
{
    QByteArray out;
    for (const PrintedLine &l : m_lines)
        out += fromCp1252(l.text).toUtf8() + '\n';
    return out;
}

QByteArray TextPrinter::AnnotatedText() const
{
    QByteArray out;
    for (const PrintedLine &l : m_lines)
        out += QByteArray::number(l.size).rightJustified(2) + (l.bold ? 'B' : ' ') + '|' +
               fromCp1252(l.text).toUtf8() + '\n';
    return out;
}

} // namespace ktf
