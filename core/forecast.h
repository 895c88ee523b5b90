#pragma once
// The season forecast of one league in one call, for callers without a
// window (the command line, the web site): league L as of match day D with
// R runs and seed S. The window runs the same parts apart, off its thread.
#include "forecast_bounds.h"
#include "forecast_simulation.h"
#include "forecast_statements.h"

namespace ktf {

struct LeagueForecast {
    ForecastState state;
    // Filled only when the state has clubs and a complete fixture list (the
    // window fills them as its work finishes).
    std::array<PlaceBounds, kTeamSlots> bounds{};
    bool haveBounds = false;
    ForecastCounts counts;

    bool hasData() const { return state.clubs != 0; }
    bool possible() const { return hasData() && state.complete; }
    // The club's slots in the order of today's table.
    QList<int> slotsByRank() const;
    // What the forecast says of the club in words (ClubForecastText).
    Text clubText(int slot) const;
};

// `day` 1..38, or -1 for the current match day (written back). Deductions
// come from `deductionsFrom` (normally the main table). `runs` 0 gives the
// bounds only; `threads` 0 uses every core. The result depends on `seed`
// and `runs` only.
LeagueForecast ForecastLeague(const MatchGrid &grid, const LeagueTable &deductionsFrom, int league,
                              qint16 &day, quint64 runs, quint64 seed, const Clock &clock,
                              int threads = 0);

// True when the club has no open match left in the state.
bool PointsSettled(const ForecastState &state, int slot);

} // namespace ktf
