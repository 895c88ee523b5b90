#pragma once
// A view sheet (see core/view_sheet.h) printed and exported: as monospaced
// lines on a print job between the printout's usual header and footer, and
// as an HTML fragment in the style of the HTML export. Texts are
// Windows-1252 bytes; the fragment's lines end in CR LF like the export's.
#include "core/view_sheet.h"

namespace ktf {

class Clock;
class HtmlExport;
class PrinterPort;

// The sheet's lines: the column heads, then a line per row, each column as
// wide as its widest text, aligned as the column says.
QList<QByteArray> SheetLines(const ViewSheet &sheet);

// One document: the title, the sheet in a font small enough for its width,
// the notes and the footer.
void PrintSheetJob(PrinterPort &printer, const ViewSheet &sheet, const Clock &clock);

// The fragment: title bar (`league` name and the sheet's title), the sheet
// with position colours and the featured club in bold blue, the notes, the
// link bar; every text escaped.
QByteArray SheetHtml(const HtmlExport &html, int league, const ViewSheet &sheet);

} // namespace ktf
