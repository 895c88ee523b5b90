// Exact best and worst final places against brute force over every
// combination of results, on real last match days and small random leagues;
// after the last match day every club's place exactly; the statements.
#include "core/forecast.h"
#include "core/table_engine.h"
#include "core/team_statistics.h"
#include "tests/support/season_text_fixture.h"

#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace ktf;

namespace ktf {
void PrintTo(const PlaceBounds &b, std::ostream *os) { *os << b.best << ".." << b.worst; }
} // namespace ktf

namespace {

const FixedClock kClock(QDate(2012, 6, 1));

// Every combination of win, draw and loss in the open matches. Goals are
// known only for clubs without an open match: two such clubs level on
// points keep the order of their keys (both places when the keys are equal
// too); with nothing open at all the final table's order decides.
std::array<PlaceBounds, kTeamSlots> BruteForce(const ForecastState &st)
{
    std::array<PlaceBounds, kTeamSlots> b{};
    std::array<bool, kTeamSlots> settled{};
    settled.fill(true);
    for (const OpenMatch &m : st.open)
        settled[m.home] = settled[m.away] = false;
    RankKeys keys{};
    for (int s = 0; s < kTeamSlots; ++s) {
        keys[s] = st.rankKey(s);
        if (st.isClub(s))
            b[s] = {qint16(kTeamSlots + 1), 0};
    }
    const SlotRanks ranks = RankByKeys(keys);
    std::vector<int> clubs;
    for (int s = 0; s < kTeamSlots; ++s)
        if (st.isClub(s))
            clubs.push_back(s);
    const int n = int(st.open.size());
    int combos = 1;
    for (int i = 0; i < n; ++i)
        combos *= 3;
    std::array<int, kTeamSlots> pts{};
    for (int c = 0; c < combos; ++c) {
        for (const int s : clubs)
            pts[s] = st.rows[s].Points;
        for (int i = 0, code = c; i < n; ++i, code /= 3) {
            const OpenMatch &m = st.open[i];
            pts[m.home] += code % 3 == 0 ? 3 : code % 3 == 1 ? 1 : 0;
            pts[m.away] += code % 3 == 2 ? 3 : code % 3 == 1 ? 1 : 0;
        }
        for (const int s : clubs) {
            int more = 0, atLeast = 0;
            for (const int t : clubs) {
                if (t == s)
                    continue;
                const bool known = settled[s] && settled[t] && pts[t] == pts[s];
                if (n == 0) {
                    more += ranks[t] < ranks[s];
                    atLeast += ranks[t] < ranks[s];
                } else {
                    more += pts[t] > pts[s] || (known && keys[t] > keys[s]);
                    atLeast += pts[t] > pts[s] || (pts[t] == pts[s] && !(known && keys[t] < keys[s]));
                }
            }
            b[s].best = std::min<qint16>(b[s].best, qint16(1 + more));
            b[s].worst = std::max<qint16>(b[s].worst, qint16(1 + atLeast));
        }
    }
    return b;
}

ForecastState RandomState(QRandomGenerator &rng)
{
    ForecastState st;
    const int clubs = int(rng.bounded(3, 9));
    for (int s = 0; s < clubs; ++s) {
        st.clubs |= 1u << s;
        st.rows[s].Team = "c" + QByteArray::number(s);
        st.rows[s].Points = qint16(rng.bounded(0, 14));
        // Few goals, so that clubs equal in every key occur.
        st.rows[s].GoalsFor = qint16(rng.bounded(0, 3));
        st.rows[s].GoalsAgainst = qint16(rng.bounded(0, 3));
        st.rows[s].Games = 4;
    }
    // Mostly up to 9 matches, every tenth state up to 12.
    const int matches = int(rng.bounded(0, rng.bounded(10) == 0 ? 13 : 10));
    for (int i = 0; i < matches; ++i) {
        const int h = int(rng.bounded(clubs));
        int a = int(rng.bounded(clubs - 1));
        a += a >= h;
        st.open.push_back({qint8(h), qint8(a)});
    }
    return st;
}

} // namespace

TEST(ForecastBounds, EqualBruteForceOnSmallRandomLeagues)
{
    QRandomGenerator rng(1112);
    for (int iter = 0; iter < 300; ++iter) {
        const ForecastState st = RandomState(rng);
        SCOPED_TRACE(iter);
        ASSERT_EQ(ExactPlaceBounds(st), BruteForce(st));
    }
}

TEST(ForecastBounds, EqualBruteForceBeforeTheLastDaysOfTheRealLeagues)
{
    if (!QDir(QStringLiteral(KTF_SEASON_DATA_DIR)).exists())
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    for (int league = 0; league < kLeagueCount; ++league) {
        auto grid = std::make_unique<MatchGrid>();
        if (!test::LoadSeasonText(
                *grid, league, QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(league)))
            continue; // not every league is in the shared data
        LeagueTable main;
        qint16 day = qint16(MatchDayCount(league) - 1);
        const ForecastState st = MakeForecastState(*grid, main, league, day, kClock);
        SCOPED_TRACE(league);
        ASSERT_TRUE(st.complete);
        ASSERT_LE(st.open.size(), 12u);
        ASSERT_GE(st.open.size(), 8u);
        EXPECT_EQ(ExactPlaceBounds(st), BruteForce(st));
    }
}

// The chart's rule gives every club the same gain; the fixtures do not.
// C (4 points) can reach 7 with its last match, A and B (7 each) meet each
// other: one of them ends above 7 whatever happens, so C cannot be first.
TEST(ForecastBounds, ForbidAPlaceTheSameGainRulePromises)
{
    ForecastState st;
    const qint16 points[] = {7, 7, 4, 0};
    LeagueTable table;
    for (int s = 0; s < kTeamSlots; ++s) {
        TableRow &row = *table.row(0, s);
        row.Points = s < 4 ? points[s] : qint16(-10); // clubs without matches left
        if (s < 4) {
            st.clubs |= 1u << s;
            st.rows[s].Points = points[s];
        }
    }
    st.open = {{0, 1}, {2, 3}};
    const int current = MatchDayCount(0) - 1;
    EXPECT_EQ(PossiblePlacementRange(table, 0, 2, current, current).best, 0); // place 1
    EXPECT_EQ(ExactPlaceBounds(st)[2], (PlaceBounds{2, 3}));
}

// Larger keep problems: the answer is the same whatever order the clubs
// are numbered in (the search must not depend on the order it tries).
TEST(ForecastBounds, KeepProblemDoesNotDependOnNumbering)
{
    QRandomGenerator rng(38);
    for (int iter = 0; iter < 60; ++iter) {
        KeepProblem p;
        p.n = int(rng.bounded(6, 11));
        p.draw = int(rng.bounded(1, 3));
        for (int a = 0; a < p.n; ++a) {
            p.cap[a] = int(rng.bounded(0, 16));
            for (int b = a + 1; b < p.n; ++b)
                p.cnt[a][b] = p.cnt[b][a] = qint8(rng.bounded(0, 3));
        }
        KeepProblem q = p;
        std::array<int, kTeamSlots> perm{};
        for (int i = 0; i < p.n; ++i)
            perm[i] = p.n - 1 - i;
        for (int a = 0; a < p.n; ++a) {
            q.cap[perm[a]] = p.cap[a];
            for (int b = 0; b < p.n; ++b)
                q.cnt[perm[a]][perm[b]] = p.cnt[a][b];
        }
        SCOPED_TRACE(iter);
        EXPECT_EQ(MaxKeptClubs(p), MaxKeptClubs(q));
    }
}

// After the last match day nothing is open: every club's best and worst
// place is its place in the final table, clubs level on points included
// (Werder Bremen and 1. FC Nürnberg, 42 points each, goal difference -9
// and -11).
TEST(ForecastBounds, ThePlaceInTheTableAfterTheLastMatchDay)
{
    if (!QDir(QStringLiteral(KTF_SEASON_DATA_DIR)).exists())
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    int leagues = 0, level = 0;
    for (int league = 0; league < kLeagueCount; ++league) {
        auto grid = std::make_unique<MatchGrid>();
        if (!test::LoadSeasonText(
                *grid, league, QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(league)))
            continue;
        ++leagues;
        LeagueTable main;
        qint16 day = MatchDayCount(league);
        const ForecastState st = MakeForecastState(*grid, main, league, day, kClock);
        SCOPED_TRACE(league);
        ASSERT_TRUE(st.open.empty());
        const LeagueTable table = ComputeTableAt(*grid, day, league, kClock);
        const auto bounds = ExactPlaceBounds(st);
        for (int s = 0; s < TeamCount(league); ++s) {
            const qint16 place = table.row(league, s)->Rank;
            EXPECT_EQ(bounds[s], (PlaceBounds{place, place})) << st.rows[s].Team.toStdString();
            if (st.rows[s].Team == "Werder Bremen" || st.rows[s].Team == "1. FC N\xFCrnberg") {
                EXPECT_EQ(place, st.rows[s].Team == "Werder Bremen" ? 9 : 10);
                ++level;
            }
        }
    }
    EXPECT_GE(leagues, 5);
    EXPECT_EQ(level, 2);
}

// Level on points: only clubs without an open match are ordered by their
// goals; equal in every key, both places stay possible while any match is
// open.
TEST(ForecastBounds, LevelClubsWithoutAnOpenMatchByGoals)
{
    ForecastState st;
    const qint16 points[] = {10, 10, 10, 10, 3, 2};
    const qint16 goalsFor[] = {9, 8, 8, 8, 0, 0};
    for (int s = 0; s < 6; ++s) {
        st.clubs |= 1u << s;
        st.rows[s].Points = points[s];
        st.rows[s].GoalsFor = goalsFor[s];
        st.rows[s].GoalsAgainst = 5;
        st.rows[s].Games = 6;
    }
    st.open = {{4, 5}}; // a 3:0 or 0:3 lifts neither of them to 10
    const auto b = ExactPlaceBounds(st);
    EXPECT_EQ(b[0], (PlaceBounds{1, 1}));
    EXPECT_EQ(b[1], (PlaceBounds{2, 4})); // 1, 2 and 3 equal in every key
    EXPECT_EQ(b[3], (PlaceBounds{2, 4}));
    EXPECT_EQ(b[4], (PlaceBounds{5, 6}));
    EXPECT_EQ(b, BruteForce(st));
}

TEST(ForecastStatements, PlacesZonesAndPointsInPlainGerman)
{
    struct Case {
        int league;
        PlaceBounds bounds;
        QByteArray range;
        QList<Text> zones;
    };
    const Case cases[] = {
        {0, {1, 1}, "Platz 1", {"Meister: sicher"}},
        {0, {1, 3}, "Platz 1 bis 3 m\xF6glich", {"Meister: noch m\xF6glich", "Champions League: noch m\xF6glich"}},
        {0, {2, 3}, "Platz 2 bis 3 m\xF6glich", {"Champions League: sicher"}},
        {0, {9, 9}, "Platz 9", {}},
        {0, {7, 15}, "Platz 7 bis 15 m\xF6glich", {}},
        {0, {12, 18}, "Platz 12 bis 18 m\xF6glich", {"Relegation: noch m\xF6glich", "Abstieg: noch m\xF6glich"}},
        {0, {17, 18}, "Platz 17 bis 18 m\xF6glich", {"Abstieg: sicher"}},
        {1, {2, 4}, "Platz 2 bis 4 m\xF6glich", {"Aufstieg: noch m\xF6glich", "Aufstiegsrelegation: noch m\xF6glich"}},
        {2, {18, 18}, "Platz 18", {"Abstieg: sicher"}},
        {4, {1, 19}, "Platz 1 bis 19 m\xF6glich", {"Aufstieg: noch m\xF6glich"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.range.toStdString());
        EXPECT_EQ(PlaceRangeText(c.bounds), c.range);
        EXPECT_EQ(ZoneStatements(c.league, c.bounds), c.zones);
    }
    EXPECT_EQ(PointsText(76.8, false), "im Mittel 76,80 Punkte");
    EXPECT_EQ(PointsText(81, true), "81 Punkte");

    ClubOutlook club;
    club.name = "Borussia Dortmund";
    EXPECT_EQ(ClubForecastText(0, club), "Borussia Dortmund:");
    club.meanPoints = 76.8;
    club.bounds = PlaceBounds{1, 3};
    EXPECT_EQ(ClubForecastText(0, club),
              "Borussia Dortmund: im Mittel 76,80 Punkte. Platz 1 bis 3 m\xF6glich. Meister: noch "
              "m\xF6glich. Champions League: noch m\xF6glich.");
}
