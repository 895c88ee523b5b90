#include "position_history.h"

#include "table_counting.h"
#include "table_engine.h"

#include <bit>

namespace ktf {
namespace {

// One league, day by day. The table of day n is the table of day n - 1 plus
// the matches of day n, so the counts run on instead of being recounted from
// day 1 for every day; only the ranking is done afresh each day, from slot
// order, as ComputeTableAt does it.
//
// The counting rule is the table engine's: per day, a team takes the first
// played match in slot order in which its name is the home name, or else the
// away name. Going through the matches in slot order and letting each match
// count for the teams it names that have no match yet that day gives exactly
// that match to every team.
void leagueHistory(PositionHistory &history, const MatchGrid &grid, const LeagueTable &main,
                   int league, UiPort &ui)
{
    LeagueTable counts; // running counts; Team names as a fresh table has them
    ResetTeams(counts, league);
    for (int s = 0; s < kTeamSlots; ++s) // FinishRow takes them off every day
        counts.row(league, s)->Deduction = main.row(league, s)->Deduction;
    LeagueTable ranked = counts; // the finished rows of the day, ranked
    const NameMasks masks = MatchMasks(counts, grid, league, kMatchDays);

    for (int d = 0; d < kMatchDays; ++d) {
        quint32 counted = 0;
        for (int m = 0; m < kMatchSlots; ++m) {
            const int k = d * kMatchSlots + m;
            const quint32 home = masks.home[k] & ~counted;
            const quint32 away = masks.away[k] & ~(counted | home);
            if (!(home | away))
                continue;
            counted |= home | away;
            const MatchRecord &rec = *grid.at(m, league, d);
            for (quint32 bits = home; bits; bits &= bits - 1)
                CountMatch(*counts.row(league, std::countr_zero(bits)), rec.HomeGoals,
                           rec.AwayGoals);
            for (quint32 bits = away; bits; bits &= bits - 1)
                CountMatch(*counts.row(league, std::countr_zero(bits)), rec.AwayGoals,
                           rec.HomeGoals);
        }
        for (int s = 0; s < kTeamSlots; ++s) {
            const TableRow &from = *counts.row(league, s);
            TableRow &to = *ranked.row(league, s);
            to.Won = from.Won;
            to.Lost = from.Lost;
            to.Drawn = from.Drawn;
            to.GoalsFor = from.GoalsFor;
            to.GoalsAgainst = from.GoalsAgainst;
            to.Points = from.Points;
            FinishRow(to);
        }
        RankTable(ranked, league);
        for (int s = 0; s < kTeamSlots; ++s) {
            ui.ProcessPendingEvents();
            history.set(d + 1, s, league, ranked.row(league, s)->Rank);
        }
    }
}

} // namespace

void ComputePositionHistory(PositionHistory &history, const MatchGrid &grid, const LeagueTable &main,
                            UiPort &ui)
{
    for (int league = 0; league < kLeagueCount; ++league)
        leagueHistory(history, grid, main, league, ui);
}

} // namespace ktf
