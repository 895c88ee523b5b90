// The other views of a season: home, away, halves and form tables against
// hand-counted small grids, the cross table, and a club page of the real
// season against its final table.
#include "core/club_page.h"
#include "core/cp1252.h"
#include "core/cross_table.h"
#include "core/deductions.h"
#include "core/table_engine.h"
#include "core/table_views.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/season_text_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ktf;
using ktf::test::SetMatch;

namespace {

const FixedClock kClock(QDate(2012, 6, 30));

// League 0 (18 clubs, halves of 17 days). Club 5 plays away only; club 0
// plays on days 1, 2, 3, 18 and 20; day 4 has a match not yet played.
MatchGrid smallGrid()
{
    MatchGrid g;
    SetMatch(g, 0, 1, 0, 0, 1, 2, 0);
    SetMatch(g, 0, 1, 1, 2, 3, 1, 1);
    SetMatch(g, 0, 1, 2, 6, 5, 0, 2);
    SetMatch(g, 0, 2, 0, 1, 0, 0, 3);
    SetMatch(g, 0, 2, 1, 7, 5, 1, 1);
    SetMatch(g, 0, 3, 0, 4, 0, 1, 1);
    SetMatch(g, 0, 4, 0, 0, 2, -1, -1);
    SetMatch(g, 0, 18, 0, 0, 3, 0, 1);
    SetMatch(g, 0, 20, 0, 8, 0, 2, 4);
    return g;
}

struct Counts {
    int games, won, drawn, lost, goalsFor, goalsAgainst, points;
    bool operator==(const Counts &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Counts &c)
{
    return os << c.games << ' ' << c.won << '/' << c.drawn << '/' << c.lost << ' ' << c.goalsFor
              << ':' << c.goalsAgainst << ' ' << c.points;
}
Counts countsOf(const TableRow &r)
{
    return {r.Games, r.Won, r.Drawn, r.Lost, r.GoalsFor, r.GoalsAgainst, r.Points};
}

} // namespace

TEST(TableViews, CountTheirMatchesOnly)
{
    using K = TableViewKind;
    struct Case {
        const char *what;
        TableViewChoice choice;
        int day, slot;
        Counts expected;
    } const cases[] = {
        {"home of club 0", {K::Home}, 20, 0, {2, 1, 0, 1, 2, 1, 3}},
        {"away of club 0", {K::Away}, 20, 0, {3, 2, 1, 0, 8, 3, 7}},
        {"home of a club with only away matches", {K::Home}, 20, 5, {0, 0, 0, 0, 0, 0, 0}},
        {"away of a club with only away matches", {K::Away}, 20, 5, {2, 1, 1, 0, 3, 1, 4}},
        {"home up to the shown day", {K::Home}, 1, 0, {1, 1, 0, 0, 2, 0, 3}},
        {"first half stops at day 17", {K::FirstHalf}, 20, 0, {3, 2, 1, 0, 6, 1, 7}},
        {"first half before its end", {K::FirstHalf}, 2, 0, {2, 2, 0, 0, 5, 0, 6}},
        {"second half from day 18", {K::SecondHalf}, 20, 0, {2, 1, 0, 1, 4, 3, 3}},
        {"second half up to the shown day", {K::SecondHalf}, 18, 0, {1, 0, 0, 1, 0, 1, 0}},
        {"second half before it starts", {K::SecondHalf}, 10, 0, {0, 0, 0, 0, 0, 0, 0}},
        {"form reaching before day 1", {K::Form, 5}, 3, 0, {3, 2, 1, 0, 6, 1, 7}},
        {"form of the last 3 days", {K::Form, 3}, 20, 0, {2, 1, 0, 1, 4, 3, 3}},
        {"form of the last 10 days", {K::Form, 10}, 20, 0, {2, 1, 0, 1, 4, 3, 3}},
        {"form with an unplayed day", {K::Form, 3}, 4, 0, {2, 1, 1, 0, 4, 1, 4}},
    };
    const MatchGrid g = smallGrid();
    for (const Case &c : cases) {
        const LeagueTable t = ComputeViewTable(g, 0, c.day, c.choice);
        EXPECT_EQ(countsOf(*t.row(0, c.slot)), c.expected) << c.what;
    }
}

TEST(TableViews, RankLikeTheMainTableAndShowNoDeduction)
{
    const MatchGrid g = smallGrid();
    // Before the second half every club has zeros: slot order, free slots last.
    const LeagueTable before = ComputeViewTable(g, 0, 10, {TableViewKind::SecondHalf});
    for (int s = 0; s < kTeamSlots; ++s)
        EXPECT_EQ(before.row(0, s)->Rank, s + 1) << s;
    EXPECT_EQ(before.row(0, 18)->Points, -99);

    // The away table ranks the way RankTable ranks its rows.
    LeagueTable away = ComputeViewTable(g, 0, 20, {TableViewKind::Away});
    LeagueTable reranked = away;
    RankTable(reranked, 0);
    EXPECT_EQ(away, reranked);
    EXPECT_EQ(away.slotAtRank(0, 1), 0);
    EXPECT_EQ(away.slotAtRank(0, 2), 5);

    // Home plus away is the full table, deductions aside.
    const LeagueTable home = ComputeViewTable(g, 0, 20, {TableViewKind::Home});
    const LeagueTable full = ComputeTableAt(g, 20, 0, kClock);
    for (int s = 0; s < 18; ++s) {
        EXPECT_EQ(home.row(0, s)->Points + away.row(0, s)->Points, full.row(0, s)->Points);
        EXPECT_EQ(home.row(0, s)->Games + away.row(0, s)->Games, full.row(0, s)->Games);
    }
}

TEST(TableViews, FormOfAClubIdleOnADayHasOneGameFewer)
{
    // League 4 has 19 clubs: one of them is idle every day.
    MatchGrid g;
    ktf::test::FillRoundRobin(g, 4, 38);
    const LeagueTable form = ComputeViewTable(g, 4, 38, {TableViewKind::Form, 10});
    int nine = 0, ten = 0;
    for (int s = 0; s < 19; ++s) {
        const int games = form.row(4, s)->Games;
        EXPECT_TRUE(games == 9 || games == 10) << s << ' ' << games;
        (games == 9 ? nine : ten) += 1;
    }
    EXPECT_EQ(nine, 10); // ten clubs idle once in ten days
    EXPECT_EQ(ten, 9);
}

TEST(CrossTable, ResultsByHomeAndAwayClubUpToTheDay)
{
    const MatchGrid g = smallGrid();
    const CrossTable day2 = ComputeCrossTable(g, 0, 2);
    EXPECT_EQ(day2.at(0, 1), (CrossResult{true, 2, 0}));
    EXPECT_EQ(day2.at(1, 0), (CrossResult{true, 0, 3}));
    EXPECT_FALSE(day2.at(4, 0).played); // day 3, after the shown day
    EXPECT_FALSE(day2.at(0, 2).played); // never played
    for (int s = 0; s < kTeamSlots; ++s)
        EXPECT_FALSE(day2.at(s, s).played) << s;
    EXPECT_EQ(CrossCellText(day2.at(1, 0)), "0:3");
    EXPECT_EQ(CrossCellText(day2.at(0, 2)), "");
    EXPECT_TRUE(ComputeCrossTable(g, 0, 38).at(4, 0).played);

    // A pairing listed twice keeps its first result; free slots give none.
    MatchGrid twice = g;
    SetMatch(twice, 0, 5, 0, 0, 1, 7, 7);
    SetMatch(twice, 0, 5, 1, 18, 19, 1, 0);
    const CrossTable cross = ComputeCrossTable(twice, 0, 38);
    EXPECT_EQ(cross.at(0, 1), (CrossResult{true, 2, 0}));
    EXPECT_FALSE(cross.at(18, 19).played);
}

TEST(ClubPage, FixturesResultsAndPositions)
{
    MatchGrid g = smallGrid();
    LeagueTable main;
    ResetTeams(main, 0);
    const ClubPage page = ComputeClubPage(g, main, 0, 0, 3);
    ASSERT_EQ(page.days.size(), 34u);
    EXPECT_EQ(page.team, "Borussia Dortmund");
    const ClubMatchDay &d2 = page.days[1];
    EXPECT_TRUE(d2.hasMatch);
    EXPECT_FALSE(d2.home);
    EXPECT_EQ(d2.opponent, "Bayer Leverkusen");
    EXPECT_EQ(d2.opponentSlot, 1);
    EXPECT_EQ(d2.outcome, Outcome::Won);
    EXPECT_EQ(d2.goalsFor, 3);
    EXPECT_EQ(d2.goalsAgainst, 0);
    EXPECT_EQ(d2.position, 1);
    // Day 4 is listed but not played; day 18 is after the shown day; day 5 has no match.
    EXPECT_TRUE(page.days[3].hasMatch);
    EXPECT_EQ(page.days[3].outcome, Outcome::None);
    EXPECT_EQ(page.days[3].position, 0);
    EXPECT_EQ(page.days[17].outcome, Outcome::None);
    EXPECT_FALSE(page.days[4].hasMatch);

    const std::vector<Outcome> form = FormLine(ComputeClubPage(g, main, 0, 0, 38));
    EXPECT_EQ(form, (std::vector<Outcome>{Outcome::Won, Outcome::Won, Outcome::Drawn,
                                          Outcome::Lost, Outcome::Won}));
    const std::vector<ClubMatchDay> h2h = HeadToHead(page, 1);
    ASSERT_EQ(h2h.size(), 2u);
    EXPECT_EQ(h2h[0].day, 1);
    EXPECT_EQ(h2h[1].day, 2);
    EXPECT_TRUE(ComputeClubPage(g, main, 0, 18, 3).days.empty()); // a free slot
}

TEST(ClubPage, RealSeasonEndsOnTheFinalTable)
{
    const QString dir = QStringLiteral(KTF_SEASON_DATA_DIR);
    if (!QFile::exists(dir + QStringLiteral("/league3.txt")))
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    MatchGrid grid;
    ASSERT_TRUE(test::LoadSeasonText(grid, 0, dir + QStringLiteral("/league0.txt")));
    ASSERT_TRUE(test::LoadSeasonText(grid, 3, dir + QStringLiteral("/league3.txt")));
    LeagueTable main;
    ResetTeams(main, 0);
    ResetTeams(main, 3);
    ApplyDeductions(main, 3, "11|6|https://a.example/");

    // Borussia Dortmund: champions, 25 won, 6 drawn, 3 lost, 80:25.
    const ClubPage bvb = ComputeClubPage(grid, main, 0, 0, 34);
    int won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    for (const ClubMatchDay &d : bvb.days) {
        EXPECT_TRUE(d.hasMatch) << d.day;
        won += d.outcome == Outcome::Won;
        drawn += d.outcome == Outcome::Drawn;
        lost += d.outcome == Outcome::Lost;
        goalsFor += d.goalsFor;
        goalsAgainst += d.goalsAgainst;
    }
    EXPECT_EQ(won, 25);
    EXPECT_EQ(drawn, 6);
    EXPECT_EQ(lost, 3);
    EXPECT_EQ(goalsFor, 80);
    EXPECT_EQ(goalsAgainst, 25);
    EXPECT_EQ(bvb.days.back().position, 1);
    EXPECT_EQ(FormLine(bvb).size(), 5u);

    // SV Wilhelmshaven: 13th after its six points' deduction, as the main table
    // shows it on every day.
    const ClubPage whv = ComputeClubPage(grid, main, 3, 11, 34);
    EXPECT_EQ(whv.team, "SV Wilhelmshaven");
    EXPECT_EQ(whv.days.back().position, 13);
    for (int day : {1, 9, 17, 30}) {
        qint16 upto = static_cast<qint16>(day);
        const LeagueTable t = ComputeTableWithDeductions(grid, main, upto, 3, kClock);
        EXPECT_EQ(whv.days[day - 1].position, t.row(3, 11)->Rank) << day;
    }
}
