/*
 * Turns a view choice into a range of match days and counts only those days into a fresh table,
 * taking only home or only away matches for the two side views. ViewDays picks the range, and
 * ComputeViewTable hands it to CountDays together with masks built up to the range's end. It then
 * finishes and ranks the rows. ViewTitle names the view in Windows-1252.
 */
#include "table_views.h"

#include "cp1252.h"
#include "table_counting.h"
#include "table_engine.h"

#include <algorithm>

namespace ktf {

DayRange ViewDays(TableViewChoice choice, int league, int day)
{
    const int half = MatchDayCount(league) / 2;
    day = std::clamp(day, 0, kMatchDays);
    switch (choice.kind) {
    case TableViewKind::Home:
    case TableViewKind::Away:
        return {1, day};
    case TableViewKind::FirstHalf:
        return {1, std::min(day, half)};
    case TableViewKind::SecondHalf:
        // Before the second half begins the range is empty: with 34 match days half is 17, so day
        // 10 gives {18, 10} and nothing is counted.
        return {half + 1, day};
    case TableViewKind::Form:
        // K is clamped first, and the start never drops below day 1: day 12 with K 5 gives {8,
        // 12}, and day 3 gives {1, 3}.
        return {std::max(1, day - std::clamp(choice.formDays, kFormDaysMin, kFormDaysMax) + 1),
                day};
    }
    return {};
}

LeagueTable ComputeViewTable(const MatchGrid &grid, int league, int day, TableViewChoice choice)
{
    LeagueTable table;
    if (!IsLeague(league))
        return table;
    // MatchMasks compares match names with the rows' Team names, so the teams must be in place
    // before the masks are built.
    ResetTeams(table, league);
    const DayRange days = ViewDays(choice, league, day);
    const unsigned sides = choice.kind == TableViewKind::Home   ? kHomeMatches
                           : choice.kind == TableViewKind::Away ? kAwayMatches
                                                                : kAllMatches;
    // days.first - 1 turns the 1-based first day into CountDays' 0-based start, and days.last
    // serves as its exclusive end. Masks covering days.last days reach every day counted.
    if (days.first <= days.last)
        CountDays(table, grid, league, MatchMasks(table, grid, league, days.last), days.first - 1,
                  days.last, sides);
    // Runs even when nothing was counted, so free slots still get Points -99 and rank last.
    for (int s = 0; s < kTeamSlots; ++s)
        FinishRow(*table.row(league, s));
    RankTable(table, league);
    return table;
}

Text ViewTitle(TableViewChoice choice)
{
    switch (choice.kind) {
    case TableViewKind::Home:
        return "Heimtabelle";
    case TableViewKind::Away:
        return cp(u8"Auswärtstabelle");
    case TableViewKind::FirstHalf:
        return "Hinrunde";
    case TableViewKind::SecondHalf:
        return cp(u8"Rückrunde");
    case TableViewKind::Form:
        return "Formtabelle (letzte " +
               QByteArray::number(std::clamp(choice.formDays, kFormDaysMin, kFormDaysMax)) +
               " Spieltage)";
    }
    return Text();
}

} // namespace ktf
