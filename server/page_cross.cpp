/*
 * Renders the cross table page: one column and one row per club with a non-empty default name,
 * cells taken from the computed cross table, and the diagonal left blank.
 */
#include "page_cross.h"

#include "site_league_bar.h"
#include "site_markup.h"
#include "site_tables.h"

#include "core/cross_table.h"

namespace ktf {

SitePage CrossPage(const LeagueRequest &request)
{
    const int league = request.query.league;
    const int day = request.query.day;
    const CrossTable cross = ComputeCrossTable(request.season.Grid, league, day);
    const QList<Text> names = DefaultTeamList(league);
    QList<int> slots;
    // Slots beyond TeamCount or the name list are left out, as are empty names, so rows and
    // columns share one order.
    for (int s = 0; s < TeamCount(league) && s < names.size(); ++s) {
        if (!names[s].isEmpty())
            slots.append(s);
    }
    QByteArray html = "<div class=\"scroll\" role=\"region\" aria-label=\"Kreuztabelle\" tabindex=\"0\">"
                      "<table class=\"cross\">\n<thead><tr><th scope=\"col\">Heim \\ Gast</th>";
    for (int a : slots) {
        html += "<th scope=\"col\">" + CrestHtml(league, a, true) + "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
    for (int h : slots) {
        // Row heads link to the club's page at the same day; column heads show only the crest.
        html += "<tr><th scope=\"row\" class=\"club\"><a href=\"" + ClubHref(league, day, h) + "\">" +
                SiteText(names[h]) + "</a></th>";
        for (int a : slots) {
            if (a == h)
                html += "<td class=\"self\"></td>";
            else
                html += "<td>" + CrossCellText(cross.at(h, a)) + "</td>";
        }
        html += "</tr>\n";
    }
    html += "</tbody></table></div>\n";

    SitePage page;
    page.title = LeagueTitle(request, "Kreuztabelle");
    page.content = LeagueBarHtml(request.query, request.days) + html;
    return page;
}

} // namespace ktf
