/*
 * Turns a forecast state into goal strengths for every club and then into one scoreline table per
 * open match. Both builders share strengths(), which starts from the league means and pulls each
 * club's goals for and against towards the average; MakeGoalModel takes the result as exact,
 * DrawGoalModel draws it from a gamma. FillScorelineTables builds the tables in the order of
 * state.open, so table i belongs to open match i.
 */
#include "forecast_model.h"

#include "forecast_random.h"
#include "scoreline_tables.h"

#include <cmath>

namespace ktf {
namespace {

// The league's home and away goals per match, and mu.
GoalModel leagueMeans(const ForecastState &state)
{
    GoalModel g;
    const int P = state.standingMatches;
    if (P > 0 && state.standingHomeGoals + state.standingAwayGoals > 0) {
        g.home = static_cast<double>(state.standingHomeGoals) / P;
        g.away = static_cast<double>(state.standingAwayGoals) / P;
    }
    g.attack.fill(1);
    g.defence.fill(1);
    return g;
}

template <typename Strength>
GoalModel strengths(const ForecastState &state, double k, Strength strength)
{
    GoalModel g = leagueMeans(state);
    // With an infinite k, k * mu over n_t + k would be infinity over infinity, so every strength
    // stays at 1.
    if (std::isinf(k))
        return g;
    const double mu = (g.home + g.away) / 2;
    for (int t = 0; t < kTeamSlots; ++t) {
        if (!state.isClub(t))
            continue;
        const TableRow &r = state.rows[t];
        // Goals per match from shape / rate, as a multiple of the average.
        g.attack[t] = strength(r.GoalsFor + k * mu, r.Games + k) / mu;
        g.defence[t] = strength(r.GoalsAgainst + k * mu, r.Games + k) / mu;
    }
    return g;
}

} // namespace

GoalModel MakeGoalModel(const ForecastState &state, double k)
{
    return strengths(state, k, [](double shape, double rate) { return shape / rate; });
}

GoalModel DrawGoalModel(const ForecastState &state, double k, ForecastRandom &random)
{
    // Gamma(shape) / rate has mean shape / rate, the value MakeGoalModel uses; each club draws two
    // gammas from the caller's generator.
    return strengths(state, k,
                     [&](double shape, double rate) { return random.gamma(shape) / rate; });
}

std::pair<double, double> ExpectedGoals(const GoalModel &g, const OpenMatch &m)
{
    return {g.home * g.attack[m.home] * g.defence[m.away],
            g.away * g.attack[m.away] * g.defence[m.home]};
}

void FillScorelineTables(const ForecastState &state, const GoalModel &goals,
                         const std::array<double, 3> &outcomeShares, ScorelineTables &tables)
{
    tables.clear();
    tables.reserve(state.open.size());
    for (const OpenMatch &m : state.open) {
        const auto [home, away] = ExpectedGoals(goals, m);
        tables.add(home, away, outcomeShares);
    }
}

} // namespace ktf
