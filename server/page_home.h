#pragma once
// The site's home page: the news line, then the six leagues' current tables
// in compact form, each headed by a link to its league page.
#include "site_page.h"

#include <array>

namespace ktf {


// `days[l]` the current match day of league l (0: no data).
SitePage HomePage(const SeasonState &season, const std::array<int, kLeagueCount> &days,
                  const Text &news, const Clock &clock);

} // namespace ktf
