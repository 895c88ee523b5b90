#pragma once
// What a print job asks of a printer: a font, one text line after the other,
// and the end of the document, which sends the job. There is no page layout:
// lines follow each other from the printer's origin, and the printer starts a
// new page when one is full. Texts are Windows-1252 bytes.
#include <QByteArray>

namespace ktf {

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual void SetFontName(const QByteArray &name) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    // One line in the current font; an empty text gives an empty line.
    virtual void PrintLine(const QByteArray &text) = 0;
    // Ends the open document, if any; it goes to the printer.
    virtual void EndDoc() = 0;
};

} // namespace ktf
