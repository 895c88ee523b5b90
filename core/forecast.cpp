/*
 * Builds a league's forecast from its state: first the exact place bounds, then the optional
 * simulation runs. It then turns the forecast into text for each club, taken in rank order.
 */
#include "forecast.h"

#include <algorithm>

namespace ktf {

QList<int> LeagueForecast::slotsByRank() const
{
    QList<int> slots;
    for (int s = 0; s < kTeamSlots; ++s)
        if (state.isClub(s))
            slots.append(s);
    // The stable sort keeps clubs of equal rank in slot order.
    std::stable_sort(slots.begin(), slots.end(),
                     [&](int a, int b) { return state.rows[a].Rank < state.rows[b].Rank; });
    return slots;
}

Text LeagueForecast::clubText(int slot) const
{
    ClubOutlook club;
    club.name = state.rows[slot].Team;
    // Mean points and whether points are settled come only from simulation, so with zero runs they
    // keep ClubOutlook's defaults.
    if (counts.runs) {
        club.meanPoints = counts.meanPoints(slot);
        club.pointsSettled = PointsSettled(state, slot);
    }
    if (haveBounds)
        club.bounds = bounds[slot];
    return ClubForecastText(state.league, club);
}

bool PointsSettled(const ForecastState &state, int slot)
{
    // A club's points are settled when no open match has it as home or away side.
    return std::none_of(state.open.begin(), state.open.end(),
                        [slot](const OpenMatch &m) { return m.home == slot || m.away == slot; });
}

LeagueForecast ForecastLeague(const MatchGrid &grid, const LeagueTable &deductionsFrom, int league,
                              qint16 &day, quint64 runs, quint64 seed, const Clock &clock,
                              int threads)
{
    LeagueForecast f;
    f.state = MakeForecastState(grid, deductionsFrom, league, day, clock);
    if (!f.possible())
        return f;
    f.bounds = ExactPlaceBounds(f.state);
    f.haveBounds = true;
    if (runs)
        f.counts = SimulateForecast(f.state, std::min(runs, kForecastMaxRuns), seed, threads);
    return f;
}

} // namespace ktf
