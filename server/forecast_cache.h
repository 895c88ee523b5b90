#pragma once
// The site's forecasts: for a league as of a match day, the exact best and
// worst places and the chances of every place over kSiteForecastRuns runs
// with a fixed seed, so that every visitor sees the same figures. Computed on
// one worker thread, one forecast at a time, so the server's event loop keeps
// answering meanwhile; kept per (league, day) for the data version they were
// computed from (at most 6 x 38 entries, each a few kilobytes).
#include "core/forecast_bounds.h"
#include "core/forecast_simulation.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ktf {

inline constexpr quint64 kSiteForecastRuns = 20000;
inline constexpr quint64 kSiteForecastSeed = 20112012;

struct SiteForecast {
    bool complete = false; // false: the fixture list is incomplete, nothing computed
    int league = 0;
    int day = 0;
    quint32 clubs = 0;
    std::array<TableRow, kTeamSlots> rows{}; // the table as of the day
    std::array<PlaceBounds, kTeamSlots> bounds{};
    ForecastCounts counts;
};

// The forecast of a state, on the calling thread.
SiteForecast ComputeSiteForecast(const ForecastState &state);

class ForecastCache : public QObject {
public:
    explicit ForecastCache(QObject *parent = nullptr);
    ~ForecastCache() override;

    // The kept forecast of the league as of `day` for data version `stamp`.
    std::shared_ptr<const SiteForecast> Find(int league, int day, quint32 stamp) const;
    // Computes the forecast of `state` here and now and keeps it.
    std::shared_ptr<const SiteForecast> Compute(const ForecastState &state, quint32 stamp);
    // Computes it on the worker thread (once, however many ask) and keeps it;
    // then calls `done` on this object's thread, unless `context` is gone.
    void ComputeLater(const ForecastState &state, quint32 stamp, QObject *context,
                      std::function<void()> done);

    qsizetype size() const { return qsizetype(m_kept.size()); }

private:
    struct Key {
        int league;
        int day;
        auto operator<=>(const Key &) const = default;
    };
    struct Kept {
        quint32 stamp = 0;
        std::shared_ptr<const SiteForecast> forecast;
    };
    struct Waiter {
        QPointer<QObject> context;
        std::function<void()> done;
    };
    void keep(quint32 stamp, std::shared_ptr<const SiteForecast> forecast);

    std::map<Key, Kept> m_kept;
    // Forecasts being computed, with who waits for each.
    std::map<std::pair<Key, quint32>, std::vector<Waiter>> m_waiting;
    QThreadPool m_worker;
};

} // namespace ktf
