#pragma once
// The goal model of the season forecast.
//
// Per league over the matches that stand (P matches, home goals Hg, away
// goals Ag): H = Hg / P and A = Ag / P (1.5 and 1.2 when P = 0 or no goal
// fell), mu = (H + A) / 2. Per club t with n_t matches counted, goals for
// GF_t and against GA_t, and k pseudo-matches of an average club:
//   attack  a_t = ((GF_t + k mu) / (n_t + k)) / mu,
//   defence d_t = ((GA_t + k mu) / (n_t + k)) / mu.
// An open match of home h against away a: home goals ~ Poisson(H a_h d_a),
// away goals ~ Poisson(A a_a d_h), independent.
//
// k is the shrinkage: a few matches' goals say little about a club, so its
// strengths are pulled towards the average; k = infinity makes every club
// alike. With `drawPerBlock` every block of runs draws the strengths from
// the uncertainty that shrinkage implies, Gamma(shape GF_t + k mu, rate
// n_t + k) / mu (mean: the value above), instead of using them as exact.
// The default was chosen out of sample on the real season (README).
#include "forecast_state.h"

#include <limits>

namespace ktf {

class ForecastRandom;
class ScorelineTables;

inline constexpr double kForecastPseudoMatches = 80;

struct ForecastModel {
    double pseudoMatches = kForecastPseudoMatches; // infinity: every club alike
    bool drawPerBlock = false;
    // For yardsticks: three positive shares (home win, draw, away win) fix
    // the outcome chances of every match; all 0 leaves the goal model's.
    std::array<double, 3> outcomeShares{};
};

struct GoalModel {
    double home = 1.5, away = 1.2;
    std::array<double, kTeamSlots> attack{}, defence{};
};

GoalModel MakeGoalModel(const ForecastState &state, double pseudoMatches = kForecastPseudoMatches);
// Strengths drawn as above (the same as MakeGoalModel when k is infinite).
GoalModel DrawGoalModel(const ForecastState &state, double pseudoMatches, ForecastRandom &random);

// The expected goals (home, away) of an open match.
std::pair<double, double> ExpectedGoals(const GoalModel &goals, const OpenMatch &match);

// Replaces the tables by those of the state's open matches.
void FillScorelineTables(const ForecastState &state, const GoalModel &goals,
                         const std::array<double, 3> &outcomeShares, ScorelineTables &tables);

} // namespace ktf
