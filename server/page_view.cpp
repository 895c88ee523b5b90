/*
 * Builds a partial table view's page: the query's view picks the table kind and its day range, and
 * the page shows the league bar, for the form view a choice of day counts, the counted days and
 * the standings.
 */
#include "page_view.h"

#include "site_league_bar.h"
#include "site_markup.h"
#include "site_tables.h"

#include "core/table_views.h"

namespace ktf {

SitePage ViewPage(const LeagueRequest &request)
{
    const SiteQuery &q = request.query;
    TableViewChoice choice;
    // Any view other than home, away and the two halves falls to the form table.
    choice.kind = q.view == SiteView::Home         ? TableViewKind::Home
                  : q.view == SiteView::Away       ? TableViewKind::Away
                  : q.view == SiteView::FirstHalf  ? TableViewKind::FirstHalf
                  : q.view == SiteView::SecondHalf ? TableViewKind::SecondHalf
                                                   : TableViewKind::Form;
    choice.formDays = q.formDays;
    const LeagueTable table = ComputeViewTable(request.season.Grid, q.league, q.day, choice);
    const DayRange range = ViewDays(choice, q.league, q.day);

    SitePage page;
    page.title = LeagueTitle(request, SiteText(ViewTitle(choice)));
    page.content = LeagueBarHtml(q, request.days);
    if (q.view == SiteView::Form) {
        QByteArray choices = "<p class=\"views\">Spieltage:";
        // Each possible count links to the same query with only formDays changed; the current one
        // is bold, not linked.
        for (int k = kFormDaysMin; k <= kFormDaysMax; ++k) {
            SiteQuery other = q;
            other.formDays = k;
            choices += k == q.formDays ? " <strong>" + QByteArray::number(k) + "</strong>"
                                       : " <a href=\"" + SiteHref(SiteQueryText(other)) + "\">" +
                                             QByteArray::number(k) + "</a>";
        }
        page.content += choices + "</p>\n";
    }
    // A range whose first day lies after its last counts no day, and the page says so instead of
    // showing a span.
    page.content += range.first <= range.last
                        ? "<p class=\"note\">Gez&auml;hlt: Spieltag " + QByteArray::number(range.first) +
                              SiteLiteral(u8"–") + QByteArray::number(range.last) + "</p>\n"
                        : QByteArray("<p class=\"note\">Noch kein Spieltag dieser Ansicht.</p>\n");
    StandingsOptions options;
    options.day = q.day;
    page.content += StandingsHtml(table, q.league, options);
    return page;
}

} // namespace ktf
