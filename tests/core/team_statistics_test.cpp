// The statistics' numbers: position history, last begun match day, reachable
// positions and the darker shade of a position colour.
#include "core/position_history.h"
#include "core/table_engine.h"
#include "core/team_statistics.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/season_text_fixture.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

using namespace ktf;

namespace ktf {
void PrintTo(const PlacementRange &r, std::ostream *os) { *os << r.best << ".." << r.worst; }
} // namespace ktf

namespace {

const FixedClock kClock(QDate(2012, 3, 1));

// The history as the plain reading has it: a fresh table per league and day,
// with the deductions of the main table.
void ExpectEqualsDayByDayTables(const PositionHistory &h, const MatchGrid &g, const LeagueTable &main)
{
    for (int l = 0; l < kLeagueCount; ++l)
        for (qint16 day = 1; day <= kMatchDays; ++day) {
            qint16 upto = day;
            const LeagueTable t = ComputeTableWithDeductions(g, main, upto, l, kClock);
            for (int s = 0; s < kTeamSlots; ++s)
                ASSERT_EQ(h.at(day, s, l), t.row(l, s)->Rank)
                    << "league " << l << " day " << day << " slot " << s;
            ASSERT_EQ(h.at(day, 20, l), 0);
        }
}

// Random fixtures on every one of the 38 days of every league: free team
// names, unplayed results, a team twice on one day or against itself, goals
// large enough to wrap the 16-bit counts.
void FillRandomly(MatchGrid &g, QRandomGenerator &rng)
{
    for (int l = 0; l < kLeagueCount; ++l)
        for (int d = 1; d <= kMatchDays; ++d)
            for (int m = 0; m < kMatchSlots; ++m) {
                if (rng.bounded(4) == 0)
                    continue;
                const bool huge = rng.bounded(50) == 0;
                test::SetMatch(g, l, d, m, int(rng.bounded(20)), int(rng.bounded(20)),
                               huge ? 30000 : int(rng.bounded(6)) - 1, int(rng.bounded(5)));
            }
}

} // namespace

TEST(PositionHistory, EqualsTheTableOfEveryDayOnRandomGrids)
{
    QRandomGenerator rng(20120301);
    test::RecordingUi ui;
    auto h = std::make_unique<PositionHistory>();
    for (int iter = 0; iter < 25; ++iter) {
        SCOPED_TRACE(iter);
        auto g = std::make_unique<MatchGrid>();
        FillRandomly(*g, rng);
        // Every other grid with a few deductions, as the main table holds them.
        auto main = std::make_unique<LeagueTable>();
        for (int l = 0; l < kLeagueCount && iter % 2; ++l)
            for (int k = 0; k < 3; ++k)
                main->row(l, int(rng.bounded(20)))->Deduction = qint16(rng.bounded(1, 10));
        ComputePositionHistory(*h, *g, *main, ui); // refilled over the previous grid's history
        ExpectEqualsDayByDayTables(*h, *g, *main);
    }
    // Events are processed once before each slot of each day and league.
    EXPECT_EQ(ui.pendingEvents, 25 * kLeagueCount * kMatchDays * kTeamSlots);
}

TEST(PositionHistory, RealSeasonRepeatsTheFinalTableAfterTheLastDay)
{
    auto g = std::make_unique<MatchGrid>();
    int loaded = 0;
    for (int l = 0; l < kLeagueCount; ++l)
        loaded += test::LoadSeasonText(*g, l, QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(l));
    if (loaded == 0)
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;

    // Regionalliga Nord's one deduction: SV Wilhelmshaven (slot 11) lost 6
    // points and ended 13th instead of 12th.
    auto main = std::make_unique<LeagueTable>();
    main->row(3, 11)->Deduction = 6;
    PositionHistory h;
    SilentUi ui;
    ComputePositionHistory(h, *g, *main, ui);
    ExpectEqualsDayByDayTables(h, *g, *main);
    if (h.at(kMatchDays, 11, 3) != 0) { // Regionalliga Nord loaded
        EXPECT_EQ(h.at(kMatchDays, 11, 3), 13);
    }
    for (int l = 0; l < kLeagueCount; ++l)
        for (int day = MatchDayCount(l) + 1; day <= kMatchDays; ++day)
            for (int s = 0; s < kTeamSlots; ++s)
                EXPECT_EQ(h.at(day, s, l), h.at(MatchDayCount(l), s, l)) << l << " " << day;
    if (QFile::exists(QStringLiteral(KTF_SEASON_DATA_DIR "/league0.txt"))) {
        EXPECT_EQ(h.at(34, 0, 0), 1);  // Borussia Dortmund, champion
        EXPECT_EQ(h.at(34, 6, 0), 18); // 1. FC Kaiserslautern, last
    }
}

TEST(LastBegunMatchDay, HighestDayWithAMatchBeforeToday)
{
    MatchGrid g;
    test::FillRoundRobin(g, 0, 0); // weekly from Friday 05.08.11, nothing played
    // A postponed match of day 3 moved behind day 5; day 4 lies wholly ahead.
    g.at(0, 0, 2)->KickOff = "14.09.11 20:30";
    struct Case { QDate today; int day; };
    const Case cases[] = {
        {QDate(2011, 7, 1), 0},   // season not begun
        {QDate(2011, 8, 5), 0},   // matches of today have not begun
        {QDate(2011, 8, 6), 1},
        {QDate(2011, 8, 20), 3},  // day 3 begun, though its first match lies ahead
        {QDate(2011, 8, 26), 3},  // day 4 is today
        {QDate(2011, 8, 27), 4},
        {QDate(2011, 9, 3), 5},
        {QDate(2012, 9, 1), 34},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LastBegunMatchDay(g, 0, FixedClock(c.today)), c.day) << c.today.toString().toStdString();
    // An unreadable date ends the scan with what was found so far.
    g.at(0, 0, 9)->KickOff = "";
    EXPECT_EQ(LastBegunMatchDay(g, 0, FixedClock(QDate(2012, 9, 1))), 9);
    EXPECT_EQ(LastBegunMatchDay(g, 7, FixedClock(QDate(2012, 9, 1))), 0);
}

TEST(PossiblePlacementRange, SameGainForAllAndLevelPointsReachable)
{
    // 1. Bundesliga after day 30: 60, 40, 40, 38, 36 and 13 clubs on 20.
    LeagueTable t;
    const int points[] = {60, 40, 40, 38, 36};
    for (int s = 0; s < kTeamSlots; ++s)
        t.row(0, s)->Points = qint16(s < 5 ? points[s] : s < 18 ? 20 : -99);
    struct Case { int slot; int current; int column; PlacementRange rows; };
    const Case cases[] = {
        {1, 30, 30, {1, 3}},  // gain 3: the leader is out of reach, 38 can pass, 36 cannot
        {1, 30, 33, {1, 4}},  // gain 12: now 36 can pass too, 20 still cannot
        {2, 30, 30, {1, 3}},  // level on points: each counts the other as reachable
        {0, 30, 33, {0, 0}},  // more than the gain ahead of everyone
        {0, 25, 33, {0, 4}},  // gain 27: 40 + 27 > 60, so four may still draw level
        {5, 30, 31, {5, 17}}, // gain 6: nobody above within reach, all on 20 may pass
        {18, 30, 30, {}},     // a free slot is outside the league
    };
    for (const Case &c : cases)
        EXPECT_EQ(PossiblePlacementRange(t, 0, c.slot, c.current, c.column), c.rows)
            << c.slot << " " << c.column;
    EXPECT_EQ(PossiblePlacementRange(t, 6, 0, 30, 30), PlacementRange{});
}

TEST(DarkenColourString, HighDigitsLoweredByThree)
{
    struct Case { const char *in, *out; };
    const Case cases[] = {
        {"&HAFEFFF", "&H7FBFCF"},
        {"&H2F0FFF", "&H0F0FCF"},
        {"&H000000", "&H000000"},
        {"&H3D6E9F", "&H0D3E6F"},
        {"&HafefFF", "&H7fBfCF"}, // low digits stay as written
        {"&HC8D0", "&H98A0"},     // short: what is there is darkened
        {"xyzxyzxy", "xyzxyzxy"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DarkenColourString(c.in), QByteArray(c.out)) << c.in;
    // Every high digit: 0..2 -> 0, 3..F -> three lower.
    const char digits[] = "0123456789ABCDEF";
    for (int h = 0; h < 16; ++h) {
        const char d = digits[h], e = digits[h > 3 ? h - 3 : 0];
        EXPECT_EQ(DarkenColourString(QByteArray("&H") + d + '5' + d + '5' + d + '5'),
                  QByteArray("&H") + e + '5' + e + '5' + e + '5');
    }
    std::uint32_t rgb = 0;
    ASSERT_TRUE(ReadColourLiteral(DarkenColourString("&HAFEFFF"), rgb));
    EXPECT_EQ(rgb, 0xCFBF7Fu);
    EXPECT_FALSE(ReadColourLiteral("&HXYZ", rgb));
    EXPECT_EQ(rgb, 0xCFBF7Fu);
}
