#pragma once
// What the season forecast starts from: a league as of match day C. The
// played matches of days 1..C stand as the table engine counts them; every
// fixture of a later day between two clubs of the league is open, whatever
// the grid holds for it, and so is an unplayed one of days 1..C.
#include "clock.h"
#include "league_model.h"

#include <array>
#include <vector>

namespace ktf {

struct OpenMatch {
    qint8 home = 0;
    qint8 away = 0;
};

struct ForecastState {
    int league = 0;
    qint16 day = 0;
    // False when a day up to MatchDayCount lists fewer than MatchesPerDay
    // fixtures between two clubs of the league: no forecast is possible.
    bool complete = true;
    // Team slots 0..TeamCount-1 with a club name; none when the league has
    // no data (no match day listed).
    quint32 clubs = 0;
    // The table as of day C (deductions applied), one row per team slot.
    std::array<TableRow, kTeamSlots> rows{};
    std::vector<OpenMatch> open;
    // The matches that stand: played matches of days 1..C between two clubs,
    // and their home and away goals.
    int standingMatches = 0;
    int standingHomeGoals = 0;
    int standingAwayGoals = 0;

    bool isClub(int slot) const { return IsTeamSlot(slot) && (clubs >> slot & 1u); }
    int clubCount() const;
    // The slot's ranking key as the table engine packs it, today.
    quint64 rankKey(int slot) const;
};

// The league as of `day` (1..38; -1 asks for the current match day, as the
// main table uses it, and is written back). Deductions are taken from the
// rows of `deductionsFrom`, normally the main table.
ForecastState MakeForecastState(const MatchGrid &grid, const LeagueTable &deductionsFrom,
                                int league, qint16 &day, const Clock &clock);

} // namespace ktf
