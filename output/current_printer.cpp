/*
 * Owns one high-resolution QPrinter from construction; Replace ignores null, so Printer() always
 * has one to return.
 */
#include "current_printer.h"

namespace ktf {

CurrentPrinter::CurrentPrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

void CurrentPrinter::Replace(std::unique_ptr<QPrinter> printer)
{
    if (printer)
        m_printer = std::move(printer);
}

} // namespace ktf
