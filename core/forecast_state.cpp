/*
 * Builds the forecast's starting point from the match grid: the table as of the chosen day with
 * deductions applied, the set of club slots, and each fixture between two clubs filed as open or
 * standing. The state keeps only slot numbers, so the simulator needs no names.
 */
#include "forecast_state.h"

#include "table_engine.h"

#include <bit>

namespace ktf {

// Each set bit of clubs marks one club slot, so the number of set bits is the number of clubs.
int ForecastState::clubCount() const { return std::popcount(clubs); }

quint64 ForecastState::rankKey(int slot) const
{
    const TableRow &r = rows[slot];
    return RankKey(r.Points, static_cast<qint16>(r.GoalsFor - r.GoalsAgainst), r.GoalsFor, r.Games);
}

ForecastState MakeForecastState(const MatchGrid &grid, const LeagueTable &deductionsFrom,
                                int league, qint16 &day, const Clock &clock)
{
    ForecastState st;
    if (!IsLeague(league))
        return st;
    st.league = league;
    const LeagueTable table = ComputeTableWithDeductions(grid, deductionsFrom, day, league, clock);
    // The table call may rewrite day (for example from -1), so it is read back only after that
    // call.
    st.day = day;
    // A league without a listed match day has no data: no clubs either.
    const bool listed = ListedMatchDays(grid, league) > 0;
    for (int s = 0; s < kTeamSlots; ++s) {
        st.rows[s] = *table.row(league, s);
        if (listed && s < TeamCount(league) && !st.rows[s].Team.isEmpty())
            st.clubs |= 1u << s;
    }
    auto slotOf = [&](const Text &name) {
        if (name.isEmpty())
            return -1;
        for (int s = 0; s < TeamCount(league); ++s)
            if (StrEqual(name, st.rows[s].Team, 0))
                return s;
        return -1;
    };
    for (int d = 0; d < MatchDayCount(league); ++d) {
        int listed = 0;
        for (int m = 0; m < kMatchSlots; ++m) {
            const MatchRecord &rec = grid.get(m, league, d);
            const int home = slotOf(rec.HomeTeam), away = slotOf(rec.AwayTeam);
            // Fixtures with a name not in the table, or with the same club twice, are skipped and
            // do not count toward the day's listed number.
            if (home < 0 || away < 0 || home == away)
                continue;
            ++listed;
            // d is a 0-based index and st.day a day number, so with day 10 the index 10 is day 11
            // and open even if played.
            if (d >= st.day || !rec.Played) {
                st.open.push_back({static_cast<qint8>(home), static_cast<qint8>(away)});
            } else {
                ++st.standingMatches;
                st.standingHomeGoals += rec.HomeGoals;
                st.standingAwayGoals += rec.AwayGoals;
            }
        }
        if (listed < MatchesPerDay(league))
            st.complete = false;
    }
    return st;
}

} // namespace ktf
