#pragma once
// Computes and ranks the table of one league from the results in the grid.
// Stateless: every call recomputes from the grid.
#include "clock.h"
#include "league_model.h"

#include <QDate>

namespace ktf {

// Fills the 20 rows of `league` from match days 1..upto and ranks them.
// upto == -1 asks for the current match day, which is written back.
void ComputeTable(LeagueTable &table, const MatchGrid &grid, int league, qint16 &upto,
                  const Clock &clock);

// Assigns Rank 1..20 by the pairwise exchange procedure (Games, GoalsFor,
// GoalDiff, Points; the last key decides). Ties keep whatever order it yields.
void RankTable(LeagueTable &table, int league);

// A fresh table, all fields zero/empty, with `league` computed for `day`.
LeagueTable ComputeTableAt(const MatchGrid &grid, qint16 day, int league, const Clock &clock);

// Like ComputeTableAt, with the clubs' deductions taken from `main` (the main
// table), so that every table shown, printed or exported agrees with the
// window's. `day` -1 asks for the current match day and is written back.
LeagueTable ComputeTableWithDeductions(const MatchGrid &grid, const LeagueTable &main,
                                       qint16 &day, int league, const Clock &clock);

// The match day of the match dated closest to today (see the .cpp for the rule).
qint16 CurrentMatchDay(const MatchGrid &grid, int league, bool withResults, const Clock &clock);

// The highest match day with a match dated before today; 0 before the season.
// An unreadable date ends the scan with what was found so far.
qint16 LastBegunMatchDay(const MatchGrid &grid, int league, const Clock &clock);
// How many match days the day lists offer: days 1, 2, ... up to the last one
// before the first day whose match slot 0 has no kick-off.
qint16 ListedMatchDays(const MatchGrid &grid, int league);

// Reads the first 8 characters of a kick-off text "dd.mm.yy"; invalid when unreadable.
QDate KickOffDate(const Text &kickOff);

} // namespace ktf
