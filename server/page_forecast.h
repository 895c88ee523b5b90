#pragma once
// The forecast of a league as of a match day: per club its place and points
// now, the best and worst final place it can still reach (exact), its mean
// points, what the bounds say about the table's zones, and the chance of
// every final place (in a box of its own that scrolls on a phone).
#include "forecast_cache.h"
#include "site_page.h"

namespace ktf {

SitePage ForecastPage(const LeagueRequest &request, const SiteForecast &forecast);

} // namespace ktf
