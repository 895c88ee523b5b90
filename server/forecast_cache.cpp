#include "forecast_cache.h"

#include <QMetaObject>

namespace ktf {

SiteForecast ComputeSiteForecast(const ForecastState &state)
{
    SiteForecast f;
    f.league = state.league;
    f.day = state.day;
    f.complete = state.complete;
    f.clubs = state.clubs;
    f.rows = state.rows;
    if (!state.complete)
        return f;
    f.bounds = ExactPlaceBounds(state);
    // One thread: the result depends on seed and runs only, and the other
    // core stays free for the server.
    f.counts = SimulateForecast(state, kSiteForecastRuns, kSiteForecastSeed, 1);
    return f;
}

ForecastCache::ForecastCache(QObject *parent) : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
}

ForecastCache::~ForecastCache()
{
    // A forecast still running posts to this object; it must end first.
    m_worker.clear();
    m_worker.waitForDone();
}

std::shared_ptr<const SiteForecast> ForecastCache::Find(int league, int day, quint32 stamp) const
{
    const auto it = m_kept.find({league, day});
    return it != m_kept.end() && it->second.stamp == stamp ? it->second.forecast : nullptr;
}

void ForecastCache::keep(quint32 stamp, std::shared_ptr<const SiteForecast> forecast)
{
    // A newer data version replaces the entry of its (league, day), and the
    // league's other days of an older version go.
    const Key key{forecast->league, forecast->day};
    std::erase_if(m_kept, [&](const auto &entry) {
        return entry.first.league == key.league && entry.second.stamp != stamp;
    });
    m_kept[key] = {stamp, std::move(forecast)};
}

std::shared_ptr<const SiteForecast> ForecastCache::Compute(const ForecastState &state, quint32 stamp)
{
    auto forecast = std::make_shared<const SiteForecast>(ComputeSiteForecast(state));
    keep(stamp, forecast);
    return forecast;
}

void ForecastCache::ComputeLater(const ForecastState &state, quint32 stamp, QObject *context,
                                 std::function<void()> done)
{
    const std::pair<Key, quint32> job{{state.league, state.day}, stamp};
    std::vector<Waiter> &waiters = m_waiting[job];
    waiters.push_back({context, std::move(done)});
    if (waiters.size() > 1)
        return; // already on its way
    m_worker.start([this, state, job] {
        auto forecast = std::make_shared<const SiteForecast>(ComputeSiteForecast(state));
        QMetaObject::invokeMethod(
            this,
            [this, job, forecast = std::move(forecast)]() mutable {
                keep(job.second, std::move(forecast));
                const std::vector<Waiter> waiters = std::move(m_waiting[job]);
                m_waiting.erase(job);
                for (const Waiter &w : waiters) {
                    if (w.context)
                        w.done();
                }
            },
            Qt::QueuedConnection);
    });
}

} // namespace ktf
