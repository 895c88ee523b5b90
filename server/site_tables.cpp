/*
 * Builds the HTML of the site's league tables and match-day tables from computed core data.
 * StandingsHtml walks places 1 to kTeamSlots and looks up each place's slot and row. It adds
 * optional zone colours and trend images per row, and in the full form a zone legend and a
 * deduction list after the table. MatchDayHtml lists one day's matches under kick-off headings.
 * Both link clubs through ClubHref, which writes its query with SiteQueryText, so the links match
 * what ParseSiteQuery accepts. Names from the data go through SiteText, and fixed German literals
 * go through SiteLiteral.
 */
#include "site_tables.h"

#include "site_markup.h"
#include "site_query.h"

#include "core/german_dates.h"
#include "core/league_zones.h"
#include "core/table_engine.h"

namespace ktf {
namespace {

QByteArray num(qint64 value) { return QByteArray::number(value); }

QByteArray trendHtml(int before, int now)
{
    // A smaller rank number is a rise: before 7 and now 4 gives "p" with "aufwärts". Equal ranks
    // give "n".
    const char *image = before == now ? "n" : before > now ? "p" : "m";
    const char8_t *alt = before == now ? u8"gleich" : before > now ? u8"aufwärts" : u8"abwärts";
    return QByteArray("<img src=\"/ktf/i/") + image + ".gif\" width=\"10\" height=\"10\" alt=\"" +
           SiteLiteral(alt) + "\">";
}

// The crest comes before the linked name. The link carries the day, so the club page opens on the
// same match day.
QByteArray clubCell(int league, int day, int slot, const Text &name, const QByteArray &after = {})
{
    return "<td class=\"club\">" + CrestHtml(league, slot) + " <a href=\"" + ClubHref(league, day, slot) +
           "\">" + SiteText(name) + "</a>" + after + "</td>";
}

QByteArray legendHtml(int league, const PositionColours &colours)
{
    QByteArray html = "<ul class=\"legend\">";
    for (const LeagueZone &z : LeagueZones(league)) {
        // A single place prints once; a range is joined by an en dash, so places 16 to 18 read
        // "16–18".
        const QByteArray places = z.first == z.last ? num(z.first) : num(z.first) + SiteLiteral(u8"–") + num(z.last);
        html += "<li><span class=\"swatch\" style=\"background:#" +
                PositionColourHex(colours, league, z.first) + "\">&nbsp;</span>" + SiteText(z.name) +
                " (Platz " + places + ")</li>";
    }
    return html + "</ul>\n";
}

QByteArray deductionsHtml(const LeagueTable &table, int league)
{
    QByteArray items;
    // Walks places rather than slots, so the deductions are listed in table order.
    for (int place = 1; place <= kTeamSlots; ++place) {
        const int s = table.slotAtRank(league, place);
        const TableRow *row = table.row(league, s);
        // Free slots and clubs without a positive deduction are left out.
        if (!row || row->Team.isEmpty() || row->Deduction < 1)
            continue;
        items += "<li>" + SiteText(row->Team) + ": " + num(row->Deduction) + " Punkte Abzug";
        // The reason is linked only when IsWebAddress accepts it; otherwise only the name and
        // points are listed.
        if (IsWebAddress(row->DeductionLink))
            items += " (" + SiteLink(row->DeductionLink, SiteLiteral(u8"Begründung")) + ")";
        items += "</li>";
    }
    // Without any deduction nothing is emitted, not an empty list.
    return items.isEmpty() ? QByteArray()
                           : "<ul class=\"note\" aria-label=\"Punktabz&uuml;ge\">" + items + "</ul>\n";
}

} // namespace

// Worked example: league 1, day 17, slot 3 gives "l=2&d=17&c=3". Day 0 leaves d out.
QByteArray ClubHref(int league, int day, int slot)
{
    SiteQuery q;
    q.league = league;
    q.day = day;
    q.slot = slot;
    return SiteHref(SiteQueryText(q));
}

QByteArray CrestHtml(int league, int slot, bool named)
{
    // Both lists are indexed by slot: the comma-separated logo ids and the default team names.
    const QList<Text> ids = DefaultLogoIds(league).split(',');
    const Text name = DefaultTeamList(league).value(slot);
    // A slot outside the team range, an unnamed slot or a slot past the id list gives "". Callers
    // can therefore append the result unconditionally, including MatchDayHtml for a team whose
    // slot is negative.
    if (!IsTeamSlot(slot) || name.isEmpty() || slot >= ids.size())
        return {};
    const QByteArray alt = named ? SiteText(name) : QByteArray();
    return "<img src=\"/ktf/i/t/a/" + ids[slot] + ".gif\" width=\"20\" height=\"20\" alt=\"" + alt +
           (named ? "\" title=\"" + alt : QByteArray()) + "\">";
}

QByteArray PositionColourHex(const PositionColours &colours, int league, int place)
{
    // Pads to six hex digits, so a green of 0x00ff00 prints "00ff00" rather than "ff00".
    return QByteArray::number(ColourLiteralToRgb(colours.colour(place, league)), 16).rightJustified(6, '0');
}

QByteArray StandingsHtml(const LeagueTable &table, int league, const StandingsOptions &options)
{
    const bool full = !options.compact;
    // Without colours the table also gets the "plain" class; the compact form adds "compact" and
    // drops the wide columns below.
    QByteArray html = QByteArray("<table class=\"") + (options.colours ? "standings" : "standings plain") +
                      (full ? "" : " compact") + "\">\n<thead><tr><th scope=\"col\">Platz</th>"
                      "<th scope=\"col\" class=\"club\">Verein</th>"
                      "<th scope=\"col\"><abbr title=\"Spiele\">Sp.</abbr></th>";
    if (full)
        html += "<th scope=\"col\" class=\"wide\"><abbr title=\"Siege\">S</abbr></th>"
                "<th scope=\"col\" class=\"wide\"><abbr title=\"Unentschieden\">U</abbr></th>"
                "<th scope=\"col\" class=\"wide\"><abbr title=\"Niederlagen\">N</abbr></th>"
                "<th scope=\"col\" class=\"wide\">Tore</th>";
    html += "<th scope=\"col\"><abbr title=\"Tordifferenz\">Diff.</abbr></th>"
            "<th scope=\"col\"><abbr title=\"Punkte\">Pkt.</abbr></th></tr></thead>\n<tbody>\n";
    // place is the printed position. The slot found for it keys both this table's row and the
    // earlier table's row.
    for (int place = 1; place <= kTeamSlots; ++place) {
        const int s = table.slotAtRank(league, place);
        const TableRow *row = table.row(league, s);
        if (!row || row->Team.isEmpty())
            continue;
        html += "<tr";
        QByteArray placeAttributes;
        if (options.colours) {
            html += " style=\"background:#" + PositionColourHex(*options.colours, league, place) + "\"";
            const Text zone = ZoneNameOfPlace(league, place);
            if (!zone.isEmpty())
                placeAttributes = " title=\"" + SiteText(zone) + "\"";
        }
        html += "><td class=\"place\"" + placeAttributes + ">" + num(place);
        if (options.before)
            html += ' ' + trendHtml(options.before->row(league, s)->Rank, row->Rank);
        html += "</td>" + clubCell(league, options.day, s, row->Team);
        html += "<td>" + num(row->Games) + "</td>";
        if (full) {
            for (qint16 v : {row->Won, row->Drawn, row->Lost})
                html += "<td class=\"wide\">" + num(v) + "</td>";
            html += "<td class=\"wide\">" + num(row->GoalsFor) + ":" + num(row->GoalsAgainst) + "</td>";
        }
        html += "<td>" + num(row->GoalDiff) + "</td><td class=\"points\">" + num(row->Points);
        if (row->Deduction > 0)
            html += " <span class=\"deduction\" title=\"" + num(row->Deduction) +
                    " Punkte Abzug\">*</span>";
        html += "</td></tr>\n";
    }
    html += "</tbody></table>\n";
    // The legend needs colours and the full form; the compact table has neither a legend nor a
    // deduction list.
    if (options.colours && full)
        html += legendHtml(league, *options.colours);
    if (full)
        html += deductionsHtml(table, league);
    return html;
}

QByteArray MatchDayHtml(const MatchGrid &grid, int league, int day)
{
    QByteArray html = "<table class=\"matches\">\n<thead><tr><th scope=\"col\" class=\"home\">Heim</th>"
                      "<th scope=\"col\">Ergebnis</th><th scope=\"col\" class=\"away\">Gast</th>"
                      "</tr></thead>\n<tbody>\n";
    Text kickOff;
    bool first = true;
    // day is 1-based while the grid is indexed from 0, hence day - 1.
    for (int m = 0; m < MatchesPerDay(league); ++m) {
        const MatchRecord &match = grid.get(m, league, day - 1);
        if (match.HomeTeam.isEmpty() && match.AwayTeam.isEmpty())
            continue;
        // A heading is written for the first listed match and whenever the kick-off text changes.
        // Matches with the same kick-off share a heading only when they are adjacent in the grid.
        if (first || match.KickOff != kickOff) {
            first = false;
            kickOff = match.KickOff;
            const QByteArray weekday = GermanWeekdayAbbreviation(KickOffDate(kickOff));
            // The weekday prefix is dropped when GermanWeekdayAbbreviation returns nothing for the
            // kick-off.
            html += "<tr><th colspan=\"3\" scope=\"colgroup\" class=\"kickoff\">" +
                    (weekday.isEmpty() ? QByteArray() : weekday + ", ") + SiteText(kickOff) + "</th></tr>\n";
        }
        const int home = TeamSlotOf(league, match.HomeTeam);
        const int away = TeamSlotOf(league, match.AwayTeam);
        const auto side = [&](int slot, const Text &name) {
            // A team without a slot in the league is shown as plain text, with no link.
            return slot < 0 ? SiteText(name)
                            : "<a href=\"" + ClubHref(league, day, slot) + "\">" + SiteText(name) + "</a>";
        };
        html += "<tr><td class=\"home\">" + side(home, match.HomeTeam) + ' ' + CrestHtml(league, home) +
                "</td><td>" +
                (match.Played ? num(match.HomeGoals) + ":" + num(match.AwayGoals) : QByteArray("-:-")) +
                "</td><td class=\"away\">" + CrestHtml(league, away) + ' ' + side(away, match.AwayTeam) +
                "</td></tr>\n";
    }
    return html + "</tbody></table>\n";
}

} // namespace ktf
