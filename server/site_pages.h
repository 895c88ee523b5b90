#pragma once
// The program's web site below "/ktf/", in German and UTF-8: the home page
// with the current table of each league, the pages of a league (table and
// match day, views, cross table, forecast, club pages), the pages on
// reporting a fault ("?s=report"), on donations ("?s=spenden") and on the
// fan club ("?s=fanclub"), and the not-found page, all in one frame with the
// site's style sheet. A query that names no page (see site_query.h), a day
// the league does not list or a slot without a club is not found.
#include "forecast_cache.h"
#include "http_answer.h"
#include "site_season.h"

#include "core/clock.h"

#include <functional>
#include <optional>

class QObject;

namespace ktf {

class SeasonLibrary;
struct SiteQuery;

inline constexpr char kCssText[] = "text/css; charset=utf-8";

class SitePages {
public:
    explicit SitePages(SeasonLibrary &library);

    // The page "/ktf/?" + `query` (percent-encoded as sent). A forecast not
    // computed yet is computed here and now.
    HttpAnswer Page(const QByteArray &query);
    // The same, with a forecast not computed yet left to the worker thread:
    // `done` gets the answer at once or, for such a forecast, once it is
    // there, on this thread, unless `context` is gone by then.
    void PageLater(const QByteArray &query, QObject *context, std::function<void(const HttpAnswer &)> done);

    static HttpAnswer NotFound();
    static HttpAnswer StyleSheet();

    const ForecastCache &forecasts() const { return m_forecasts; }

private:
    // The query with its day resolved against the data; nothing when it names no page.
    std::optional<SiteQuery> resolve(const QByteArray &query);
    HttpAnswer answer(const SiteQuery &query, const SiteForecast *forecast);
    // The current match day of a league, 0 without data.
    int currentDay(int league) const;
    ForecastState forecastState(const SiteQuery &query) const;

    SeasonLibrary &m_library;
    SiteSeason m_season;
    SystemClock m_clock;
    ForecastCache m_forecasts;
};

} // namespace ktf
