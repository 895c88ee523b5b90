/*
 * Builds the home page from the news text and each league's current match day: a news paragraph,
 * then for each league a heading linked to its league page and either a no-data note or its
 * compact table with deductions.
 */
#include "page_home.h"

#include "site_markup.h"
#include "site_tables.h"

#include "core/table_engine.h"

namespace ktf {

SitePage HomePage(const SeasonState &season, const std::array<int, kLeagueCount> &days,
                  const Text &news, const Clock &clock)
{
    SitePage page;
    page.title = SiteLiteral(u8"KTF 11/12 – Die Kicktafel der Saison 2011/2012");
    page.content = "<p class=\"news\">" + SiteTextWithLinks(news) + "</p>\n";
    for (int l = 0; l < kLeagueCount; ++l) {
        // The link numbers leagues from 1, so league index 0 links to ?l=1.
        const QByteArray link = "<a href=\"/ktf/?l=" + QByteArray::number(l + 1) + "\">" +
                                SiteText(LeagueName(l, false)) + "</a>";
        // A day of 0 means no data, and no table is computed for that league.
        if (days[l] == 0) {
            page.content += "<h2>" + link + "</h2>\n<p>" + SiteText(NoDataText(l)) + "</p>\n";
            continue;
        }
        qint16 day = qint16(days[l]);
        const LeagueTable table = ComputeTableWithDeductions(season.Grid, season.MainTable, day, l, clock);
        StandingsOptions options;
        options.day = day;
        options.colours = &season.Colours;
        options.compact = true;
        page.content += "<h2>" + link + ", " + QByteArray::number(day) + ". Spieltag</h2>\n" +
                        StandingsHtml(table, l, options);
    }
    return page;
}

} // namespace ktf
