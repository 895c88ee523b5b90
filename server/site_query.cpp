/*
 * Parses the query string of a site address into a SiteQuery and writes a SiteQuery back as query
 * text. ParseSiteQuery fetches each of the six known names, fully decoded. It rejects a name given
 * more than once and checks each value against its own range or word list. It then rejects
 * combinations that name no page. SiteQueryText goes the other way and leaves out parameters that
 * hold their defaults. Both directions share kViewNames, whose index is the SiteView value, so
 * they agree on how views are spelled.
 */
#include "site_query.h"

#include "core/table_views.h"

#include <QUrlQuery>

#include <array>

namespace ktf {
namespace {

// Indexed by SiteView in enum order, so index 5 is "form" for SiteView::Form. Table at index 0 has
// an empty name because the table view is written with no v parameter.
constexpr std::array<const char *, 8> kViewNames = {"", "home", "away", "first", "second", "form",
                                                    "cross", "forecast"};

// A whole number of one or two digits within [lo, hi].
bool readNumber(const QByteArray &text, int lo, int hi, int &value)
{
    // Two characters at most, so "007" and "100" fail before toInt is reached, and the parsed
    // number stays small.
    if (text.isEmpty() || text.size() > 2)
        return false;
    for (char c : text) {
        // Only ASCII digits pass, so a sign as in "-1" or "+3" never reaches toInt.
        if (c < '0' || c > '9')
            return false;
    }
    value = text.toInt();
    // value is written even when it is out of range; the caller then drops the whole query anyway.
    return value >= lo && value <= hi;
}

} // namespace

std::optional<SiteQuery> ParseSiteQuery(const QByteArray &query)
{
    // The raw bytes are read as Latin-1. The values are decoded when fetched below, so "%66orm"
    // compares equal to "form".
    const QUrlQuery items(QString::fromLatin1(query));
    SiteQuery q;
    // has[i] records whether names[i] appeared, for the combination checks after the loop.
    bool has[6] = {};
    const char *names[6] = {"s", "l", "d", "v", "k", "c"};
    for (int i = 0; i < 6; ++i) {
        const QStringList values =
            items.allQueryItemValues(QString::fromLatin1(names[i]), QUrl::FullyDecoded);
        if (values.isEmpty())
            continue;
        // A repeated name names no page, even with equal values as in "l=2&l=2".
        if (values.size() > 1)
            return std::nullopt;
        has[i] = true;
        const QByteArray value = values.first().toUtf8();
        bool ok = false;
        switch (i) {
        case 0:
            ok = value == "report" || value == "spenden" || value == "fanclub";
            q.selector = value;
            break;
        case 1:
            ok = readNumber(value, 1, kLeagueCount, q.league);
            // The address counts leagues from 1 and SiteQuery from 0, so "l=2" gives league 1.
            --q.league;
            break;
        case 2:
            ok = readNumber(value, 1, 38, q.day);
            break;
        case 3:
            // Starts at 1 so the empty name of Table never matches. "v=" with no value is
            // therefore rejected.
            for (std::size_t v = 1; v < kViewNames.size(); ++v) {
                if (value == kViewNames[v]) {
                    q.view = SiteView(v);
                    ok = true;
                }
            }
            break;
        case 4:
            ok = readNumber(value, kFormDaysMin, kFormDaysMax, q.formDays);
            break;
        case 5:
            // Unlike the league, the slot is 0-based in the address as well: "c=0" is the first
            // club.
            ok = readNumber(value, 0, 19, q.slot);
            break;
        }
        if (!ok)
            return std::nullopt;
    }
    const bool hasSelector = has[0], hasLeague = has[1], hasDay = has[2], hasView = has[3],
               hasForm = has[4], hasClub = has[5];
    // A static page takes nothing else; everything else belongs to a league;
    // K to the form table; a club page is no view.
    if (hasSelector && (hasLeague || hasDay || hasView || hasForm || hasClub))
        return std::nullopt;
    if (!hasLeague && (hasDay || hasView || hasForm || hasClub))
        return std::nullopt;
    // q.view stays Table unless v was given, so k needs an explicit v=form. "l=1&k=6" fails, while
    // "l=1&v=form&k=6" passes.
    if (hasForm && q.view != SiteView::Form)
        return std::nullopt;
    if (hasClub && hasView)
        return std::nullopt;
    return q;
}

QByteArray SiteQueryText(const SiteQuery &query)
{
    if (!query.selector.isEmpty())
        return "s=" + query.selector;
    if (query.league < 0)
        return {};
    // Undoes the decrement made while parsing: league 1 is written "l=2".
    QByteArray text = "l=" + QByteArray::number(query.league + 1);
    if (query.day > 0)
        text += "&d=" + QByteArray::number(query.day);
    // A club page writes c and never v, matching the parse rule that rejects the two together.
    if (query.slot >= 0)
        text += "&c=" + QByteArray::number(query.slot);
    else if (query.view != SiteView::Table)
        text += QByteArray("&v=") + kViewNames[std::size_t(query.view)];
    // Worked example: league 1, day 17, view Form, formDays 6 gives "l=2&d=17&v=form&k=6". With
    // the default K, the text ends at "v=form".
    if (query.slot < 0 && query.view == SiteView::Form && query.formDays != kFormDaysDefault)
        text += "&k=" + QByteArray::number(query.formDays);
    return text;
}

} // namespace ktf
