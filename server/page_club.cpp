/*
 * Renders a club's page. ClubSitePage computes the club's match days from the season grid and main
 * table for the requested league, slot and day. It then puts the league bar and a crest heading
 * before the table that ClubDaysHtml builds. Each opponent link keeps the shown day, so following
 * links stays at the same point of the season.
 */
#include "page_club.h"

#include "site_league_bar.h"
#include "site_markup.h"
#include "site_tables.h"

namespace ktf {

QByteArray ClubDaysHtml(const ClubPage &club, int shownDay)
{
    QByteArray form;
    for (Outcome o : FormLine(club))
        form += OutcomeLetter(o);
    // No form paragraph when FormLine yields nothing.
    QByteArray html = form.isEmpty() ? QByteArray()
                                     : "<p>Form der letzten Spiele: <strong>" + form + "</strong></p>\n";
    html += "<table class=\"plain club-days\">\n<thead><tr><th scope=\"col\"><abbr title=\"Spieltag\">Tag</abbr></th>"
            "<th scope=\"col\" class=\"wide\">Ansto&szlig;</th><th scope=\"col\"><abbr title=\"Heim oder "
            "Ausw&auml;rts\">H/A</abbr></th><th scope=\"col\" class=\"club\">Gegner</th>"
            "<th scope=\"col\">Ergebnis</th><th scope=\"col\">Platz</th></tr></thead>\n<tbody>\n";
    for (const ClubMatchDay &d : club.days) {
        html += "<tr><td>" + QByteArray::number(d.day) + "</td>";
        if (!d.hasMatch) {
            html += "<td class=\"wide\"></td><td></td><td class=\"club\">spielfrei</td><td></td>";
        } else {
            // An opponent with a negative slot gets its name without a link.
            const QByteArray opponent =
                d.opponentSlot < 0 ? SiteText(d.opponent)
                                   : "<a href=\"" + ClubHref(club.league, shownDay, d.opponentSlot) + "\">" +
                                         SiteText(d.opponent) + "</a>";
            // The result cell stays empty while the outcome is None; otherwise it holds goals for
            // and against and the outcome letter, e.g. 2:1 followed by its letter.
            html += "<td class=\"wide\">" + SiteText(d.kickOff) + "</td><td>" + (d.home ? "H" : "A") +
                    "</td><td class=\"club\">" + CrestHtml(club.league, d.opponentSlot) + ' ' + opponent +
                    "</td><td>" +
                    (d.outcome == Outcome::None
                         ? QByteArray()
                         : QByteArray::number(d.goalsFor) + ":" + QByteArray::number(d.goalsAgainst) + " " +
                               OutcomeLetter(d.outcome)) +
                    "</td>";
        }
        // A place is written with its dot, e.g. 3.; zero or less leaves the cell empty, as on days
        // without a match.
        html += "<td>" + (d.position > 0 ? QByteArray::number(d.position) + "." : QByteArray()) + "</td></tr>\n";
    }
    return html + "</tbody></table>\n";
}

SitePage ClubSitePage(const LeagueRequest &request)
{
    const SiteQuery &q = request.query;
    const ClubPage club = ComputeClubPage(request.season.Grid, request.season.MainTable, q.league, q.slot, q.day);
    SitePage page;
    page.title = SiteText(club.team) + " (" + SiteText(LeagueName(q.league, false)) + ") nach dem " +
                 QByteArray::number(q.day) + ". Spieltag";
    page.content = LeagueBarHtml(q, request.days) + "<p>" + CrestHtml(q.league, q.slot) + " <strong>" +
                   SiteText(club.team) + "</strong></p>\n" + ClubDaysHtml(club, q.day);
    return page;
}

} // namespace ktf
