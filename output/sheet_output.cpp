/*
 * Renders a ViewSheet, made of columns with heads and alignments, rows of cells and notes, both as
 * monospaced lines for print and as an HTML fragment in the export's style. SheetLines sizes each
 * column to its widest text. PrintSheetJob picks a font size from the widest line, then prints the
 * title, the head in bold, the rows, the notes and the footer that the league printout uses.
 * SheetHtml reuses HtmlExport's escaping, title bar, position colours and link bar.
 */
#include "sheet_output.h"

#include "html_export.h"
#include "print_job.h"
#include "printer_port.h"

#include <algorithm>

namespace ktf {
namespace {

QByteArray aligned(const QByteArray &text, int width, SheetAlign align)
{
    switch (align) {
    case SheetAlign::Left:
        return text.leftJustified(width);
    case SheetAlign::Right:
        return text.rightJustified(width);
    case SheetAlign::Centre:
        break;
    }
    // In a centred cell the odd space goes to the right: "ab" in width 5 gets left 1, then " ab
    // ". A text wider than the column is not cut, and the clamp stops a negative padding.
    const int left = (width - int(text.size())) / 2;
    return (QByteArray(std::max(left, 0), ' ') + text).leftJustified(width);
}

QByteArray htmlAlign(SheetAlign align)
{
    return align == SheetAlign::Left    ? "left"
           : align == SheetAlign::Right ? "right"
                                        : "center";
}

} // namespace

QList<QByteArray> SheetLines(const ViewSheet &sheet)
{
    QList<int> widths;
    for (const SheetColumn &c : sheet.columns)
        widths.append(int(c.head.size()));
    for (const SheetRow &r : sheet.rows)
        for (int k = 0; k < r.cells.size() && k < widths.size(); ++k)
            widths[k] = std::max(widths[k], int(r.cells[k].size()));
    auto line = [&](const QList<QByteArray> &texts) {
        QByteArray l = " ";
        for (int k = 0; k < widths.size(); ++k)
            l += ' ' + aligned(texts.value(k), widths[k], sheet.columns[k].align);
        return l;
    };
    QList<QByteArray> heads;
    for (const SheetColumn &c : sheet.columns)
        heads.append(c.head);
    // The head is always the first line, even for a sheet with no rows.
    QList<QByteArray> lines{line(heads)};
    for (const SheetRow &r : sheet.rows)
        lines.append(line(r.cells));
    return lines;
}

void PrintSheetJob(PrinterPort &printer, const ViewSheet &sheet, const Clock &clock)
{
    const QList<QByteArray> lines = SheetLines(sheet);
    qsizetype widest = 0;
    for (const QByteArray &l : lines)
        widest = std::max(widest, l.size());
    // The match-day lines of the league printout, 82 characters, fit in 11 points.
    const int size = widest <= 82 ? 11 : widest <= 100 ? 9 : 7;

    printer.EndDoc();
    printer.SetFontName("Courier New");
    printer.SetFontBold(false);
    printer.SetFontSize(13);
    printer.PrintLine(QByteArray());
    printer.SetFontSize(16);
    printer.PrintLine("  " + sheet.title);
    printer.SetFontSize(13);
    printer.PrintLine(QByteArray());
    printer.SetFontSize(size);
    printer.SetFontBold(true);
    // The head line, always present since SheetLines puts it first.
    printer.PrintLine(lines.value(0));
    printer.SetFontBold(false);
    for (qsizetype k = 1; k < lines.size(); ++k)
        printer.PrintLine(lines[k]);
    printer.PrintLine(QByteArray());
    for (const QByteArray &note : sheet.notes)
        printer.PrintLine("  " + note);
    printer.SetFontSize(13);
    printer.PrintLine(QByteArray());
    PrintFooter(printer, clock);
    printer.EndDoc();
}

QByteArray SheetHtml(const HtmlExport &html, int league, const ViewSheet &sheet)
{
    QByteArray out = "<!-- Ansicht START -->\r\n" +
                     HtmlExport::TitleBar(HtmlExport::EscapeHtml(LeagueName(league, false)), HtmlExport::EscapeHtml(sheet.title));
    out += "<table cellspacing=\"1px\" style=\"width:540px; border:1px solid #000000; "
           "font-family:Arial; font-size:10pt\"><tr style=\"background-color:#000000; "
           "color:#FFFFFF;\">";
    for (const SheetColumn &c : sheet.columns)
        out += "<td style=\"text-align:" + htmlAlign(c.align) + ";\"" +
               (c.toolTip.isEmpty() ? QByteArray() : " title=\"" + HtmlExport::EscapeHtml(c.toolTip) + '"') +
               "><b>&nbsp;" + HtmlExport::EscapeHtml(c.head) + "&nbsp;</b></td>";
    out += "</tr>\r\n";
    for (const SheetRow &r : sheet.rows) {
        // A position of 1 or more takes that rank's colour, read 0-based; any other row gets no
        // background.
        out += r.position > 0 ? "<tr style=\"background-color:#" +
                                    html.PositionColourHtml(league, r.position - 1) + ";\">"
                              : QByteArray("<tr>");
        // Cells are emitted per column, so a missing cell becomes empty and cells beyond the
        // columns are dropped.
        for (int k = 0; k < sheet.columns.size(); ++k)
            out += "<td style=\"text-align:" + htmlAlign(sheet.columns[k].align) + ";\">" +
                   HtmlExport::HighlightFavourite(HtmlExport::EscapeHtml(r.cells.value(k)), r.featured) +
                   "</td>";
        out += "</tr>\r\n";
    }
    out += "</table>";
    for (const QByteArray &note : sheet.notes)
        out += "<p style=\"width:540px; font-family:Arial; font-size:10pt;\">" + HtmlExport::EscapeHtml(note) +
               "</p>";
    return out + html.LinkBar() + "\r\n<!-- Ansicht ENDE -->\r\n\r\n";
}

} // namespace ktf
