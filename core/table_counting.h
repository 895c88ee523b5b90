#pragma once
// The counting steps shared by the table engine and the position history:
// how one match changes a row, how a row's derived fields are finished, and
// which team slots each played match concerns.
#include "league_model.h"

#include <array>

namespace ktf {

// Adds one counted match to a row: goals, and a win (3 points), draw (1) or loss.
// 16-bit arithmetic as the fields are: results wrap instead of overflowing.
// Inline, as both callers use it in their innermost loop.
inline void CountMatch(TableRow &r, qint16 own, qint16 other)
{
    auto add16 = [](qint16 a, int b) { return static_cast<qint16>(a + b); };
    r.GoalsFor = add16(r.GoalsFor, own);
    r.GoalsAgainst = add16(r.GoalsAgainst, other);
    if (own > other) {
        r.Won = add16(r.Won, 1);
        r.Points = add16(r.Points, 3);
    } else if (own == other) {
        r.Drawn = add16(r.Drawn, 1);
        r.Points = add16(r.Points, 1);
    } else {
        r.Lost = add16(r.Lost, 1);
    }
}

// The fields that follow from the counts: Points -99 for a free slot (it
// replaces what was counted), GoalDiff, Games, and a positive Deduction taken
// off the points.
inline void FinishRow(TableRow &r)
{
    if (r.Team.isEmpty())
        r.Points = -99;
    r.GoalDiff = static_cast<qint16>(r.GoalsFor - r.GoalsAgainst);
    r.Games = static_cast<qint16>(r.Drawn + r.Lost + r.Won);
    if (r.Deduction > 0)
        r.Points = static_cast<qint16>(r.Points - r.Deduction);
}

// For every match slot of the league's days: which team slots the home and the
// away name equal (more than one only for the empty name of free slots), taken
// from the Team names of the table's rows. Unplayed matches concern nobody.
struct NameMasks {
    std::array<quint32, kMatchDays * kMatchSlots> home{}, away{};
};
NameMasks MatchMasks(const LeagueTable &table, const MatchGrid &grid, int league, int days);

// Which of a team's matches a count takes: its home matches, its away
// matches or both.
enum CountedSides : unsigned { kHomeMatches = 1, kAwayMatches = 2, kAllMatches = 3 };

// Counts the matches of day indices first .. end - 1 into the league's rows
// (CountMatch only; FinishRow is the caller's). Per day a team takes the
// first played match in slot order in which its name is the home name, or
// else the away name; `sides` then decides whether that match is counted.
// Days the masks do not cover count nothing.
void CountDays(LeagueTable &table, const MatchGrid &grid, int league, const NameMasks &masks,
               int first, int end, unsigned sides = kAllMatches);

} // namespace ktf
