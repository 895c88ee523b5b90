#pragma once
// The program's current printer: where every print job goes. It starts as the
// system's default printer; a print dialog may hand over the printer the user
// chose (a printer or a PDF file), which then serves later jobs too.
#include <QPrinter>

#include <memory>

namespace ktf {

class CurrentPrinter {
public:
    CurrentPrinter();
    QPrinter &Printer() { return *m_printer; }
    void Replace(std::unique_ptr<QPrinter> printer);

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace ktf
