#pragma once
// The program's web site below "/ktf/", in German and UTF-8: the home page
// with the current table of each of the six leagues, made by the HTML export
// the program uses, and the pages on reporting a fault ("?s=report"), on
// donations ("?s=spenden") and on the fan club ("?s=fanclub"). The not-found
// page has the same frame.
#include "http_answer.h"

#include "core/clock.h"

#include <array>

namespace ktf {

class SeasonLibrary;

class SitePages {
public:
    explicit SitePages(SeasonLibrary &library);

    // The page "/ktf/?s=" + `selector`; the home page for any other selector.
    HttpAnswer Page(const QByteArray &selector);
    static HttpAnswer NotFound();

private:
    QByteArray homeContent();

    SeasonLibrary &m_library;
    SystemClock m_clock;
    // The tables of the last home page, kept while the leagues and the day
    // are the same.
    std::array<quint32, 6> m_stamps{};
    QDate m_day;
    QByteArray m_tables;
};

} // namespace ktf
