/*
 * Tests the league table engine: ComputeTable totals the matches of a MatchGrid into a LeagueTable
 * up to a match day, RankTable assigns ranks, and CurrentMatchDay picks the day for a given clock.
 * Every call gets a FixedClock, and the random tests use fixed seeds, so each run sees the same
 * dates and data. LiteralRankTable is a slow reference that swaps ranks pair by pair, and the last
 * two tests require RankTable and ComputeTableAt to give the same ranks as it.
 */
#include "core/table_engine.h"
#include "tests/support/grid_fixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace ktf;
using ktf::test::SetMatch;

namespace {

const FixedClock kSeasonClock(QDate(2011, 8, 14));

// Reads the ranks of all 20 slots in slot order, so two whole tables can be compared with one
// ASSERT_EQ.
std::vector<int> ranks(const LeagueTable &t, int league)
{
    std::vector<int> r;
    for (int s = 0; s < 20; ++s)
        r.push_back(t.row(league, s)->Rank);
    return r;
}

// The exchange procedure exactly as prescribed: always 20 passes.
void LiteralRankTable(LeagueTable &t, int league)
{
    // Starting ranks follow slot order, so teams whose keys are all equal keep whatever order the
    // swaps leave them in.
    for (int i = 0; i < 20; ++i)
        t.row(league, i)->Rank = static_cast<qint16>(i + 1);
    // Swaps the two ranks when the key order and the rank order disagree; equal keys never swap.
    auto check = [](qint16 ki, qint16 kn, qint16 &ri, qint16 &rn) {
        if ((ki > kn && ri > rn) || (ki < kn && ri < rn))
            std::swap(ri, rn);
    };
    for (int pass = 0; pass < 20; ++pass)
        for (int i = 0; i < 20; ++i)
            for (int n = 0; n < 20; ++n) {
                // Each pair is visited twice per pass, once from each side.
                if (n == i)
                    continue;
                TableRow &a = *t.row(league, i);
                TableRow &b = *t.row(league, n);
                // Points is applied last, so within a pair it overrides the earlier keys; the
                // order of importance is Points, GoalDiff, GoalsFor, then Games.
                check(a.Games, b.Games, a.Rank, b.Rank);
                check(a.GoalsFor, b.GoalsFor, a.Rank, b.Rank);
                check(a.GoalDiff, b.GoalDiff, a.Rank, b.Rank);
                check(a.Points, b.Points, a.Rank, b.Rank);
            }
}

} // namespace

TEST(ComputeTable, NothingPlayedRanksRealTeamsInSlotOrderAndFreeSlotsLast)
{
    MatchGrid g;
    // With upto 0 no day is counted, so this 3:0 adds nothing, every real team stays on zero and
    // ranks fall back to slot order.
    SetMatch(g, 0, 1, 0, 0, 1, 3, 0);
    LeagueTable t;
    qint16 upto = 0;
    ComputeTable(t, g, 0, upto, kSeasonClock);
    for (int s = 0; s < 18; ++s) {
        EXPECT_EQ(t.row(0, s)->Points, 0);
        EXPECT_EQ(t.row(0, s)->Rank, s + 1);
    }
    EXPECT_EQ(t.row(0, 18)->Points, -99);
    EXPECT_EQ(t.row(0, 18)->Rank, 19);
    EXPECT_EQ(t.row(0, 19)->Rank, 20);
}

TEST(ComputeTable, CountsPlayedMatchesOnlyAndOnePerTeamAndDay)
{
    MatchGrid g;
    SetMatch(g, 0, 1, 0, 0, 1, 2, 2);       // draw 2:2
    SetMatch(g, 0, 1, 1, 2, 3, 3, 0);       // played below, unplayed here
    g.at(1, 0, 0)->Played = false;
    SetMatch(g, 0, 1, 2, 0, 4, 5, 0);       // second match of slot 0 that day: ignored
    SetMatch(g, 0, 2, 0, 5, 0, 1, 4);       // away win of slot 0
    LeagueTable t;
    qint16 upto = 2;
    ComputeTable(t, g, 0, upto, kSeasonClock);
    // Slot 0 draws 2:2 on day 1 and wins 4:1 away on day 2: two games, 6:3 goals, 3 + 1 = 4
    // points.
    const TableRow &bvb = *t.row(0, 0);
    EXPECT_EQ(bvb.Games, 2);
    EXPECT_EQ(bvb.Won, 1);
    EXPECT_EQ(bvb.Drawn, 1);
    EXPECT_EQ(bvb.GoalsFor, 6);
    EXPECT_EQ(bvb.GoalsAgainst, 3);
    EXPECT_EQ(bvb.GoalDiff, 3);
    EXPECT_EQ(bvb.Points, 4);
    EXPECT_EQ(t.row(0, 1)->Points, 1);
    EXPECT_EQ(t.row(0, 1)->GoalsFor, 2);
    EXPECT_EQ(t.row(0, 2)->Games, 0); // its 3:0 was not played
    EXPECT_EQ(t.row(0, 5)->Lost, 1);
    EXPECT_EQ(t.row(0, 4)->Games, 1); // the later slot still counts for the opponent
    EXPECT_EQ(t.row(0, 0)->Rank, 1);
}

TEST(ComputeTable, KeyOrderPointsThenDifferenceThenGoalsThenGames)
{
    struct Case { const char *what; TableRow upper, lower; };
    auto row = [](int games, int gf, int gd, int pts) {
        TableRow r;
        r.Team = "x";
        r.Games = qint16(games); r.GoalsFor = qint16(gf); r.GoalDiff = qint16(gd); r.Points = qint16(pts);
        return r;
    };
    const Case cases[] = {
        {"difference beats goals", row(5, 5, 1, 10), row(5, 9, 0, 10)},
        {"goals scored", row(5, 9, 1, 10), row(5, 5, 1, 10)},
        {"more games", row(6, 9, 1, 10), row(5, 9, 1, 10)},
        {"points first", row(1, 0, -5, 11), row(9, 30, 20, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each pair is tried in both slot orders, so slot order alone cannot produce the expected
        // ranks.
        for (bool lowerFirst : {false, true}) {
            LeagueTable t;
            *t.row(0, lowerFirst ? 1 : 0) = c.upper;
            *t.row(0, lowerFirst ? 0 : 1) = c.lower;
            // At -99 points the remaining slots rank below both rows under test.
            for (int s = 2; s < 20; ++s)
                t.row(0, s)->Points = -99;
            RankTable(t, 0);
            EXPECT_EQ(t.row(0, lowerFirst ? 1 : 0)->Rank, 1);
            EXPECT_EQ(t.row(0, lowerFirst ? 0 : 1)->Rank, 2);
        }
    }
}

TEST(ComputeTable, TieOrderFollowsTheExchangeProcedure)
{
    // Slots 0..2 equal but for one key = 1, 1, 2; the rest are free slots.
    for (bool byDifference : {false, true}) {
        LeagueTable t;
        for (int s = 0; s < 20; ++s)
            t.row(0, s)->Points = s < 3 ? 1 : -99;
        if (byDifference)
            t.row(0, 2)->GoalDiff = 2, t.row(0, 0)->GoalDiff = t.row(0, 1)->GoalDiff = 1;
        else
            t.row(0, 2)->Points = 2;
        RankTable(t, 0);
        // Traced from ranks 1, 2, 3: the pair of slots 0 and 2 swaps, giving slot 2 rank 1 and
        // slot 0 rank 3, and nothing swaps after that.
        EXPECT_EQ(t.row(0, 0)->Rank, 3);
        EXPECT_EQ(t.row(0, 1)->Rank, 2);
        EXPECT_EQ(t.row(0, 2)->Rank, 1);
    }
}

TEST(ComputeTable, DeductionsAndFreeSlots)
{
    MatchGrid g;
    SetMatch(g, 0, 1, 0, 0, 1, 1, 0);
    SetMatch(g, 0, 2, 0, 0, 2, 1, 1);
    struct Case { qint16 deduction; qint16 points; };
    // Slot 0 wins 1:0 and draws 1:1 for 4 points; a deduction of 3 leaves 1, and the negative
    // deduction leaves the 4 unchanged.
    for (const Case &c : {Case{3, 1}, Case{0, 4}, Case{-2, 4}}) {
        LeagueTable t;
        t.row(0, 0)->Deduction = c.deduction;
        qint16 upto = 2;
        ComputeTable(t, g, 0, upto, kSeasonClock);
        EXPECT_EQ(t.row(0, 0)->Points, c.points) << c.deduction;
        EXPECT_EQ(t.row(0, 18)->Rank, 19);
        EXPECT_EQ(t.row(0, 19)->Rank, 20);
        qint16 again = 2;
        // Recomputing a copy must give an equal table, so a second run does not apply the
        // deduction twice.
        LeagueTable twice = t;
        ComputeTable(twice, g, 0, again, kSeasonClock);
        EXPECT_EQ(twice, t);
    }
}

TEST(ComputeTable, OutOfRangeArgumentsTouchNothing)
{
    MatchGrid g;
    LeagueTable t, before;
    qint16 upto = -1;
    // League 6, league -1 and RankTable's league 17 all leave the table equal to a fresh one.
    ComputeTable(t, g, 6, upto, kSeasonClock);
    ComputeTable(t, g, -1, upto, kSeasonClock);
    RankTable(t, 17);
    EXPECT_EQ(t, before);
    qint16 far = 500; // beyond the grid: every day counts, nothing more
    ComputeTable(t, g, 0, far, kSeasonClock);
    // An upto beyond the grid is used but not written back.
    EXPECT_EQ(far, 500);
    EXPECT_EQ(t.row(0, 0)->Rank, 1);
}

TEST(CurrentMatchDay, Rules)
{
    MatchGrid g;
    // Nothing dated: the scan stops at once.
    EXPECT_EQ(CurrentMatchDay(g, 0, false, kSeasonClock), 1);
    LeagueTable t;
    // An upto of -1 is replaced by the current match day, here 1 because nothing is dated.
    qint16 upto = -1;
    ComputeTable(t, g, 0, upto, kSeasonClock);
    EXPECT_EQ(upto, 1);

    ktf::test::FillRoundRobin(g, 0, 10); // weekly from 05.08.11, ten days played
    struct Case { QDate today; bool withResults; int day; };
    const Case cases[] = {
        {QDate(2011, 7, 1), false, 1},    // season not begun: earliest match
        {QDate(2011, 8, 12), false, 2},   // a match dated today on day 2
        {QDate(2011, 8, 15), false, 2},   // closer to day 2 (12.08) than day 3 (19.08)
        {QDate(2011, 8, 16), false, 3},   // closer to day 3
        {QDate(2011, 8, 16), true, 10},   // played matches claim their days
        {QDate(2012, 9, 1), false, 34},   // after the season: the last day
    };
    for (const Case &c : cases) {
        FixedClock clock(c.today);
        EXPECT_EQ(CurrentMatchDay(g, 0, c.withResults, clock), c.day) << c.today.toString().toStdString();
    }
    // An unreadable date ends the scan with what was found so far.
    g.at(0, 0, 3)->KickOff = "kein Datum";
    EXPECT_EQ(CurrentMatchDay(g, 0, false, FixedClock(QDate(2012, 9, 1))), 3);
}

TEST(RankTable, SameRanksAsTheLiteralProcedureOnRandomTables)
{
    QRandomGenerator rng(20111112);
    for (int iter = 0; iter < 3000; ++iter) {
        LeagueTable a;
        const int league = static_cast<int>(rng.bounded(6));
        // Values stay tiny so many rows tie on several keys.
        const int range = 1 + static_cast<int>(rng.bounded(4)); // small ranges: many ties
        for (int s = 0; s < 20; ++s) {
            TableRow &r = *a.row(league, s);
            // About one slot in eight gets an empty name, which stands for a free slot and gets
            // -99 points below.
            r.Team = rng.bounded(8) == 0 ? Text() : Text("t");
            r.Games = qint16(rng.bounded(range));
            r.GoalsFor = qint16(rng.bounded(range));
            r.GoalDiff = qint16(int(rng.bounded(2 * range)) - range);
            r.Points = r.Team.isEmpty() ? qint16(-99) : qint16(rng.bounded(range));
        }
        // The copy gives both procedures the same starting table.
        LeagueTable b = a;
        RankTable(a, league);
        LiteralRankTable(b, league);
        ASSERT_EQ(ranks(a, league), ranks(b, league)) << "iteration " << iter;
    }
}

TEST(RankTable, SameRanksAsTheLiteralProcedureOnRandomGrids)
{
    QRandomGenerator rng(42);
    for (int iter = 0; iter < 300; ++iter) {
        MatchGrid g;
        const int league = static_cast<int>(rng.bounded(6));
        for (int d = 1; d <= MatchDayCount(league); ++d)
            for (int m = 0; m < 10; ++m) {
                // About a third of the match slots stay empty.
                if (rng.bounded(3) == 0)
                    continue; // free match slot
                SetMatch(g, league, d, m, int(rng.bounded(20)), int(rng.bounded(20)),
                         int(rng.bounded(4)) - 1, int(rng.bounded(3)));
            }
        // The day is drawn from 0 to 38, which includes day 0.
        const qint16 day = qint16(rng.bounded(39));
        LeagueTable a = ComputeTableAt(g, day, league, kSeasonClock);
        LeagueTable b = a;
        LiteralRankTable(b, league);
        ASSERT_EQ(ranks(a, league), ranks(b, league)) << "iteration " << iter;
    }
}
