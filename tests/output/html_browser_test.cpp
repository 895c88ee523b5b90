// An exported file loaded by a real browser (Debian's chromium, headless):
// the tables, rows and cells it parsed from both fragments, compared with the
// season's table and fixtures. Skips when chromium is not installed.
#include "output/html_export.h"
#include "output_fixture.h"
#include "tests/support/headless_browser.h"

#include "core/cp1252.h"
#include "core/table_engine.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;
using Rows = test::DomRows;

namespace {

QString text(const QByteArray &cp1252) { return fromCp1252(cp1252); }

} // namespace

TEST(HtmlInBrowser, TablesRowsAndCellsAsParsed)
{
    if (test::ChromiumPath().isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/test installs it)";

    const auto season = test::OutputSeason();
    const FixedClock clock(test::OutputMoment());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.html"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Match day 3 with Bayern München (slot 2) as favourite: both fragments.
        f.write(HtmlExport(*season, clock, test::kOutputSiteUrl).FileContent(0, 2, 2, true, true));
    }
    QString dom, error;
    ASSERT_TRUE(test::DumpDom(file, dir.filePath(QStringLiteral("profile")), dom, error))
        << error.toStdString();

    // Title bar, table, link bar; the same for the match day.
    const QList<Rows> tables = test::DomTables(dom);
    ASSERT_EQ(tables.size(), 6);
    for (int t : {0, 3})
        EXPECT_EQ(tables[t], Rows({{QStringLiteral("1. Bundesliga"), QStringLiteral("3. Spieltag")}}));

    const Rows &table = tables[1];
    ASSERT_EQ(table.size(), 19);
    EXPECT_EQ(table[0], QStringLiteral("Platz|Mannschaft|Spiele|S|U|N|Tore|Diff.|Punkte").split(u'|'));
    const LeagueTable now = ComputeTableAt(season->Grid, 3, 0, clock);
    for (int rank = 1; rank <= 18; ++rank) {
        const TableRow &r = *now.row(0, now.slotAtRank(0, rank));
        const QStringList expected = {QString::number(rank), text(r.Team), QString::number(r.Games),
                                      QString::number(r.Won), QString::number(r.Drawn),
                                      QString::number(r.Lost),
                                      QStringLiteral("%1:%2").arg(r.GoalsFor).arg(r.GoalsAgainst),
                                      QString::number(r.GoalDiff), QString::number(r.Points)};
        EXPECT_EQ(table[rank], expected) << rank;
    }

    const Rows &day = tables[4];
    ASSERT_EQ(day.size(), 10);
    EXPECT_EQ(day[0], QStringLiteral("Datum|Heimmannschaft||Gastmannschaft").split(u'|'));
    for (int m = 0; m < 9; ++m) {
        const MatchRecord &match = season->Grid.get(m, 0, 2);
        const QString score = match.Played
                                  ? QStringLiteral("%1 : %2").arg(match.HomeGoals).arg(match.AwayGoals)
                                  : QStringLiteral(":");
        EXPECT_EQ(day[m + 1], QStringList({text(match.KickOff), text(match.HomeTeam), score,
                                           text(match.AwayTeam)}))
            << m;
    }
    EXPECT_EQ(day[3][1], QString::fromUtf8("Bayern München")) << "read in Windows-1252";

    // The favourite's cells are blue: rank, name and seven numbers, and its
    // name in the match-day table.
    EXPECT_EQ(dom.count(QStringLiteral("<span style=\"color:blue;\">")), 10);
    EXPECT_TRUE(dom.contains(QStringLiteral("<a href=\"http://127.0.0.1:41112/ktf/\" target=\"_blank\"")));
}
