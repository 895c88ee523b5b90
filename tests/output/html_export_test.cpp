// The HTML fragments: golden files of a small season and the pieces they are
// made of.
#include "output/html_export.h"
#include "output_fixture.h"

#include "core/cp1252.h"

#include <gtest/gtest.h>

using namespace ktf;

namespace {

HtmlExport exporter(const SeasonState &season, const Clock &clock)
{
    return HtmlExport(season, clock, test::kOutputSiteUrl);
}

} // namespace

TEST(HtmlExport, FilesMatchGoldenFiles)
{
    const auto season = test::OutputSeason();
    const FixedClock clock(test::OutputMoment());
    // Each case pairs a golden file with a zero-based match-day index and a favourite slot, where
    // -1 means no favourite.
    struct Case {
        const char *golden;
        int dayIndex;
        int favourite;
    };
    // Favourite: Bayern München (slot 2), at home on day 3.
    const Case cases[] = {{"html-day1.html", 0, -1},
                          {"html-day1-fav.html", 0, 2},
                          {"html-day3.html", 2, -1},
                          {"html-day3-fav.html", 2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        // Both fragments, table and match day, go into each file.
        const QByteArray file =
            exporter(*season, clock).FileContent(test::kOutputLeague, c.dayIndex, c.favourite, true, true);
        // Setting KTF_UPDATE_GOLDEN writes the golden file instead of comparing with it.
        EXPECT_TRUE(test::MatchesGolden(QString::fromLatin1(c.golden), file));
    }
}

TEST(HtmlExport, FragmentsFollowEachOtherAndHighlightOnlyTheFavourite)
{
    const auto season = test::OutputSeason();
    const FixedClock clock(test::OutputMoment());
    const HtmlExport html = exporter(*season, clock);
    const QByteArray table = html.ExportTableHtml(0, 0, -1);
    const QByteArray day = html.ExportMatchDayHtml(0, 0, -1);
    EXPECT_TRUE(table.startsWith("<!-- Tabelle START -->\r\n"));
    EXPECT_TRUE(table.endsWith("<!-- Tabelle ENDE -->\r\n\r\n"));
    EXPECT_TRUE(day.endsWith("<!-- Spieltag ENDE -->\r\n\r\n"));
    // The whole file is the table fragment, then the match-day fragment, then one more CR LF; with
    // the table switched off only the match day and that CR LF remain.
    EXPECT_EQ(html.FileContent(0, 0, -1, true, true), table + day + "\r\n");
    EXPECT_EQ(html.FileContent(0, 0, -1, false, true), day + "\r\n");

    // Day 1: 18 rows, all with the unchanged arrow; no highlight without a favourite.
    EXPECT_EQ(table.count("<td style=\"text-align:right\"><b>"), 18);
    // n.gif is the picture TrendImageHtml gives for two equal arguments, as the Pieces test shows.
    EXPECT_EQ(table.count("n.gif"), 18);
    EXPECT_FALSE(table.contains("color:blue") || day.contains("color:blue"));

    // A favourite: its rank, name and the seven numbers in the table; its name
    // only in the match-day fragment, not the score.
    EXPECT_EQ(html.ExportTableHtml(0, 2, 2).count("<b><span style=\"color:blue;\">"), 9);
    const QByteArray favDay = html.ExportMatchDayHtml(0, 2, 2);
    // Exactly one blue span in the match-day fragment: the score cell of the favourite's match
    // stays plain.
    EXPECT_EQ(favDay.count("color:blue"), 1);
    EXPECT_TRUE(favDay.contains(cp(u8"<b><span style=\"color:blue;\">Bayern München</span></b> <img")));
}

TEST(HtmlExport, ClubWithoutExactNameGetsNoLogo)
{
    auto season = test::OutputSeason();
    const FixedClock clock(test::OutputMoment());
    // Names are matched byte for byte, so this lower-case variant of slot 0's club loses both its
    // logo and the favourite highlight.
    season->Grid.at(0, 0, 0)->HomeTeam = "borussia dortmund"; // case differs
    const QByteArray day = exporter(*season, clock).ExportMatchDayHtml(0, 0, 0);
    // Without a logo the cell holds just the name and a non-breaking space, with no img tag.
    EXPECT_TRUE(day.contains(
        "<td style=\"width:200px; text-align:right;\">borussia dortmund &nbsp;</td>"));
    EXPECT_FALSE(day.contains("color:blue")) << "the favourite's name differs too";
}

TEST(HtmlExport, Pieces)
{
    const auto season = test::OutputSeason();
    const FixedClock clock(test::OutputMoment());
    const HtmlExport html = exporter(*season, clock);
    const QByteArray img = "<img src=\"http://127.0.0.1:41112/ktf/i/";
    const QByteArray style = "\" style=\"vertical-align:middle;\" />";
    // Equal arguments give n.gif; a larger first argument gives p.gif and a smaller one m.gif.
    EXPECT_EQ(html.TrendImageHtml(5, 5), img + "n.gif" + style);
    EXPECT_EQ(html.TrendImageHtml(5, 2), img + "p.gif" + style);
    EXPECT_EQ(html.TrendImageHtml(2, 5), img + "m.gif" + style);
    EXPECT_EQ(html.ClubLogoHtml(0, 2), img + "t/a/222.gif" + style);
    EXPECT_EQ(html.ClubLogoByName(0, cp(u8"Bayern München")), img + "t/a/222.gif" + style);
    // A partial name finds no club, and the result is an empty string rather than some other
    // picture.
    EXPECT_EQ(html.ClubLogoByName(0, "Bayern"), "");
    // "&HAFEFFF" is blue AF, green EF, red FF.
    EXPECT_EQ(html.PositionColourHtml(0, 0), "FFEFAF");
    // HighlightFavourite wraps the text in bold blue only when the flag is set, and otherwise
    // returns it unchanged.
    EXPECT_EQ(HtmlExport::HighlightFavourite("7", false), "7");
    EXPECT_EQ(HtmlExport::HighlightFavourite("7", true), "<b><span style=\"color:blue;\">7</span></b>");
}
