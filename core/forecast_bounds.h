#pragma once
// The exact best and worst final places of every club over the real open
// fixtures, on points:
//   best(s)  = 1 + the least number of other clubs ending with more points;
//   worst(s) = 1 + the most other clubs ending with at least as many points,
// over every combination of win, draw and loss in the open matches. Goals
// count only where they are known: two clubs level on points with no open
// match left are ordered by goal difference, goals and games (equal in all
// of them, both places stay possible), and when no club has an open match
// the final table's order decides every place.
//
// Method (our own branch and bound; see the .cpp): for best(s), s wins all
// its open matches and the question is how many other clubs can be held at
// or below its total; for worst(s), s loses all of them and the question is
// how many can be brought up to it. Both are "keep as many clubs as possible
// under a cap" over the matches among the other clubs.
#include "forecast_state.h"

#include <atomic>

namespace ktf {

struct PlaceBounds {
    qint16 best = 0;
    qint16 worst = 0;
    bool operator==(const PlaceBounds &) const = default;
};

// Bounds of every club slot of the state (other slots stay 0). Setting
// `cancel` ends the work early with meaningless bounds.
std::array<PlaceBounds, kTeamSlots> ExactPlaceBounds(const ForecastState &state,
                                                     const std::atomic<bool> *cancel = nullptr);

// The keep problem itself, exposed for its tests. Clubs 0..n-1, each with a
// cap; cnt[a][b] open matches between a and b. In every match the two clubs
// take (3, 0), (draw, draw) or (0, 3). The answer is the largest set K of
// clubs for which the matches inside K can be decided so that every club of K
// takes at most its cap (a match between K and a club outside is decided
// against the club of K's opponent, so K's club takes 0).
struct KeepProblem {
    int n = 0;
    int draw = 1;
    std::array<int, kTeamSlots> cap{};
    std::array<std::array<qint8, kTeamSlots>, kTeamSlots> cnt{};
};
int MaxKeptClubs(const KeepProblem &problem, const std::atomic<bool> *cancel = nullptr);

} // namespace ktf
