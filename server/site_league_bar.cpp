/*
 * Writes the navigation shown above each league page. It adds previous and next day links, a GET
 * form that picks any listed day, and one link per view. Each link is built from a modified copy
 * of the page's SiteQuery and turned into an address with SiteQueryText and SiteHref. The caller
 * must pass a query whose day is already resolved to 1..days.
 */
#include "site_league_bar.h"

#include "site_markup.h"

namespace ktf {
namespace {

// `q` is taken by value, so setting the day changes only this link's copy and leaves the caller's
// query as it was.
QByteArray dayLink(SiteQuery q, int day, const char8_t *label)
{
    q.day = day;
    return "<a href=\"" + SiteHref(SiteQueryText(q)) + "\">" + SiteLiteral(label) + "</a>";
}

} // namespace

QByteArray LeagueBarHtml(const SiteQuery &query, int days)
{
    QByteArray html = "<nav class=\"pager\" aria-label=\"Spieltage\">";
    // The previous link appears from day 2 onward and the next link only before the last listed
    // day. With days = 1, only the form is shown.
    if (query.day > 1)
        html += dayLink(query, query.day - 1, u8"« voriger Spieltag");
    // The form sends the page's own parameters again with the chosen day.
    html += "<form action=\"/ktf/\" method=\"get\"><input type=\"hidden\" name=\"l\" value=\"" +
            QByteArray::number(query.league + 1) + "\">";
    // Each parameter of the page's own query, other than l and d, is repeated as a hidden input.
    // Submitting the form then keeps the view and the club while the select supplies the new d.
    // The values are copied as SiteQueryText writes them, without escaping.
    const QByteArray own = SiteQueryText(query);
    for (const QByteArray &item : own.split('&')) {
        const qsizetype eq = item.indexOf('=');
        const QByteArray name = item.left(eq);
        if (name != "l" && name != "d")
            html += "<input type=\"hidden\" name=\"" + name + "\" value=\"" + item.mid(eq + 1) + "\">";
    }
    html += "<label for=\"day\">Spieltag</label> <select id=\"day\" name=\"d\">";
    for (int d = 1; d <= days; ++d) {
        html += "<option value=\"" + QByteArray::number(d) + "\"" +
                (d == query.day ? " selected" : "") + ">" + QByteArray::number(d) + ".</option>";
    }
    html += "</select> <button type=\"submit\">Anzeigen</button></form>";
    if (query.day < days)
        html += dayLink(query, query.day + 1, u8"nächster Spieltag »");
    html += "</nav>\n";

    static const struct {
        SiteView view;
        const char8_t *label;
    } views[] = {
        {SiteView::Table, u8"Tabelle"},        {SiteView::Home, u8"Heim"},
        {SiteView::Away, u8"Auswärts"},        {SiteView::FirstHalf, u8"Hinrunde"},
        {SiteView::SecondHalf, u8"Rückrunde"}, {SiteView::Form, u8"Form"},
        {SiteView::Cross, u8"Kreuztabelle"},   {SiteView::Forecast, u8"Prognose"},
    };
    html += "<nav class=\"views\" aria-label=\"Ansichten\"><ul>";
    for (const auto &v : views) {
        SiteQuery target = query;
        target.view = v.view;
        target.slot = -1;
        // Only a league page without a club slot marks a view as current. Every target sets slot
        // to -1, so on a club page all eight entries are links that leave the club page.
        const bool current = query.slot < 0 && query.view == v.view;
        html += "<li>" +
                (current ? "<strong>" + SiteLiteral(v.label) + "</strong>"
                         : "<a href=\"" + SiteHref(SiteQueryText(target)) + "\">" + SiteLiteral(v.label) + "</a>") +
                "</li>";
    }
    return html + "</ul></nav>\n";
}

} // namespace ktf
