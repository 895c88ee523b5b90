/*
 * Runs the exact bounds and the simulation on two threads started in the constructor, both reading
 * the shared m_state and the cancel flag. Each result reaches the receiver as a queued call,
 * posted only while the flag is clear; the destructor sets the flag and joins both threads.
 */
#include "ForecastJob.h"

#include <QMetaObject>
#include <QPointer>

namespace ktf {

ForecastJob::ForecastJob(ForecastState state, quint64 runs, quint64 seed, QObject *receiver,
                         BoundsReady onBounds, RunsDone onRuns)
    : m_state(std::move(state))
{
    m_bounds = std::thread([this, receiver, onBounds = std::move(onBounds)] {
        const auto bounds = ExactPlaceBounds(m_state, &m_cancel);
        if (!m_cancel)
            QMetaObject::invokeMethod(receiver, [onBounds, bounds] { onBounds(bounds); },
                                      Qt::QueuedConnection);
    });
    m_runs = std::thread([this, runs, seed, receiver, onRuns = std::move(onRuns)] {
        // The bounds thread has a core of its own while it works.
        const int threads = std::max(1, int(std::thread::hardware_concurrency()));
        auto post = [&](const ForecastCounts &counts) {
            if (!m_cancel)
                QMetaObject::invokeMethod(receiver, [onRuns, counts] { onRuns(counts); },
                                          Qt::QueuedConnection);
        };
        SimulateForecast(m_state, runs, seed, threads, &m_cancel, post);
    });
}

ForecastJob::~ForecastJob()
{
    // Set before the joins, so a result finished afterwards is never posted.
    m_cancel = true;
    m_bounds.join();
    m_runs.join();
}

} // namespace ktf
