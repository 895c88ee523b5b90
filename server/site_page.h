#pragma once
// What a page builder of the web site gets and gives: the season, the page's
// parameters with the day resolved, and the page's title and content (both
// markup, UTF-8) for the site's frame.
#include "site_query.h"

#include "core/league_model.h"

#include <QByteArray>

namespace ktf {

class Clock;

struct SitePage {
    QByteArray title;
    QByteArray content;
};

struct LeagueRequest {
    const SeasonState &season;
    SiteQuery query; // league 0..5, day 1 .. days
    int days = 0;    // the league's listed match days, at least 1
    const Clock &clock;
};

// "<league>: <what> nach dem D. Spieltag", escaped.
QByteArray LeagueTitle(const LeagueRequest &request, const QByteArray &what);

} // namespace ktf
