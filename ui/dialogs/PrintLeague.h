#pragma once
// The main window's print commands: the user picks a printer in the print
// dialog, then the table and/or the match day of the league after `day`
// (1-based) are printed on it as one job. A cancelled dialog prints nothing;
// a dialog or printer failure ends in a German message.
#include <QtGlobal>

#include <functional>

namespace ktf {

class Clock;
class CurrentPrinter;
class DialogPlatform;
class PrinterPort;
class UiPort;
struct SeasonState;

struct PrintServices {
    const SeasonState &season;
    const Clock &clock;
    CurrentPrinter &printer; // the program's current printer
    UiPort &ui;              // messages
    DialogPlatform *dialogs = nullptr; // the system's dialogs when null
};

// The print path every printout takes: the print dialog, then `job` on the
// printer chosen; a cancelled dialog prints nothing, a failure ends in a
// German message.
void PrintWithDialog(const PrintServices &services, const std::function<void(PrinterPort &)> &job);

void PrintLeague(qint16 day, qint16 league, bool printTable, bool printMatchDay,
                 const PrintServices &services);

} // namespace ktf
