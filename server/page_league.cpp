/*
 * Builds a league's page for the requested match day: a title naming league and day, the league
 * bar, the standings with deductions compared with the previous day's table, and that day's
 * fixtures and results. LeagueTitle is also used by other pages so that they are headed the same
 * way.
 */
#include "page_league.h"

#include "site_league_bar.h"
#include "site_markup.h"
#include "site_tables.h"

#include "core/table_engine.h"

namespace ktf {

QByteArray LeagueTitle(const LeagueRequest &request, const QByteArray &what)
{
    // For day 5 and what "Tabelle" this reads "<league name>: Tabelle nach dem 5. Spieltag".
    return SiteText(LeagueName(request.query.league, false)) + ": " + what + " nach dem " +
           QByteArray::number(request.query.day) + ". Spieltag";
}

SitePage LeaguePage(const LeagueRequest &request)
{
    const int league = request.query.league;
    const SeasonState &season = request.season;
    qint16 day = qint16(request.query.day);
    const LeagueTable now = ComputeTableWithDeductions(season.Grid, season.MainTable, day, league, request.clock);
    LeagueTable before;
    // The previous table is computed only from day 2 on; on day 1 `before` stays empty and is
    // never pointed at.
    if (day > 1) {
        qint16 previous = qint16(day - 1);
        before = ComputeTableWithDeductions(season.Grid, season.MainTable, previous, league, request.clock);
    }
    StandingsOptions options;
    options.day = day;
    // Day 1 has no earlier table: every arrow points sideways, as in the export.
    options.before = day > 1 ? &before : &now;
    options.colours = &season.Colours;
    SitePage page;
    page.title = LeagueTitle(request, "Tabelle");
    page.content = LeagueBarHtml(request.query, request.days) + StandingsHtml(now, league, options) +
                   "<h2>" + QByteArray::number(day) + ". Spieltag</h2>\n" +
                   MatchDayHtml(season.Grid, league, day);
    return page;
}

} // namespace ktf
