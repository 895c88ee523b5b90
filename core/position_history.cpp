#include "position_history.h"

#include "table_counting.h"
#include "table_engine.h"

#include <algorithm>

namespace ktf {

// One league, day by day. The table of day n is the table of day n - 1 plus
// the matches of day n, so the counts run on instead of being recounted from
// day 1 for every day; only the ranking is done afresh each day, from slot
// order, as ComputeTableAt does it. The counting rule is the table engine's
// (CountDays).
void RankLeagueDayByDay(const MatchGrid &grid, const LeagueTable &main, int league, int days,
                        const std::function<void(int day, const LeagueTable &ranked)> &each)
{
    if (!IsLeague(league))
        return;
    LeagueTable counts; // running counts; Team names as a fresh table has them
    ResetTeams(counts, league);
    for (int s = 0; s < kTeamSlots; ++s) // FinishRow takes them off every day
        counts.row(league, s)->Deduction = main.row(league, s)->Deduction;
    LeagueTable ranked = counts; // the finished rows of the day, ranked
    days = std::clamp(days, 0, kMatchDays);
    const NameMasks masks = MatchMasks(counts, grid, league, days);

    for (int d = 0; d < days; ++d) {
        CountDays(counts, grid, league, masks, d, d + 1);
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
        each(d + 1, ranked);
    }
}

void ComputePositionHistory(PositionHistory &history, const MatchGrid &grid, const LeagueTable &main,
                            UiPort &ui)
{
    for (int league = 0; league < kLeagueCount; ++league)
        RankLeagueDayByDay(grid, main, league, kMatchDays, [&](int day, const LeagueTable &ranked) {
            for (int s = 0; s < kTeamSlots; ++s) {
                ui.ProcessPendingEvents();
                history.set(day, s, league, ranked.row(league, s)->Rank);
            }
        });
}

} // namespace ktf
