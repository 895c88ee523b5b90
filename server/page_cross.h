#pragma once
// The cross table of a league up to a match day: home club per row, away club
// per column, as ktf-cli cross writes it. Wider than a phone, it scrolls in
// its own box; the page itself stays as wide as the screen.
#include "site_page.h"

namespace ktf {

SitePage CrossPage(const LeagueRequest &request);

} // namespace ktf
