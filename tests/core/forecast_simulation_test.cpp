// The forecast's simulation: one open match against the closed form of the
// Poisson model, a fixed seed repeating, and the same counts on any number
// of threads.
#include "core/forecast_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ktf;

namespace {

// Four clubs; clubs 0 and 1 level on points and goals, one open match
// between them, so the final order follows its result.
ForecastState OneOpenMatch()
{
    ForecastState st;
    const qint16 points[] = {30, 30, 50, 10};
    for (int s = 0; s < 4; ++s) {
        st.clubs |= 1u << s;
        TableRow &r = st.rows[s];
        r.Team = "c" + QByteArray::number(s);
        r.Points = points[s];
        r.Games = 20;
        r.Won = 8;
        r.Drawn = 4;
        r.Lost = 8;
        r.GoalsFor = qint16(20 + 10 * s);
        r.GoalsAgainst = 25;
        r.GoalDiff = qint16(r.GoalsFor - r.GoalsAgainst);
    }
    for (int s = 4; s < kTeamSlots; ++s)
        st.rows[s].Points = -99;
    // Clubs 0 and 1 equal in every key but goals for (20 and 30).
    st.rows[0].GoalsFor = st.rows[1].GoalsFor = 25;
    st.rows[0].GoalDiff = st.rows[1].GoalDiff = 0;
    st.standingMatches = 40;
    st.standingHomeGoals = 64;
    st.standingAwayGoals = 46;
    st.open = {{0, 1}};
    return st;
}

double Poisson(double lambda, int k) { return std::exp(-lambda + k * std::log(lambda) - std::lgamma(k + 1.0)); }

} // namespace

TEST(ForecastSimulation, OneOpenMatchFollowsThePoissonOutcomes)
{
    const ForecastState st = OneOpenMatch();
    const GoalModel g = MakeGoalModel(st);
    EXPECT_DOUBLE_EQ(g.home, 1.6);
    EXPECT_DOUBLE_EQ(g.away, 1.15);
    const auto [h, a] = ForecastSimulator(st).expectedGoals(0);
    const double mu = (1.6 + 1.15) / 2;
    const double attack = ((25 + 3 * mu) / 23) / mu, defence = ((25 + 3 * mu) / 23) / mu;
    EXPECT_NEAR(h, 1.6 * attack * defence, 1e-12);
    EXPECT_NEAR(a, 1.15 * attack * defence, 1e-12);

    double homeWin = 0, draw = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) {
            const double p = Poisson(h, x) * Poisson(a, y);
            if (x > y)
                homeWin += p;
            else if (x == y)
                draw += p;
        }
    const double awayWin = 1 - homeWin - draw;
    const quint64 runs = 200000;
    const ForecastCounts c = SimulateForecast(st, runs, 7, 2);
    ASSERT_EQ(c.runs, runs);
    // A home win puts club 0 second, an away win club 1; a draw leaves them
    // level, ranked by the table engine's tie order.
    auto within = [&](double share, double p) {
        EXPECT_NEAR(share, p, 4 * std::sqrt(p * (1 - p) / double(runs))) << p;
    };
    within(c.share(0, 2) + c.share(1, 2), 1.0); // the winner or a level pair's first
    within(c.share(2, 1), 1.0);
    const double zeroSecondOnDraw = c.share(0, 2) - homeWin;
    EXPECT_TRUE(std::abs(zeroSecondOnDraw) < 0.01 || std::abs(zeroSecondOnDraw - draw) < 0.01);
    within(c.share(1, 3) - (zeroSecondOnDraw > 0.01 ? draw : 0), homeWin);
    within(c.share(0, 3) - (zeroSecondOnDraw > 0.01 ? 0 : draw), awayWin);
    // Mean points: 30 + 3 P(win) + P(draw).
    EXPECT_NEAR(c.meanPoints(0), 30 + 3 * homeWin + draw, 0.02);
    EXPECT_NEAR(c.meanPoints(2), 50, 1e-12);
}

TEST(ForecastSimulation, SeedRepeatsAndThreadsDoNotMatter)
{
    ForecastState st = OneOpenMatch();
    st.open = {{0, 1}, {2, 3}, {1, 2}, {3, 0}, {2, 0}};
    const quint64 runs = 5 * kForecastBlockRuns + 321; // a partial block at the end
    const ForecastCounts one = SimulateForecast(st, runs, 42, 1);
    for (int threads : {1, 2, 3, 7}) {
        const ForecastCounts again = SimulateForecast(st, runs, 42, threads);
        EXPECT_EQ(again.place, one.place) << threads;
        EXPECT_EQ(again.pointsSum, one.pointsSum) << threads;
    }
    EXPECT_NE(SimulateForecast(st, runs, 43, 2).place, one.place);
    EXPECT_EQ(one.runs, runs);
}

TEST(ForecastSimulation, CancelStopsBetweenBlocks)
{
    const ForecastState st = OneOpenMatch();
    std::atomic<bool> cancel{true};
    EXPECT_EQ(SimulateForecast(st, 100000, 1, 2, &cancel).runs, 0u);
}
