#pragma once
// The printer interface on a Qt paint device with pages (a QPrinter, which
// may print to a PDF file). The document starts with the first line; a line
// that does not fit on the page goes to the top of a new one. Once the device
// refuses something (it cannot be opened, a page cannot be added, the job is
// not accepted at its end) every further call does nothing and Failed() says so.
#include "printer_port.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

namespace ktf {

class PainterPrinter final : public PrinterPort {
public:
    explicit PainterPrinter(QPagedPaintDevice &device);
    ~PainterPrinter() override;

    void SetFontName(const QByteArray &name) override;
    void SetFontSize(int points) override;
    void SetFontBold(bool bold) override;
    void PrintLine(const QByteArray &text) override;
    void EndDoc() override;

    bool Failed() const { return m_failed; }
    int Pages() const { return m_pages; }

    // The font family that stands for a font name of the printouts on this
    // system: Courier New is printed in its metric twin, Liberation Mono.
    static QString FamilyFor(const QByteArray &name);

private:
    bool ensureStarted();

    QPagedPaintDevice &m_device;
    QPainter m_painter;
    QFont m_font;
    int m_y = 0; // top of the next line, in device pixels
    int m_pages = 0;
    bool m_failed = false;
};

} // namespace ktf
