#pragma once
// The chances of every final place, by playing the open matches of a
// forecast state many times with Poisson-distributed goals.
//
// Goal model, per league over the matches that stand (P matches, home goals
// Hg, away goals Ag): H = Hg / P and A = Ag / P (1.5 and 1.2 when P = 0 or no
// goal fell), mu = (H + A) / 2. Per club t with n_t matches counted, goals
// for GF_t and against GA_t: attack a_t = ((GF_t + 3 mu) / (n_t + 3)) / mu,
// defence d_t = ((GA_t + 3 mu) / (n_t + 3)) / mu. An open match of home h
// against away a: home goals ~ Poisson(H a_h d_a), away goals ~ Poisson(A a_a
// d_h), independent. Every run ranks the final table with the table engine's
// ranking (deductions are in the state's points).
//
// Runs are cut into fixed blocks of kForecastBlockRuns; block b draws from its
// own generator seeded from (seed, b). The counts are sums over blocks, so
// the result depends on the seed and the number of runs only, never on the
// number of threads or the order in which blocks finish.
#include "forecast_state.h"

#include <atomic>
#include <functional>

namespace ktf {

inline constexpr quint64 kForecastBlockRuns = 1000;
inline constexpr quint64 kForecastMaxRuns = 10000000;

struct ForecastCounts {
    quint64 runs = 0;
    // place[slot][p - 1]: runs in which the club of `slot` ended at place p.
    std::array<std::array<quint64, kTeamSlots>, kTeamSlots> place{};
    std::array<qint64, kTeamSlots> pointsSum{};

    void add(const ForecastCounts &other);
    double share(int slot, int place) const;
    double meanPoints(int slot) const;
};

struct GoalModel {
    double home = 1.5, away = 1.2;
    std::array<double, kTeamSlots> attack{}, defence{};
};
GoalModel MakeGoalModel(const ForecastState &state);

class ForecastSimulator {
public:
    explicit ForecastSimulator(const ForecastState &state);

    // The expected goals of open match i (home, away).
    std::pair<double, double> expectedGoals(int i) const;
    // Adds the runs of block `block` (of `totalRuns`) to `into`.
    void runBlock(quint64 seed, quint64 block, quint64 totalRuns, ForecastCounts &into) const;
    quint64 blockCount(quint64 totalRuns) const;

private:
    struct Cdf {
        int offset = 0, size = 0;
    };
    int sample(const Cdf &cdf, double u) const;

    const ForecastState &m_state;
    std::vector<std::pair<double, double>> m_means;
    std::vector<std::pair<Cdf, Cdf>> m_cdfs;
    std::vector<double> m_cdfValues;
};

// Runs `runs` runs on `threads` threads (0: as many as the machine has).
// `progress`, when given, is called from a worker thread with the counts of
// all blocks finished so far, after each block; `cancel` stops the work
// between blocks (the counts so far are returned).
ForecastCounts SimulateForecast(const ForecastState &state, quint64 runs, quint64 seed,
                                int threads = 0, const std::atomic<bool> *cancel = nullptr,
                                const std::function<void(const ForecastCounts &)> &progress = {});

} // namespace ktf
