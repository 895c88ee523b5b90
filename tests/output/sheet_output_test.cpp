// A view sheet printed and exported: columns aligned to their widest text,
// the font chosen by the sheet's width, and an HTML fragment whose every text
// is escaped, in Windows-1252 with CR LF.
#include "core/clock.h"
#include "output/html_export.h"
#include "output/html_export.h"
#include "output/sheet_output.h"
#include "output/text_printer.h"

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Three columns aligned by default, left and centre; the cells with & and <B> and the quoted note
// test escaping, ü is one Windows-1252 byte, and the row with true is the featured one.
ViewSheet smallSheet()
{
    ViewSheet s;
    s.title = "Heimtabelle - 1. Bundesliga nach dem 3. Spieltag";
    s.columns = {{"Platz"}, {"Mannschaft", SheetAlign::Left}, {"Tore", SheetAlign::Centre}};
    s.rows = {{{"1.", "A & <B>", "10:0"}, 1, false},
              {{"2.", "M\xFCnchen", "1:1"}, 2, true},
              {{"3.", "C", "0:3"}, 0, false}};
    s.notes = {"Form (letzte 5): S \"U\""};
    return s;
}

} // namespace

TEST(SheetOutput, LinesAlignedToTheWidestText)
{
    // Each column is as wide as its widest text; Tore is centred, so a four-character score fills
    // it and a three-character score gets one trailing space.
    EXPECT_EQ(SheetLines(smallSheet()),
              (QList<QByteArray>{"  Platz Mannschaft Tore", "     1. A & <B>    10:0",
                                 "     2. M\xFC" "nchen    1:1 ", "     3. C          0:3 "}));
}

TEST(SheetOutput, PrintedBetweenTitleAndFooterInAFontForItsWidth)
{
    const FixedClock clock(QDateTime(QDate(2012, 3, 1), QTime(14, 5, 9)));
    TextPrinter printer;
    PrintSheetJob(printer, smallSheet(), clock);
    EXPECT_EQ(printer.Documents(), 1);
    const QList<PrintedLine> &lines = printer.Lines();
    ASSERT_GE(lines.size(), 9);
    // The title is set at 16 points, while the header and the rows are set at 11 in Courier New,
    // the header in bold.
    EXPECT_EQ(lines[1].text, "  Heimtabelle - 1. Bundesliga nach dem 3. Spieltag");
    EXPECT_EQ(lines[1].size, 16);
    EXPECT_EQ(lines[3].text, "  Platz Mannschaft Tore");
    EXPECT_TRUE(lines[3].bold);
    EXPECT_EQ(lines[3].size, 11);
    EXPECT_EQ(lines[3].font, "Courier New");
    EXPECT_FALSE(lines[4].bold);
    EXPECT_EQ(lines[8].text, "  Form (letzte 5): S \"U\"");
    // The footer shows the fixed clock's date and time.
    EXPECT_TRUE(lines.back().text.contains("01.03.2012  14:05:09"));

    // A sheet wider than a page's lines at 11 points takes a smaller font.
    ViewSheet wide = smallSheet();
    // A name column of 110 characters makes the sheet too wide for 11 points, and the job drops to
    // 7.
    wide.rows[0].cells[1] = QByteArray(110, 'x');
    TextPrinter small;
    PrintSheetJob(small, wide, clock);
    EXPECT_EQ(small.Lines()[3].size, 7);
}

TEST(SheetOutput, HtmlFragmentEscapedWithColoursAndCrLf)
{
    auto season = std::make_unique<SeasonState>();
    InitPositionColours(season->Colours);
    const FixedClock clock(QDate(2012, 3, 1));
    // The logo link at the end of the fragment is built from this site URL.
    const HtmlExport html(*season, clock, "http://h.example/ktf/");
    const QByteArray out = SheetHtml(html, 0, smallSheet());

    EXPECT_TRUE(out.startsWith("<!-- Ansicht START -->\r\n"));
    EXPECT_TRUE(out.endsWith("\r\n<!-- Ansicht ENDE -->\r\n\r\n"));
    // Every newline in the fragment is part of a CR LF pair.
    EXPECT_EQ(out.count("\r\n"), out.count('\n'));
    EXPECT_TRUE(out.contains(">A &amp; &lt;B&gt;</td>"));
    EXPECT_FALSE(out.contains("<B>"));
    EXPECT_TRUE(out.contains("S &quot;U&quot;"));
    // The featured row's name is highlighted like a favourite, and its byte 0xFC stays in
    // Windows-1252.
    EXPECT_TRUE(out.contains("<b><span style=\"color:blue;\">M\xFCnchen</span></b>")); // featured, Windows-1252
    // A row with a position gets that position's background colour as the hex string from
    // PositionColourHtml.
    EXPECT_TRUE(out.contains("<tr style=\"background-color:#" + html.PositionColourHtml(0, 0) + ";\">"));
    EXPECT_TRUE(out.contains("<tr><td")); // the row without a position
    EXPECT_TRUE(out.contains("nach dem 3. Spieltag</td></tr></table>"));
    EXPECT_TRUE(out.contains("h.example/ktf/img/ktf_logo.png"));

    // EscapeHtml turns <, >, & and the double quote into entities but leaves single quotes as they
    // are.
    EXPECT_EQ(HtmlExport::EscapeHtml("<a href='x'>&\"</a>"), "&lt;a href='x'&gt;&amp;&quot;&lt;/a&gt;");
}
