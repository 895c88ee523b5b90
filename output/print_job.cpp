/*
 * Formats the league printout as fixed-width Windows-1252 lines and feeds them to a PrinterPort in
 * order: header, the optional match day, the optional table and the footer. The columns line up
 * only in the monospaced font that PrintHeader sets. MatchDayLine and TableLine build the padded
 * lines. PrintTable computes the table after the day and after the day before, so that each row
 * can show the club's previous rank.
 */
#include "print_job.h"

#include "core/clock.h"
#include "core/cp1252.h"
#include "core/german_dates.h"
#include "core/table_engine.h"
#include "core/version.h"
#include "printer_port.h"

#include <algorithm>
#include <initializer_list>

namespace ktf {
namespace {

const QByteArray kFont = "Courier New";

// A number right-aligned in `width` characters. A wider number is printed
// whole: cutting it would print a wrong value.
QByteArray right(qint64 value, int width) { return QByteArray::number(value).rightJustified(width); }

// A name left-aligned in `width` characters; a longer name is cut to the
// field, so that the columns after it stay in place.
QByteArray field(const QByteArray &text, int width) { return text.leftJustified(width, ' ', true); }

// Each empty text gives one empty line in the current font size.
void emptyLines(PrinterPort &printer, int count)
{
    for (int i = 0; i < count; ++i)
        printer.PrintLine(QByteArray());
}

// The ranks after which the table is divided by a line, per league.
bool separatorBefore(int league, int rowIndex)
{
    // One list per league index; a value r draws the line above rank r + 1. So 1 separates ranks 1
    // and 2. Callers must pass a league in range.
    static const std::initializer_list<int> kAfter[kLeagueCount] = {
        {1, 2, 3, 5, 15, 16}, {2, 3, 15, 16}, {2, 3, 17}, {1, 14}, {1, 15}, {1, 15}};
    const auto &list = kAfter[league];
    return std::find(list.begin(), list.end(), rowIndex) != list.end();
}

} // namespace

QByteArray MatchDayLine(const MatchRecord &match)
{
    // A kick-off text that is not a date gives an empty abbreviation.
    QByteArray weekday = GermanWeekdayAbbreviation(KickOffDate(match.KickOff));
    if (weekday.isEmpty())
        weekday = "  "; // not a date: the columns stay in place
    // The home name is padded or cut to 27 characters and the whole text to 74, so with the
    // leading space the result always starts at column 76. Example: "  3:1  " adds 7 characters,
    // giving 82 in all.
    const QByteArray s =
        (weekday + ' ' + match.KickOff + "  " + field(match.HomeTeam, 27) + " - " + match.AwayTeam)
            .left(74);
    QByteArray line = ' ' + s.leftJustified(74);
    // Unplayed matches take the same 7 characters, so the line width stays equal.
    if (match.Played)
        line += right(match.HomeGoals, 3) + ':' + QByteArray::number(match.AwayGoals).leftJustified(3);
    else
        line += "   :   ";
    return line;
}

QByteArray TableLine(const TableRow &row, qint16 previousRank)
{
    // The fields add up to 71 characters: 5+2+2+2, the 26-character name, then games, won, drawn
    // and lost, goals as 4:4, the difference in 4 and the points in 4, with their spaces. A
    // previousRank of 0 or less prints "--".
    return right(row.Rank, 5) + ".(" + (previousRank > 0 ? right(previousRank, 2) : "--") + ") " +
           field(row.Team, 26) + right(row.Games, 2) + "   " + right(row.Won, 2) + ' ' +
           right(row.Drawn, 2) + ' ' + right(row.Lost, 2) + ' ' + right(row.GoalsFor, 4) + ':' +
           QByteArray::number(row.GoalsAgainst).leftJustified(4) + ' ' + right(row.GoalDiff, 4) +
           "  " + right(row.Points, 4);
}

void PrintHeader(PrinterPort &printer, const MatchGrid &grid, qint16 day, qint16 league)
{
    // The font name is set only here, so later blocks of the job rely on the header running first.
    printer.SetFontName(kFont);
    printer.SetFontSize(13);
    emptyLines(printer, 2);
    printer.SetFontSize(16);
    printer.PrintLine("  Tabelle der " + LeagueName(league, true) + " 2011 / 2012");
    printer.SetFontSize(13);
    emptyLines(printer, 2);
    printer.SetFontBold(true);
    const int dayIndex = day - 1;
    // The range runs from the first match's kick-off to the last match slot's kick-off, 8
    // characters each, for the day index day - 1.
    printer.PrintLine("  " + QByteArray::number(day) + ". Spieltag (" +
                      grid.get(0, league, dayIndex).KickOff.left(8) + " bis " +
                      grid.get(LastMatchSlotIndex(league), league, dayIndex).KickOff.left(8) + ")");
    printer.SetFontBold(false);
    emptyLines(printer, 2);
}

void PrintMatchDay(PrinterPort &printer, const MatchGrid &grid, qint16 day, qint16 league)
{
    // 11 points is the size in which the 82-character match lines are printed.
    printer.SetFontSize(11);
    for (int m = 0; m < MatchesPerDay(league); ++m)
        printer.PrintLine(MatchDayLine(grid.get(m, league, day - 1)));
    printer.SetFontSize(13);
    emptyLines(printer, 4);
}

void PrintTable(PrinterPort &printer, const PrintSource &source, qint16 day, qint16 league)
{
    qint16 upto = day;
    const LeagueTable now =
        ComputeTableWithDeductions(source.Grid, source.MainTable, upto, league, source.clock);
    LeagueTable before;
    // On day 1 there is no earlier table, so TableLine gets 0 and prints "--".
    if (day > 1) {
        qint16 previous = static_cast<qint16>(day - 1);
        before = ComputeTableWithDeductions(source.Grid, source.MainTable, previous, league,
                                            source.clock);
    }
    printer.SetFontBold(true);
    printer.PrintLine(
        "           MANNSCHAFT                SP    S  U  N   TORE    DIFF   PKT");
    printer.SetFontBold(false);
    for (int r = 0; r < kTeamSlots; ++r) {
        if (now.row(league, r)->Team.isEmpty())
            continue;
        // The slot holding rank r + 1; a negative result means no club has that rank, and the row
        // is skipped.
        const int slot = now.slotAtRank(league, r + 1);
        if (slot < 0)
            continue;
        if (separatorBefore(league, r))
            printer.PrintLine("  " + QByteArray(70, '-'));
        // The previous rank is read from the earlier table under the same slot.
        printer.PrintLine(TableLine(*now.row(league, slot),
                                    day > 1 ? before.row(league, slot)->Rank : qint16(0)));
    }
    emptyLines(printer, 4);
}

void PrintFooter(PrinterPort &printer, const Clock &clock)
{
    // The time comes from the given Clock, not from the system directly.
    const QDateTime now = clock.now();
    const QByteArray date = GermanWeekdayName(now.date()) + ", " +
                            now.date().toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "  " +
                            now.time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
    printer.SetFontSize(10);
    // The date is padded to 48 characters, so the version notice starts in the same column.
    printer.PrintLine("  " + date.leftJustified(48) + "KTF v" + ProgramVersion() + "  " +
                      HolderNotice());
}

void PrintLeagueJob(PrinterPort &printer, const PrintSource &source, qint16 day, qint16 league,
                    bool printTable, bool printMatchDay)
{
    // The last valid day depends on the league through MatchDayCount.
    if (!IsLeague(league) || day < 1 || day > MatchDayCount(league))
        return;
    // Any document left open is sent first, so this job starts a fresh one.
    printer.EndDoc();
    PrintHeader(printer, source.Grid, day, league);
    if (printMatchDay)
        PrintMatchDay(printer, source.Grid, day, league);
    if (printTable)
        PrintTable(printer, source, day, league);
    PrintFooter(printer, source.clock);
    printer.EndDoc();
}

} // namespace ktf
