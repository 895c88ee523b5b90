#pragma once
// The page of a club: its match days with kick-off, home or away, opponent,
// result and its place after each day up to the shown one, as ktf-cli club
// lists them; every opponent links to its own page.
#include "site_page.h"

#include "core/club_page.h"

namespace ktf {

SitePage ClubSitePage(const LeagueRequest &request);

// The page's body for a computed club page (club names escaped here).
QByteArray ClubDaysHtml(const ClubPage &club, int shownDay);

} // namespace ktf
