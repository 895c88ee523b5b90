// The parameters of the site's pages: unknown names are ignored, a known one
// with a bad value, given twice or without the page it belongs to names no page.
#include "server/site_query.h"

#include <gtest/gtest.h>

using namespace ktf;

TEST(SiteQuery, ReadsEveryPageAndRefusesWhatNamesNone)
{
    // Builds the expected query of a league page; `l` is the stored index, one below the number in
    // the text, so "l=6&d=38" expects league(5, 38). The defaults are day 0, the table view, 5
    // form days and slot -1, and they are what a league page without d, v, k or c reads back as.
    const auto league = [](int l, int day = 0, SiteView view = SiteView::Table, int k = 5, int slot = -1) {
        SiteQuery q;
        q.league = l;
        q.day = day;
        q.view = view;
        q.formDays = k;
        q.slot = slot;
        return q;
    };
    // The report page sets only its selector; every other field keeps its default, so any league
    // field given with s=report makes the query name no page.
    SiteQuery report;
    report.selector = "report";
    // An expected nullopt means the query names no page. Case by case, the accepted ranges are l 1
    // to 6, d 1 to 38, k 3 to 10 and c 0 to 19.
    const struct {
        const char *query;
        std::optional<SiteQuery> expected;
    } cases[] = {
        {"", SiteQuery()},
        {"utm_source=x&fbclid=1", SiteQuery()},
        {"s=report", report},
        {"s=report&utm_source=x", report},
        {"l=1", league(0)},
        {"l=6&d=38", league(5, 38)},
        {"l=%32&d=%31%37", league(1, 17)},
        {"l=2&d=17&v=form&k=6", league(1, 17, SiteView::Form, 6)},
        {"l=2&v=form&k=10", league(1, 0, SiteView::Form, 10)},
        {"l=2&v=home", league(1, 0, SiteView::Home)},
        {"l=2&v=away", league(1, 0, SiteView::Away)},
        {"l=2&v=first", league(1, 0, SiteView::FirstHalf)},
        {"l=2&v=second", league(1, 0, SiteView::SecondHalf)},
        {"l=2&v=cross", league(1, 0, SiteView::Cross)},
        {"l=2&v=forecast&gclid=z", league(1, 0, SiteView::Forecast)},
        {"l=3&c=0", league(2, 0, SiteView::Table, 5, 0)},
        {"l=3&d=4&c=19", league(2, 4, SiteView::Table, 5, 19)},
        // Bad values.
        {"s=xyz", std::nullopt},
        {"s=", std::nullopt},
        {"s=REPORT", std::nullopt},
        {"l=0", std::nullopt},
        {"l=7", std::nullopt},
        {"l=", std::nullopt},
        {"l", std::nullopt},
        {"l=1x", std::nullopt},
        {"l=-1", std::nullopt},
        {"l=+1", std::nullopt},
        {"l=001", std::nullopt},
        {"l=1&d=0", std::nullopt},
        {"l=1&d=39", std::nullopt},
        {"l=1&d=99", std::nullopt},
        {"l=1&v=xyz", std::nullopt},
        {"l=1&v=", std::nullopt},
        {"l=1&v=form&k=2", std::nullopt},
        {"l=1&v=form&k=11", std::nullopt},
        {"l=1&c=20", std::nullopt},
        {"l=1&c=x", std::nullopt},
        // Given twice, even with the same value.
        {"l=1&l=1", std::nullopt},
        {"l=1&d=3&d=4", std::nullopt},
        {"s=report&s=report", std::nullopt},
        // Parameters without the page they belong to.
        {"d=3", std::nullopt},
        {"v=cross", std::nullopt},
        {"c=1", std::nullopt},
        {"l=1&k=5", std::nullopt},
        {"l=1&v=home&k=5", std::nullopt},
        {"l=1&c=1&v=cross", std::nullopt},
        {"s=report&l=1", std::nullopt},
    };
    // The query text goes into the failure message, so a failing case names itself.
    for (const auto &c : cases)
        EXPECT_EQ(ParseSiteQuery(c.query), c.expected) << c.query;
}

TEST(SiteQuery, TheSitesOwnLinksReadBackAsTheyWereMade)
{
    // The league index 3 is written as "l=4", and default fields are left out of the text.
    SiteQuery q;
    q.league = 3;
    EXPECT_EQ(SiteQueryText(q), QByteArray("l=4"));
    // Every view is written and read back. Only the form view may carry k, because
    // "l=1&v=home&k=5" is refused.
    for (const SiteView view : {SiteView::Table, SiteView::Home, SiteView::Away, SiteView::FirstHalf,
                                SiteView::SecondHalf, SiteView::Form, SiteView::Cross, SiteView::Forecast}) {
        for (const int k : {5, 9}) {
            q.view = view;
            q.day = 12;
            // Other views keep the default 5, which the text leaves out, so their round trip stays
            // valid.
            q.formDays = view == SiteView::Form ? k : 5;
            EXPECT_EQ(ParseSiteQuery(SiteQueryText(q)), q) << SiteQueryText(q).constData();
        }
    }
    // The table view writes no v, so a slot reads back as "l=4&d=12&c=7".
    q.view = SiteView::Table;
    q.slot = 7;
    EXPECT_EQ(SiteQueryText(q), QByteArray("l=4&d=12&c=7"));
    EXPECT_EQ(ParseSiteQuery(SiteQueryText(q)), q);
}
