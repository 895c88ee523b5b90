#pragma once
// A view of a league's table after a match day, counted as ktf-cli counts
// it: home or away matches only, one half of the season, or the form over
// the last K days. No deductions, no zones: they belong to the full table.
#include "site_page.h"

namespace ktf {

SitePage ViewPage(const LeagueRequest &request);

} // namespace ktf
