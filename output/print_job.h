#pragma once
// The printed league: a header, the fixtures and results of a match day, the
// table after that day and a footer, as monospaced text lines on one print
// job. Everything here writes to a PrinterPort, so the same job goes to a
// printer, a PDF file or a list of lines.
#include "core/league_model.h"

namespace ktf {

class Clock;
class PrinterPort;

// The season data a printout is made from.
struct PrintSource {
    const MatchGrid &Grid;
    const LeagueTable &MainTable; // the clubs' deductions
    const Clock &clock;
};

// The job after the printer has been chosen: ends any open document, prints
// the header, the match day (when asked), the table (when asked) and the
// footer, and ends the document. `day` is the match day 1..38; a league or
// day outside the season prints nothing.
void PrintLeagueJob(PrinterPort &printer, const PrintSource &source, qint16 day, qint16 league,
                    bool printTable, bool printMatchDay);

void PrintHeader(PrinterPort &printer, const MatchGrid &grid, qint16 day, qint16 league);
void PrintMatchDay(PrinterPort &printer, const MatchGrid &grid, qint16 day, qint16 league);
void PrintTable(PrinterPort &printer, const PrintSource &source, qint16 day, qint16 league);
void PrintFooter(PrinterPort &printer, const Clock &clock);

// One line of the match-day block (75 characters and the result).
QByteArray MatchDayLine(const MatchRecord &match);
// One table row (71 characters); `previousRank` 0 prints "--".
QByteArray TableLine(const TableRow &row, qint16 previousRank);

} // namespace ktf
