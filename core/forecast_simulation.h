#pragma once
// The chances of every final place, by playing the open matches of a
// forecast state many times with the goal model of forecast_model.h. Every
// run ranks the final table as the table engine does (deductions are in the
// state's points); a club's place is its place among the league's clubs.
//
// Runs are cut into fixed blocks of kForecastBlockRuns; block b draws from its
// own generator seeded from (seed, b), strengths drawn per block included.
// The counts are sums over blocks, so the result depends on the seed and
// the number of runs only, never on the number of threads or the order in
// which blocks finish.
#include "forecast_model.h"
#include "scoreline_tables.h"
#include "table_engine.h"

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

class ForecastSimulator {
public:
    // Keeps a reference to `state`, which must outlive the simulator.
    explicit ForecastSimulator(const ForecastState &state, const ForecastModel &model = {});

    // The expected goals of open match i (home, away) with today's strengths.
    std::pair<double, double> expectedGoals(int i) const;
    // Adds the runs of block `block` (of `totalRuns`) to `into`.
    void runBlock(quint64 seed, quint64 block, quint64 totalRuns, ForecastCounts &into) const;
    quint64 blockCount(quint64 totalRuns) const;

private:
    void addPlaces(const RankKeys &keys, ForecastCounts &into) const;

    const ForecastState &m_state;
    const ForecastModel m_model;
    GoalModel m_goals;
    ScorelineTables m_tables; // today's strengths; unused when drawn per block
    // Every slot's ranking key before the open matches, games already final.
    RankKeys m_start{};
    std::array<qint8, kTeamSlots> m_clubs{};
    int m_clubCount = 0;
};

// Runs `runs` runs on `threads` threads (0: as many as the machine has).
// `progress`, when given, is called from a worker thread with the counts of
// all blocks finished so far, after each block; `cancel` stops the work
// between blocks (the counts so far are returned).
ForecastCounts RunForecast(const ForecastSimulator &simulator, quint64 runs, quint64 seed,
                           int threads = 0, const std::atomic<bool> *cancel = nullptr,
                           const std::function<void(const ForecastCounts &)> &progress = {});
// The same with the default model.
ForecastCounts SimulateForecast(const ForecastState &state, quint64 runs, quint64 seed,
                                int threads = 0, const std::atomic<bool> *cancel = nullptr,
                                const std::function<void(const ForecastCounts &)> &progress = {});

} // namespace ktf
