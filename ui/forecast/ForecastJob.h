#pragma once
// The forecast's work off the window's thread: the exact bounds on one
// thread, the simulation on the machine's cores beside it. Results arrive
// in the receiver's thread as queued calls; the receiver may be destroyed
// at any time after the job (whose destruction cancels and waits).
#include "core/forecast_bounds.h"
#include "core/forecast_simulation.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

namespace ktf {

class ForecastJob {
public:
    using BoundsReady = std::function<void(const std::array<PlaceBounds, kTeamSlots> &)>;
    using RunsDone = std::function<void(const ForecastCounts &)>;

    // Starts at once. `onBounds` and `onRuns` are called in `receiver`'s
    // thread; `onRuns` after every finished block and once at the end.
    ForecastJob(ForecastState state, quint64 runs, quint64 seed, QObject *receiver,
                BoundsReady onBounds, RunsDone onRuns);
    ~ForecastJob();
    ForecastJob(const ForecastJob &) = delete;
    ForecastJob &operator=(const ForecastJob &) = delete;

private:
    const ForecastState m_state;
    std::atomic<bool> m_cancel{false};
    std::thread m_bounds;
    std::thread m_runs;
};

} // namespace ktf
