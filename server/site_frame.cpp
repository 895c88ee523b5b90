/*
 * Wraps a page's title and content in the whole HTML document, and supplies the fixed style sheet
 * that document links to. SiteDocument builds the head bar's league list on each call and places
 * the caller's markup into the frame unchanged. SiteStyleSheet returns one constant that the
 * server sends for kSiteStyleSheetPath. The classes it styles (pager, views, scroll, wide,
 * matches, cross, chances and others) only take effect when the page builders write them into
 * their markup. The two functions share no state and may be called in any order.
 */
#include "site_frame.h"

#include "site_markup.h"

#include "core/league_model.h"

namespace ktf {

// `title` and `content` are not escaped here, so the caller must pass finished markup. The title
// appears twice, in the title element and in the h1, so the same escaping applies to both. A
// `league` outside 0..kLeagueCount-1, such as -1, matches no list entry, and every league stays a
// link.
QByteArray SiteDocument(const QByteArray &title, const QByteArray &content, int league)
{
    QByteArray leagues;
    // League indexes are 0-based but the address counts from 1. For example, l = 0 links to
    // "/ktf/?l=1" and l = 5 links to "?l=6", matching how SiteLeagueBar writes league + 1.
    for (int l = 0; l < kLeagueCount; ++l) {
        const QByteArray name = SiteText(LeagueName(l, false));
        // For league = 2, the third entry is written as strong text without a link and the other
        // five become anchors. The current page therefore never links to itself.
        leagues += "<li>" + (l == league ? "<strong>" + name + "</strong>"
                                         : "<a href=\"/ktf/?l=" + QByteArray::number(l + 1) + "\">" + name +
                                               "</a>") +
                   "</li>";
    }
    // The style sheet address combines "/ktf/" with kSiteStyleSheetPath. The footer's "?s="
    // selectors must match the selector names SitePages answers, or those links lead to the
    // not-found page.
    return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" + title + "</title>\n"
           "<link rel=\"stylesheet\" href=\"/ktf/" + QByteArray(kSiteStyleSheetPath) + "\">\n"
           "</head>\n<body>\n<header>\n"
           "<a class=\"home\" href=\"/ktf/\"><img src=\"/ktf/img/ktf_logo.png\" width=\"32\" "
           "height=\"32\" alt=\"\"> KTF 11/12 &ndash; Startseite</a>\n"
           "<nav aria-label=\"Ligen\"><ul>" + leagues + "</ul></nav>\n</header>\n"
           "<main>\n<h1>" + title + "</h1>\n" + content + "</main>\n"
           "<footer><nav aria-label=\"Weitere Seiten\"><ul>"
           "<li><a href=\"/ktf/?s=report\">Fehler melden</a></li>"
           "<li><a href=\"/ktf/?s=spenden\">Spenden</a></li>"
           "<li><a href=\"/ktf/?s=fanclub\">Fanclub</a></li></ul></nav></footer>\n"
           "</body>\n</html>\n";
}

// Each rule ends in a newline so the sheet stays readable when served. Row headers are sticky at
// left:0, so the club column stays visible while a .scroll box scrolls sideways.
QByteArray SiteStyleSheet()
{
    // Below 560 pixels the columns a fan can do without (won, drawn, lost,
    // goals) give way, so place, club, games, difference and points fit a
    // phone without sideways scrolling. Wide tables of their own (the cross
    // table, the chances of every place) scroll inside their box instead.
    return QByteArrayLiteral(
        "body{margin:0;font-family:Arial,\"Liberation Sans\",Helvetica,sans-serif;font-size:16px;"
        "color:#000;background:#fff;overflow-wrap:break-word}\n"
        "header,footer{background:#000;color:#fff;padding:4px 8px}\n"
        "header a,footer a{color:#fff}\n"
        "header .home{font-weight:bold;text-decoration:none}\n"
        "header img{vertical-align:middle}\n"
        "nav ul{list-style:none;margin:4px 0;padding:0;display:flex;flex-wrap:wrap;gap:4px 14px}\n"
        "nav strong{border-bottom:2px solid #fc0}\n"
        "main{padding:0 8px 16px;max-width:980px}\n"
        "h1{font-size:1.35em;margin:12px 0}\n"
        "h2{font-size:1.05em;margin:18px 0 0;padding:2px 4px;background:#ddd;border:1px solid #000;"
        "border-bottom:0}\n"
        "a:focus-visible,button:focus-visible,select:focus-visible{outline:3px solid #fc0;"
        "outline-offset:1px}\n"
        "table{border-collapse:collapse;width:100%;border:1px solid #000;font-size:.95em}\n"
        "th{background:#000;color:#fff;padding:3px 4px;font-weight:bold;white-space:nowrap}\n"
        "td{padding:2px 4px;text-align:center}\n"
        "td.club,th.club{text-align:left}\n"
        "td.home{text-align:right}\n"
        "td.away{text-align:left}\n"
        "td.place{text-align:right;white-space:nowrap;font-weight:bold}\n"
        "td.points{font-weight:bold}\n"
        "img{vertical-align:middle}\n"
        "table.matches td{background:#ddf0dd}\n"
        "table.matches th.kickoff{background:#444;text-align:left;font-weight:normal}\n"
        "table.plain tr:nth-child(even) td{background:#eee}\n"
        "table.compact{font-size:.9em}\n"
        ".deduction{color:#c00;font-weight:bold}\n"
        ".legend{list-style:none;padding:0;margin:6px 0;display:flex;flex-wrap:wrap;gap:4px 12px}\n"
        ".swatch{display:inline-block;width:1em;height:1em;border:1px solid #000;"
        "vertical-align:middle;margin-right:4px}\n"
        ".pager{display:flex;flex-wrap:wrap;gap:6px 16px;align-items:center;margin:8px 0}\n"
        ".views{margin:8px 0}\n"
        ".scroll{overflow-x:auto;max-width:100%}\n"
        ".scroll table{width:auto}\n"
        ".scroll th,.scroll td{white-space:nowrap}\n"
        "th[scope=row]{background:#eee;color:#000;text-align:left;position:sticky;left:0}\n"
        ".cross td,.chances td{min-width:2.2em}\n"
        ".cross td.self{background:#999}\n"
        ".note{font-size:.9em}\n"
        ".statements{font-size:.85em;margin-top:2px}\n"
        ".news{overflow-wrap:anywhere}\n"
        "@media (max-width:560px){.wide{display:none}body{font-size:15px}}\n");
}

} // namespace ktf
