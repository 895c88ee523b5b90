/*
 * Builds HTML fragments from season data as Windows-1252 byte strings. ExportTableHtml computes
 * the table after the chosen day and, from the second day on, the table before it, to draw each
 * club's rank trend; ExportMatchDayHtml walks the day's matches in the grid. Both share the title
 * bar, the link bar and the image helpers, which take their addresses from the site URL escaped
 * once in the constructor. FileContent joins the fragments that were asked for.
 */
#include "html_export.h"

#include "core/table_engine.h"

#include <algorithm>

namespace ktf {
namespace {

QByteArray num(qint64 value) { return QByteArray::number(value); }

// Opening tag of a centred cell; each use closes it with "</td>".
const char kCentred[] = "<td style=\"text-align:center\">";

} // namespace

HtmlExport::HtmlExport(const SeasonState &season, const Clock &clock, QByteArray siteUrl)
    : m_season(season), m_clock(clock), m_siteUrl(EscapeHtml(siteUrl))
{
}

QByteArray HtmlExport::EscapeHtml(const QByteArray &text)
{
    // Names and kick-off texts come from imported or hand-made season data,
    // the site from the user's server address: none of them may open a tag
    // or leave an attribute. Other bytes stay as they are (Windows-1252).
    const auto special = [](char c) { return c == '&' || c == '<' || c == '>' || c == '"'; };
    // When there is nothing to replace, the input is returned unchanged.
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QByteArray out;
    // A guess at the room the entities need; the array grows if more is needed.
    out.reserve(text.size() + 16);
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

QByteArray HtmlExport::HighlightFavourite(const QByteArray &text, bool flag)
{
    // With `flag` false the text is returned as it is.
    return flag ? "<b><span style=\"color:blue;\">" + text + "</span></b>" : text;
}

QByteArray HtmlExport::PositionColourHtml(int league, int row) const
{
    // The colour text is "&HBBGGRR"; HTML wants RRGGBB.
    const QByteArray c = m_season.Colours.colour(row + 1, league);
    // The colour table is 1-based by rank, hence row + 1. Example: "&H0000FF" gives mid(6,2) "FF",
    // mid(4,2) "00", mid(2,2) "00", so "FF0000". Escaping keeps a malformed colour text from
    // adding markup.
    return EscapeHtml(c.mid(6, 2) + c.mid(4, 2) + c.mid(2, 2));
}

QByteArray HtmlExport::TrendImageHtml(int previousRank, int currentRank) const
{
    // A smaller rank number means a climb: 5 then 3 gives "p.gif", 3 then 5 gives "m.gif", equal
    // ranks (also 0 and 0) give "n.gif".
    const char *image = previousRank == currentRank ? "n.gif"
                        : previousRank > currentRank ? "p.gif"
                                                     : "m.gif";
    return "<img src=\"" + imageUrl() + image + "\" style=\"vertical-align:middle;\" />";
}

QByteArray HtmlExport::ClubLogoHtml(int league, int slot) const
{
    const TableRow *row = m_season.MainTable.row(league, slot);
    // A slot without a row gets logo 0.
    return "<img src=\"" + imageUrl() + "t/a/" + num(row ? row->LogoId : 0) +
           ".gif\" style=\"vertical-align:middle;\" />";
}

QByteArray HtmlExport::ClubLogoByName(int league, const QByteArray &name) const
{
    // The logo of the first slot whose team matches `name`; with no match the result is empty and
    // no image is shown.
    for (int s = 0; s < kTeamSlots; ++s) {
        const TableRow *row = m_season.MainTable.row(league, s);
        if (row && StrEqual(row->Team, name, 0))
            return ClubLogoHtml(league, s);
    }
    return QByteArray();
}

QByteArray HtmlExport::titleBar(int league, int dayIndex) const
{
    // The day index becomes the match-day number: index 0 gives "1. Spieltag". Only the league
    // name needs escaping; the right part is built from a number.
    return TitleBar(EscapeHtml(LeagueName(league, false)), num(dayIndex + 1) + ". Spieltag");
}

QByteArray HtmlExport::TitleBar(const QByteArray &left, const QByteArray &right)
{
    // `left` and `right` are inserted as given, so callers escape any text in them.
    return "<table style=\"padding: 0px 3px 0px 3px; width:540px; border:1px solid #000000; "
           "border-bottom:0px; font-family:Arial; font-size:12pt; font-weight:bold; "
           "color:#000000; background-color:#DDDDDD;\"><tr><td>" +
           left + "</td><td style=\"text-align:right;\">" + right + "</td></tr></table>";
}

QByteArray HtmlExport::linkBar() const
{
    // The site URL is both the link target and the base of the logo image.
    return "<table style=\"text-align:right; padding: 0px 3px 0px 3px; width:540px; border:0px; "
           "font-family:Arial; font-size:8pt; color:FFFFFF; background-color:#000000;\"><tr><td "
           "style=\"text-align:center;\"><a href=\"" +
           m_siteUrl +
           "\" target=\"_blank\" style=\"font-decoration:underlined; color:#FFFFFF;\" title=\"KTF "
           "- Die Kicktafel\"><img src=\"" +
           m_siteUrl + "img/ktf_logo.png\" /></a></td></tr></table><br /><br />";
}

QByteArray HtmlExport::ExportTableHtml(int league, int dayIndex, int favourite) const
{
    // A league or day out of range gives an empty fragment.
    if (!IsLeague(league) || dayIndex < 0 || dayIndex >= kMatchDays)
        return QByteArray();
    qint16 day = static_cast<qint16>(dayIndex + 1);
    const LeagueTable now =
        ComputeTableWithDeductions(m_season.Grid, m_season.MainTable, day, league, m_clock);
    // Stays default-constructed on the first day and is not read then.
    LeagueTable before;
    if (dayIndex > 0) {
        qint16 previous = static_cast<qint16>(dayIndex);
        before = ComputeTableWithDeductions(m_season.Grid, m_season.MainTable, previous, league,
                                            m_clock);
    }

    QByteArray html = "<!-- Tabelle START -->\r\n" + titleBar(league, dayIndex);
    html += "<table cellspacing=\"1px\" style=\"width:540px; border:1px solid #000000; "
            "font-family:Arial; font-size:10pt\"><tr style=\"background-color:#000000; "
            "color:#FFFFFF;\"><td><b>&nbsp;Platz&nbsp;</b></td><td><b>&nbsp;Mannschaft&nbsp;</b>"
            "</td><td><b>&nbsp;Spiele&nbsp;</b></td><td style=\"width:30px; "
            "text-align:center;\"><b>S</b></td><td style=\"width:30px; "
            "text-align:center;\"><b>U</b></td><td style=\"width:30px; "
            "text-align:center;\"><b>N</b></td><td style=\"width:50px; "
            "text-align:center;\"><b>&nbsp;Tore&nbsp;</b></td><td style=\"width:45px; "
            "text-align:center;\"><b>&nbsp;Diff.&nbsp;</b></td><td><b>&nbsp;Punkte&nbsp;</b></td>"
            "</tr>";
    // The outer loop runs over ranks 1 to kTeamSlots and the inner one finds the slots holding
    // that rank, so rows come out in rank order. Slots with no team are skipped, and a rank that
    // no slot holds prints no row.
    for (int r = 0; r < kTeamSlots; ++r) {
        for (int s = 0; s < kTeamSlots; ++s) {
            const TableRow &row = *now.row(league, s);
            if (row.Team.isEmpty() || row.Rank != r + 1)
                continue;
            // `favourite` is a slot index; -1 matches no slot.
            const bool h = s == favourite;
            // On the first match day there is no earlier table, so every club gets the unchanged
            // trend image.
            const QByteArray trend = dayIndex > 0
                                         ? TrendImageHtml(before.row(league, s)->Rank, row.Rank)
                                         : TrendImageHtml(0, 0);
            // The row colour follows the rank position r, not the slot.
            html += "<tr style=\"background-color:#" + PositionColourHtml(league, r) + ";\">";
            html += "<td style=\"text-align:right\"><b>" + HighlightFavourite(num(r + 1), h) +
                    "</b>&nbsp;" + trend + "&nbsp;&nbsp;</td>";
            // The logo is looked up in the season's main table under the same slot index as the
            // computed row.
            html += "<td>" + ClubLogoHtml(league, s) + " " + HighlightFavourite(EscapeHtml(row.Team), h) +
                    "</td>";
            // In the order of the "Spiele", "S", "U" and "N" columns of the head.
            for (qint16 v : {row.Games, row.Won, row.Drawn, row.Lost})
                html += kCentred + HighlightFavourite(num(v), h) + "</td>";
            html += kCentred + HighlightFavourite(num(row.GoalsFor) + ":" + num(row.GoalsAgainst), h) +
                    "</td>";
            html += kCentred + HighlightFavourite(num(row.GoalDiff), h) + "</td>";
            // QByteArray is wrapped around "<b>" because adding it to the char array kCentred
            // alone would not build a byte array.
            html += kCentred + QByteArray("<b>") + HighlightFavourite(num(row.Points), h) +
                    "</b></td>";
            html += "</tr>";
        }
    }
    html += "</table>" + linkBar() + "\r\n<!-- Tabelle ENDE -->\r\n\r\n";
    return html;
}

QByteArray HtmlExport::ExportMatchDayHtml(int league, int dayIndex, int favourite) const
{
    if (!IsLeague(league) || dayIndex < 0 || dayIndex >= kMatchDays)
        return QByteArray();
    QByteArray html = "<!-- Spieltag START -->\r\n" + titleBar(league, dayIndex);
    html += "<table cellspacing=\"1px\" style=\"width:540px; border:1px solid #000000; "
            "font-family:Arial; font-size:10pt\"><tr style=\"background-color:#000000; "
            "color:#FFFFFF;\"><td style=\"width:110px;\"><b>&nbsp;Datum&nbsp;</b></td><td "
            "style=\"text-align:right; width:200px;\"><b>&nbsp;Heimmannschaft&nbsp;</b></td><td "
            "style=\"width:50px;\"></td><td style=\"text-align:left; "
            "width:200px;\"><b>&nbsp;Gastmannschaft&nbsp;</b></td></tr>";
    // Matches name their clubs by text, so the favourite is found by comparing team names with its
    // row.
    const TableRow *fav = favourite >= 0 ? m_season.MainTable.row(league, favourite) : nullptr;
    for (int m = 0; m < MatchesPerDay(league); ++m) {
        const MatchRecord &match = m_season.Grid.get(m, league, dayIndex);
        const bool hf = fav && StrEqual(match.HomeTeam, fav->Team, 0);
        const bool af = fav && StrEqual(match.AwayTeam, fav->Team, 0);
        html += "<tr style=\"background-color:#DDF0DD;\">";
        html += "<td style=\"width:100px;\">&nbsp;" + EscapeHtml(match.KickOff) + "&nbsp;</td>";
        html += "<td style=\"width:200px; text-align:right;\">" +
                HighlightFavourite(EscapeHtml(match.HomeTeam), hf) + " " +
                ClubLogoByName(league, match.HomeTeam) + "&nbsp;</td>";
        // An unplayed match shows only the colon, with no goals.
        if (match.Played)
            html += kCentred + num(match.HomeGoals) + " : " + num(match.AwayGoals) + "</td>";
        else
            html += "<td style=\"text-align:center\">&nbsp;:&nbsp;</td>";
        html += "<td style=\"width:200px; text-align:left;\">&nbsp;" +
                ClubLogoByName(league, match.AwayTeam) + " " +
                HighlightFavourite(EscapeHtml(match.AwayTeam), af) + "</td>";
        html += "</tr>";
    }
    html += "</table>" + linkBar() + "\r\n<!-- Spieltag ENDE -->\r\n\r\n";
    return html;
}

// With neither flag set, the content is just CR LF; an invalid league or day adds nothing to it.
QByteArray HtmlExport::FileContent(int league, int dayIndex, int favourite, bool table,
                                   bool matchDay) const
{
    QByteArray text;
    if (table)
        text += ExportTableHtml(league, dayIndex, favourite);
    if (matchDay)
        text += ExportMatchDayHtml(league, dayIndex, favourite);
    return text + "\r\n";
}

} // namespace ktf
