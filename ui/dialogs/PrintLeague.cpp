/*
 * Sends every printout down one path: the common print dialog on the program's current printer, a
 * check of a chosen PDF target, then the caller's job drawn through a painter-based printer, with
 * a German message for each failure; PrintLeague wraps the league printout in it.
 */
#include "PrintLeague.h"

#include "clsCommonDialog.h"
#include "core/cp1252.h"
#include "core/file_helpers.h"
#include "core/league_model.h"
#include "core/ui_ports.h"
#include "output/current_printer.h"
#include "output/painter_printer.h"
#include "output/print_job.h"

namespace ktf {

void PrintWithDialog(const PrintServices &services, const std::function<void(PrinterPort &)> &job)
{
    try {
        clsCommonDialog dialog(services.dialogs, &services.printer);
        dialog.PrinterDefault = true;
        // A cancelled dialog returns false here and prints nothing; only the dialog's own errors
        // are caught below.
        if (!dialog.ShowPrinter())
            return;
    } catch (const CommonDialogError &error) {
        services.ui.ShowMessage(MessageIcon::Exclamation, DialogErrorMessage(error));
        return;
    }
    // The print dialog's PDF file: the engine would open a FIFO and wait, or
    // write into a device.
    const QString pdf = services.printer.Printer().outputFileName();
    // An empty name means no file output; a name that is not a regular file stops the job before
    // the engine opens it.
    if (!pdf.isEmpty() && KindOfFile(pdf) == FileKind::NotRegular) {
        services.ui.ShowMessage(MessageIcon::Exclamation, NotRegularTargetText(pdf));
        return;
    }
    PainterPrinter printer(services.printer.Printer());
    job(printer);
    // Checked once after the whole job, so one message covers any failure in it.
    if (printer.Failed())
        services.ui.ShowMessage(
            MessageIcon::Exclamation,
            cp(u8"Der Druckauftrag konnte nicht ausgeführt werden. Bitte prüfen Sie den Drucker."));
}

void PrintLeague(qint16 day, qint16 league, bool printTable, bool printMatchDay,
                 const PrintServices &services)
{
    // The lambda captures by reference, which holds because it runs inside PrintWithDialog before
    // PrintLeague returns.
    PrintWithDialog(services, [&](PrinterPort &printer) {
        PrintLeagueJob(printer, {services.season.Grid, services.season.MainTable, services.clock},
                       day, league, printTable, printMatchDay);
    });
}

} // namespace ktf
