/*
 * Answers the requests below "/ktf/". Page and PageLater first refresh the season, then resolve
 * the query against the listed days and clubs. For a forecast view they look up the cache, keyed
 * by league, day and the season's stamp. The answer method then picks the static page, the home
 * page, the no-data page or a league page builder, and wraps its result in SiteDocument. The pages
 * answered here differ only in how a forecast that is not yet cached is produced: Page computes it
 * in place, while PageLater computes it on the worker and asks again.
 */
#include "site_pages.h"

#include "page_club.h"
#include "page_cross.h"
#include "page_forecast.h"
#include "page_home.h"
#include "page_league.h"
#include "page_view.h"
#include "season_library.h"
#include "site_frame.h"
#include "site_markup.h"

#include "core/table_engine.h"

#include <QPointer>

#include <algorithm>

namespace ktf {
namespace {

HttpAnswer textPage(int status, const char8_t *title, const char8_t *text)
{
    return {status, kHtmlText, SiteDocument(SiteLiteral(title), "<p>" + SiteLiteral(text) + "</p>\n")};
}

// A selector that matches none of the three entries gets the 404 page.
HttpAnswer staticPage(const QByteArray &selector)
{
    static const struct {
        const char *selector;
        const char8_t *title;
        const char8_t *text;
    } pages[] = {
        {"report", u8"KTF 11/12 – Fehler melden",
         u8"Fehler in den Daten oder im Programm melden Sie bitte per Mail an das KTF-Team "
         u8"(<a href=\"mailto:support@ktf-projekt.example\">support@ktf-projekt.example</a>). "
         u8"Nennen Sie dabei die Liga, den Spieltag und was Sie erwartet hätten."},
        {"spenden", u8"KTF 11/12 – Spenden",
         u8"KTF ist kostenlos. Wenn Ihnen das Programm gefällt, unterstützen Sie mit einer Spende "
         u8"seine Weiterentwicklung und den Betrieb des Datenservers. Wie das geht, erfahren Sie "
         u8"per Mail vom KTF-Team (<a href=\"mailto:spenden@ktf-projekt.example\">"
         u8"spenden@ktf-projekt.example</a>). Vielen Dank!"},
        {"fanclub", u8"KTF 11/12 – Fanclub des Diduvuvuvud EZ",
         u8"Die offizielle Webseite des Fanclubs des Diduvuvuvud EZ: Treffpunkte vor den "
         u8"Heimspielen, gemeinsame Fahrten zu den Auswärtsspielen und alles rund um den Verein."},
    };
    for (const auto &page : pages) {
        if (selector == page.selector)
            return textPage(200, page.title, page.text);
    }
    return SitePages::NotFound();
}

} // namespace

SitePages::SitePages(SeasonLibrary &library) : m_library(library), m_season(library) {}

HttpAnswer SitePages::NotFound()
{
    return textPage(404, u8"Seite nicht gefunden",
                    u8"Die angeforderte Seite gibt es auf diesem Server nicht.");
}

HttpAnswer SitePages::StyleSheet() { return {200, kCssText, SiteStyleSheet()}; }

// The home page and the static pages (league < 0) pass through unchanged. With no data a league
// lists 0 days, so any given day is not found. Day 0 means "current" and resolves to 0 for a
// league without data. A slot past TeamCount, or one whose default team name is empty, is not
// found.
std::optional<SiteQuery> SitePages::resolve(const QByteArray &query)
{
    std::optional<SiteQuery> q = ParseSiteQuery(query);
    if (!q || q->league < 0)
        return q;
    const int days = m_season.listedDays(q->league);
    // A day given must be listed: a league without data lists none.
    if (q->day > days)
        return std::nullopt;
    if (q->day == 0)
        q->day = currentDay(q->league);
    if (q->slot >= TeamCount(q->league) || (q->slot >= 0 && DefaultTeamList(q->league).value(q->slot).isEmpty()))
        return std::nullopt;
    return q;
}

int SitePages::currentDay(int league) const
{
    // The window's current day, within the days the league lists.
    const int days = m_season.listedDays(league);
    // The clamp keeps the day within the listed days. For example, with 17 listed days a current
    // day of 20 becomes 17, and 0 becomes 1.
    return days == 0 ? 0
                     : std::clamp<int>(CurrentMatchDay(m_season.state().Grid, league, false, m_clock), 1, days);
}

ForecastState SitePages::forecastState(const SiteQuery &query) const
{
    qint16 day = qint16(query.day);
    return MakeForecastState(m_season.state().Grid, m_season.state().MainTable, query.league, day, m_clock);
}

// A forecast needs a day, so a league without data (day 0) gets no forecast. That case falls to
// the no-data page in the answer method.
HttpAnswer SitePages::Page(const QByteArray &query)
{
    m_season.Refresh();
    const std::optional<SiteQuery> q = resolve(query);
    if (!q)
        return NotFound();
    std::shared_ptr<const SiteForecast> forecast;
    if (q->view == SiteView::Forecast && q->day > 0) {
        const quint32 stamp = m_season.stamp(q->league);
        forecast = m_forecasts.Find(q->league, q->day, stamp);
        if (!forecast)
            forecast = m_forecasts.Compute(forecastState(*q), stamp);
    }
    return answer(*q, forecast.get());
}

// On a cache miss, the callback runs PageLater again with the raw query, which refreshes and
// resolves again. If the stamp changed meanwhile, the new state is computed instead of using a
// stale result. The callback captures `this`, so this object must still exist when it runs.
void SitePages::PageLater(const QByteArray &query, QObject *context,
                          std::function<void(const HttpAnswer &)> done)
{
    m_season.Refresh();
    const std::optional<SiteQuery> q = resolve(query);
    if (!q) {
        done(NotFound());
        return;
    }
    std::shared_ptr<const SiteForecast> forecast;
    if (q->view == SiteView::Forecast && q->day > 0) {
        const quint32 stamp = m_season.stamp(q->league);
        forecast = m_forecasts.Find(q->league, q->day, stamp);
        if (!forecast) {
            // Asked again once it is there: the data may have changed meanwhile.
            m_forecasts.ComputeLater(forecastState(*q), stamp, context,
                                     [this, query, context, done = std::move(done)] {
                                         PageLater(query, context, done);
                                     });
            return;
        }
    }
    done(answer(*q, forecast.get()));
}

// The checks run in a fixed order: selector, then home, then no data, then club slot before view.
// A query naming a slot therefore shows the club page whatever its view. *forecast is dereferenced
// only for the Forecast view, and there both callers have set it when the day is above 0.
HttpAnswer SitePages::answer(const SiteQuery &q, const SiteForecast *forecast)
{
    if (!q.selector.isEmpty())
        return staticPage(q.selector);
    if (q.league < 0) {
        std::array<int, kLeagueCount> days{};
        for (int l = 0; l < kLeagueCount; ++l)
            days[l] = currentDay(l);
        const SitePage home = HomePage(m_season.state(), days, m_library.news(), m_clock);
        return {200, kHtmlText, SiteDocument(home.title, home.content)};
    }
    if (q.day == 0) {
        return {200, kHtmlText,
                SiteDocument(SiteText(LeagueName(q.league, false)),
                             "<p>" + SiteText(NoDataText(q.league)) + "</p>\n", q.league)};
    }
    const LeagueRequest request{m_season.state(), q, m_season.listedDays(q.league), m_clock};
    SitePage page;
    if (q.slot >= 0)
        page = ClubSitePage(request);
    else if (q.view == SiteView::Table)
        page = LeaguePage(request);
    else if (q.view == SiteView::Cross)
        page = CrossPage(request);
    else if (q.view == SiteView::Forecast)
        page = ForecastPage(request, *forecast);
    else
        page = ViewPage(request);
    return {200, kHtmlText, SiteDocument(page.title, page.content, q.league)};
}

} // namespace ktf
