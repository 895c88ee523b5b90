// Exact best and worst final places against brute force over every
// combination of results, on real last match days and small random leagues.
#include "core/forecast_bounds.h"
#include "core/forecast_statements.h"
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

// Every combination of win, draw and loss in the open matches.
std::array<PlaceBounds, kTeamSlots> BruteForce(const ForecastState &st)
{
    std::array<PlaceBounds, kTeamSlots> b{};
    for (int s = 0; s < kTeamSlots; ++s)
        if (st.isClub(s))
            b[s] = {qint16(kTeamSlots + 1), 0};
    const int n = int(st.open.size());
    int combos = 1;
    for (int i = 0; i < n; ++i)
        combos *= 3;
    for (int c = 0; c < combos; ++c) {
        std::array<int, kTeamSlots> pts{};
        for (int s = 0; s < kTeamSlots; ++s)
            pts[s] = st.rows[s].Points;
        for (int i = 0, code = c; i < n; ++i, code /= 3) {
            const OpenMatch &m = st.open[i];
            pts[m.home] += code % 3 == 0 ? 3 : code % 3 == 1 ? 1 : 0;
            pts[m.away] += code % 3 == 2 ? 3 : code % 3 == 1 ? 1 : 0;
        }
        for (int s = 0; s < kTeamSlots; ++s) {
            if (!st.isClub(s))
                continue;
            int more = 0, atLeast = 0;
            for (int t = 0; t < kTeamSlots; ++t)
                if (t != s && st.isClub(t)) {
                    more += pts[t] > pts[s];
                    atLeast += pts[t] >= pts[s];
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

TEST(ForecastStatements, ZonesOfTheColoursAndWhatTheBoundsSay)
{
    PositionColours colours;
    InitPositionColours(colours);
    // 1. Bundesliga: 1 | 2-3 | 4 | 5-6 | 7-15 | 16 | 17-18 within 18 places.
    const QList<PlaceZone> zones = PlaceZones(colours, 0);
    ASSERT_EQ(zones.size(), 7);
    EXPECT_EQ(zones[1].first, 2);
    EXPECT_EQ(zones[1].last, 3);
    EXPECT_EQ(zones[6].last, 18);
    const QByteArray dash = "\x96";
    struct Case {
        PlaceBounds bounds;
        QList<Text> said;
    };
    const Case cases[] = {
        {{1, 1}, {"Sicher Meister", "Platz 2" + dash + "3 nicht mehr erreichbar",
                  "Platz 4" + dash + "4 nicht mehr erreichbar", "Platz 5" + dash + "6 nicht mehr erreichbar",
                  "Platz 7" + dash + "15 nicht mehr erreichbar", "Platz 16" + dash + "16 nicht mehr erreichbar",
                  "Platz 17" + dash + "18 nicht mehr erreichbar"}},
        {{1, 5}, {"Platz 7" + dash + "15 nicht mehr erreichbar", "Platz 16" + dash + "16 nicht mehr erreichbar",
                  "Platz 17" + dash + "18 nicht mehr erreichbar"}},
        {{8, 15}, {"Kann nicht mehr Meister werden", "Platz 2" + dash + "3 nicht mehr erreichbar",
                   "Platz 4" + dash + "4 nicht mehr erreichbar", "Platz 5" + dash + "6 nicht mehr erreichbar",
                   "Platz 7" + dash + "15 sicher", "Platz 16" + dash + "16 nicht mehr erreichbar",
                   "Platz 17" + dash + "18 nicht mehr erreichbar"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BoundStatements(c.bounds, zones, 18), c.said) << c.bounds.best << ".." << c.bounds.worst;
}
