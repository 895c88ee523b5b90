#pragma once
// The parameters of a page of the web site ("/ktf/?l=2&d=17&v=form&k=6"), read
// before any data is looked at. Unknown names are ignored, so that a link
// shared with tracking parameters still works; a known name given twice, a
// value that is not one of its own, or a parameter that belongs to no page
// named by the others makes the request name no page at all.
#include <QByteArray>

#include <optional>

namespace ktf {

enum class SiteView { Table, Home, Away, FirstHalf, SecondHalf, Form, Cross, Forecast };

struct SiteQuery {
    QByteArray selector; // "report", "spenden" or "fanclub"; empty for other pages
    int league = -1;     // 0..5; -1 on the home page and the pages of `selector`
    int day = 0;         // 1..38 as asked; 0 for the current day. The league's
                         // listed days are checked against the data.
    SiteView view = SiteView::Table;
    int formDays = 5;    // the form table's K, 3..10
    int slot = -1;       // the club page's slot 0..19; -1 for no club page

    bool operator==(const SiteQuery &) const = default;
};

// The query part of the address (without "?", percent-encoded as sent);
// nothing when it names no page.
std::optional<SiteQuery> ParseSiteQuery(const QByteArray &query);

// The query of a page ("l=2&d=17&v=form&k=6"), parameters that hold their
// default left out, as the site writes its own links.
QByteArray SiteQueryText(const SiteQuery &query);

} // namespace ktf
