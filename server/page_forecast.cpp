/*
 * Renders a forecast page from a SiteForecast. The first table lists the clubs in the order of the
 * day's table, with rank, statements, points, reachable final places and mean final points. A
 * second, scrolling table gives each club's share of every final place. An incomplete forecast
 * gives only the league bar and a notice.
 */
#include "page_forecast.h"

#include "site_league_bar.h"
#include "site_markup.h"
#include "site_tables.h"

#include "core/forecast_statements.h"

#include <algorithm>

namespace ktf {
namespace {

QByteArray num(qint64 value) { return QByteArray::number(value); }

// The club slots in the order of the table as of the day.
QList<int> slotsByPlace(const SiteForecast &f)
{
    // Bit s of clubs marks slot s as used, so clubs 0b1011 gives slots 0, 1 and 3; the stable sort
    // keeps slot order among equal ranks.
    QList<int> slots;
    for (int s = 0; s < kTeamSlots; ++s) {
        if (f.clubs >> s & 1u)
            slots.append(s);
    }
    std::stable_sort(slots.begin(), slots.end(),
                     [&f](int a, int b) { return f.rows[a].Rank < f.rows[b].Rank; });
    return slots;
}

} // namespace

SitePage ForecastPage(const LeagueRequest &request, const SiteForecast &f)
{
    const int league = request.query.league;
    const int day = request.query.day;
    SitePage page;
    page.title = LeagueTitle(request, "Prognose");
    page.content = LeagueBarHtml(request.query, request.days);
    if (!f.complete) {
        page.content += SiteLiteral(u8"<p>Spielplan unvollständig: keine Prognose möglich.</p>\n");
        return page;
    }
    const QList<int> slots = slotsByPlace(f);
    const int teams = TeamCount(league);

    // Changing the run count stops the build until the figure in the note is changed too.
    static_assert(kSiteForecastRuns == 20000, "the note below names the number of runs");
    QByteArray html = SiteLiteral(
        u8"<p class=\"note\">Bester und schlechtester erreichbarer Endplatz: exakt über die offenen "
        u8"Spiele. Chancen: 20.000 simulierte Spielzeiten.</p>\n");
    html += "<table class=\"plain forecast\">\n<thead><tr><th scope=\"col\">Platz</th>"
            "<th scope=\"col\" class=\"club\">Verein und Aussagen</th><th scope=\"col\"><abbr title=\"Punkte\">Pkt.</abbr></th>"
            "<th scope=\"col\"><abbr title=\"Bester bis schlechtester Endplatz\">Endplatz</abbr></th>"
            "<th scope=\"col\" class=\"wide\"><abbr title=\"Mittlere Punkte am Ende\">&Oslash; Pkt.</abbr></th>"
            "</tr></thead>\n<tbody>\n";
    for (int s : slots) {
        const TableRow &row = f.rows[s];
        const PlaceBounds &b = f.bounds[s];
        QByteArray said;
        // One block per statement that ZoneStatements derives from the club's bounds; with none,
        // no block is added.
        for (const Text &statement : ZoneStatements(league, b))
            said += "<div class=\"statements\">" + SiteText(statement) + "</div>";
        // A fixed final place shows as one number, e.g. 3, and a range as best–worst, e.g. 2–5.
        html += "<tr><td class=\"place\">" + num(row.Rank) + "</td><td class=\"club\">" + CrestHtml(league, s) +
                " <a href=\"" + ClubHref(league, day, s) + "\">" + SiteText(row.Team) + "</a>" + said + "</td><td>" +
                num(row.Points) + "</td><td>" +
                (b.best == b.worst ? num(b.best) : num(b.best) + SiteLiteral(u8"–") + num(b.worst)) +
                "</td><td class=\"wide\">" + SiteDecimal(f.counts.meanPoints(s)) + "</td></tr>\n";
    }
    html += "</tbody></table>\n<h2>Chancen je Endplatz</h2>\n"
            "<div class=\"scroll\" role=\"region\" aria-label=\"Chancen je Endplatz\" tabindex=\"0\">"
            "<table class=\"plain chances\">\n<thead><tr><th scope=\"col\" class=\"club\">Verein</th>";
    // One column per final place 1..TeamCount, each cell holding the club's share of the runs that
    // end on that place.
    for (int p = 1; p <= teams; ++p)
        html += "<th scope=\"col\">" + num(p) + ".</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (int s : slots) {
        html += "<tr><th scope=\"row\" class=\"club\"><a href=\"" + ClubHref(league, day, s) + "\">" +
                SiteText(f.rows[s].Team) + "</a></th>";
        for (int p = 1; p <= teams; ++p)
            html += "<td>" + SitePercent(f.counts.share(s, p)) + "</td>";
        html += "</tr>\n";
    }
    html += "</tbody></table></div>\n";
    page.content += html;
    return page;
}

} // namespace ktf
