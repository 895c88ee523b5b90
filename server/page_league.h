#pragma once
// The page of a league after a match day: the table with places, crests,
// trend arrows, zones and deductions, then the day's fixtures and results.
#include "site_page.h"

namespace ktf {

SitePage LeaguePage(const LeagueRequest &request);

} // namespace ktf
