// The forecast's model and simulation: expected goals of a hand-computed
// case, the scoreline tables against the Poisson chances, one open match
// against the closed form, drawn strengths around today's values, a fixed
// seed repeating, and the same counts on any number of threads.
#include "core/forecast_random.h"
#include "core/forecast_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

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

// Home club 30:20 goals, away club 14:26, both after 20 matches; the
// league 64:46 over 40 matches: H = 1.6, A = 1.15, mu = 1.375. With k = 10:
// home 1.6 * (43.75 / 30 / mu) * (39.75 / 30 / mu) = 1.63526170798898,
// away 1.15 * (27.75 / 30 / mu) * (33.75 / 30 / mu) = 0.63297520661157;
// with k = 80 (100 matches): 1.61131900826446 and 0.98052231404959.
TEST(ForecastModel, ExpectedGoalsOfAHandComputedCase)
{
    ForecastState st = OneOpenMatch();
    st.rows[0].GoalsFor = 30;
    st.rows[0].GoalsAgainst = 20;
    st.rows[1].GoalsFor = 14;
    st.rows[1].GoalsAgainst = 26;
    const GoalModel ten = MakeGoalModel(st, 10);
    EXPECT_DOUBLE_EQ(ten.home, 1.6);
    EXPECT_DOUBLE_EQ(ten.away, 1.15);
    const auto [h10, a10] = ExpectedGoals(ten, st.open[0]);
    EXPECT_NEAR(h10, 1.63526170798898, 1e-12);
    EXPECT_NEAR(a10, 0.63297520661157, 1e-12);
    ASSERT_EQ(kForecastPseudoMatches, 80);
    const auto [h, a] = ForecastSimulator(st).expectedGoals(0);
    EXPECT_NEAR(h, 1.61131900826446, 1e-12);
    EXPECT_NEAR(a, 0.98052231404959, 1e-12);
    // Every club alike: the league's means.
    const auto [hEqual, aEqual] =
        ExpectedGoals(MakeGoalModel(st, std::numeric_limits<double>::infinity()), st.open[0]);
    EXPECT_DOUBLE_EQ(hEqual, 1.6);
    EXPECT_DOUBLE_EQ(aEqual, 1.15);
    // No match counted: 1.5 and 1.2.
    st.standingMatches = 0;
    EXPECT_DOUBLE_EQ(MakeGoalModel(st).home, 1.5);
    EXPECT_DOUBLE_EQ(MakeGoalModel(st).away, 1.2);
}

TEST(ScorelineTables, DrawThePoissonChancesWithOneRandomNumber)
{
    ScorelineTables tables;
    tables.add(1.6, 1.15);
    tables.add(0.3, 3.2);
    tables.add(1.4, 1.1, {0.45, 0.27, 0.28});
    for (const auto &[match, home, away] : {std::tuple{0, 1.6, 1.15}, std::tuple{1, 0.3, 3.2}}) {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                EXPECT_NEAR(tables.chance(match, x, y), Poisson(home, x) * Poisson(away, y), 1e-9)
                    << match << ' ' << x << ':' << y;
    }
    // Fixed outcome shares: each outcome's scorelines scaled to its share.
    std::array<double, 3> outcome{};
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            outcome[x > y ? 0 : x == y ? 1 : 2] += tables.chance(2, x, y);
    EXPECT_NEAR(outcome[0], 0.45, 1e-9);
    EXPECT_NEAR(outcome[1], 0.27, 1e-9);
    EXPECT_NEAR(outcome[2], 0.28, 1e-9);

    // Drawn: the frequencies follow the chances; the gains carry the goals.
    ForecastRandom random(3, 0);
    const int draws = 200000;
    std::array<int, 4> seen{}; // 0:0, 1:0, 0:1, 2:1 of match 0
    for (int i = 0; i < draws; ++i) {
        const KeyGains &g = tables.draw(0, random.next());
        for (int k = 0; k < 4; ++k) {
            const int x = std::array{0, 1, 0, 2}[k], y = std::array{0, 0, 1, 1}[k];
            seen[k] += g.home == KeyGain(x, y) && g.away == KeyGain(y, x);
        }
    }
    for (int k = 0; k < 4; ++k) {
        const double p = Poisson(1.6, std::array{0, 1, 0, 2}[k]) * Poisson(1.15, std::array{0, 0, 1, 1}[k]);
        EXPECT_NEAR(seen[k] / double(draws), p, 4 * std::sqrt(p * (1 - p) / draws)) << k;
    }
}

// The packed gains add up to the keys the table engine packs from a row.
TEST(ScorelineTables, KeyGainsAddToTheEnginesKeys)
{
    const quint64 start = RankKey(qint16(10), qint16(-3), qint16(7), qint16(9));
    EXPECT_EQ(start + KeyGain(1, 4), RankKey(qint16(10), qint16(-6), qint16(8), qint16(9)));
    EXPECT_EQ(start + KeyGain(4, 1), RankKey(qint16(13), qint16(0), qint16(11), qint16(9)));
    EXPECT_EQ(start + KeyGain(2, 2) + KeyGain(0, 5), RankKey(qint16(11), qint16(-8), qint16(9), qint16(9)));
}

TEST(ForecastModel, DrawnStrengthsScatterAroundTodaysValues)
{
    ForecastState st = OneOpenMatch();
    st.rows[0].GoalsFor = 30;
    const GoalModel today = MakeGoalModel(st, 10);
    ForecastRandom random(11, 0);
    const int draws = 20000;
    double sum = 0, sumSquares = 0;
    for (int i = 0; i < draws; ++i) {
        const double a = DrawGoalModel(st, 10, random).attack[0];
        sum += a;
        sumSquares += a * a;
    }
    const double mean = sum / draws, var = sumSquares / draws - mean * mean;
    // Gamma(shape 30 + 10 mu, rate 30) / mu: variance shape / rate^2 / mu^2.
    const double mu = 1.375, shape = 30 + 10 * mu;
    EXPECT_NEAR(mean, today.attack[0], 4 * std::sqrt(var / draws));
    EXPECT_NEAR(var, shape / (30.0 * 30) / (mu * mu), 0.05 * var);
}

TEST(ForecastSimulation, OneOpenMatchFollowsThePoissonOutcomes)
{
    const ForecastState st = OneOpenMatch();
    const auto [h, a] = ForecastSimulator(st).expectedGoals(0);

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
    // Fixed strengths, and strengths drawn per block from the block's generator.
    for (const ForecastModel model : {ForecastModel{}, ForecastModel{10, true, {}}}) {
        const ForecastSimulator sim(st, model);
        const ForecastCounts one = RunForecast(sim, runs, 42, 1);
        for (int threads : {2, 3, 7}) {
            const ForecastCounts again = RunForecast(sim, runs, 42, threads);
            EXPECT_EQ(again.place, one.place) << threads;
            EXPECT_EQ(again.pointsSum, one.pointsSum) << threads;
        }
        EXPECT_NE(RunForecast(sim, runs, 43, 2).place, one.place);
        EXPECT_EQ(one.runs, runs);
    }
    EXPECT_NE(RunForecast(ForecastSimulator(st, {10, true, {}}), runs, 42, 1).place,
              SimulateForecast(st, runs, 42, 1).place);
}

TEST(ForecastSimulation, CancelStopsBetweenBlocks)
{
    const ForecastState st = OneOpenMatch();
    std::atomic<bool> cancel{true};
    EXPECT_EQ(SimulateForecast(st, 100000, 1, 2, &cancel).runs, 0u);
}
