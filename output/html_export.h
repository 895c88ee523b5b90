#pragma once
// The HTML export: the table of a league after a match day and that day's
// fixtures and results, each as a self-contained fragment to paste into a web
// page (inline styles, 540 pixels wide, a link bar with the program's logo).
// The favourite club is shown in bold blue. Images are referenced on the
// site given as `siteUrl`. Texts are Windows-1252 bytes; every inserted text
// and address is escaped, so that no name can add markup.
#include "core/league_model.h"

namespace ktf {

class Clock;

class HtmlExport {
public:
    // `siteUrl` is "http://" + host + "/ktf/".
    HtmlExport(const SeasonState &season, const Clock &clock, QByteArray siteUrl);

    // `dayIndex` is the match day - 1; `favourite` a club slot or -1.
    QByteArray ExportTableHtml(int league, int dayIndex, int favourite) const;
    QByteArray ExportMatchDayHtml(int league, int dayIndex, int favourite) const;
    // What the export window writes into its file for this choice: the table
    // fragment first, then the match-day fragment, then CR LF.
    QByteArray FileContent(int league, int dayIndex, int favourite, bool table, bool matchDay) const;

    // `text` with &, <, > and " written as entities; other bytes unchanged.
    static QByteArray EscapeHtml(const QByteArray &text);
    static QByteArray HighlightFavourite(const QByteArray &text, bool flag);
    QByteArray PositionColourHtml(int league, int row) const;
    QByteArray TrendImageHtml(int previousRank, int currentRank) const;
    QByteArray ClubLogoHtml(int league, int slot) const;
    QByteArray ClubLogoByName(int league, const QByteArray &name) const;
    // The grey bar above a fragment: `left` and `right` (HTML) in bold.
    static QByteArray TitleBar(const QByteArray &left, const QByteArray &right);
    // The black bar below a fragment, with the program's logo and link.
    QByteArray LinkBar() const { return linkBar(); }

private:
    QByteArray titleBar(int league, int dayIndex) const;
    QByteArray linkBar() const;
    QByteArray imageUrl() const { return m_siteUrl + "i/"; }

    const SeasonState &m_season;
    const Clock &m_clock;
    QByteArray m_siteUrl;
};

} // namespace ktf
