#pragma once
// Computes and ranks the table of one league from the results in the grid.
// Stateless: every call recomputes from the grid.
#include "clock.h"
#include "league_model.h"

#include <QDate>

#include <array>

namespace ktf {

// Fills the 20 rows of `league` from match days 1..upto and ranks them.
// upto == -1 asks for the current match day, which is written back.
void ComputeTable(LeagueTable &table, const MatchGrid &grid, int league, qint16 &upto,
                  const Clock &clock);

// Assigns Rank 1..20 by the pairwise exchange procedure (Games, GoalsFor,
// GoalDiff, Points; the last key decides). Ties keep whatever order it yields.
void RankTable(LeagueTable &table, int league);

// The ranking keys of a row packed into one number, most significant first:
// Points, GoalDiff, GoalsFor, Games (each offset to be non-negative).
inline quint64 RankKey(qint16 points, qint16 goalDiff, qint16 goalsFor, qint16 games)
{
    auto u = [](qint16 v) { return static_cast<quint64>(static_cast<quint16>(v ^ 0x8000)); };
    return (u(points) << 48) | (u(goalDiff) << 32) | (u(goalsFor) << 16) | u(games);
}
inline quint64 RankKey(const TableRow &r)
{
    return RankKey(r.Points, r.GoalDiff, r.GoalsFor, r.Games);
}
// RankTable's procedure on the packed keys of the 20 slots: the rank 1..20
// of every slot. For callers that rank many tables without building rows.
using RankKeys = std::array<quint64, kTeamSlots>;
using SlotRanks = std::array<qint8, kTeamSlots>;
SlotRanks RankByKeys(const RankKeys &key);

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
