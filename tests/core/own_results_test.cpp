// Own results: their stored text, how applying records them, how new official
// data merges with them and how the official values come back.
#include "core/own_results.h"
#include "tests/support/grid_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ktf;
using test::SetMatch;

namespace {

constexpr int kWest = 4;
constexpr int kVerl = 8, kEz = 7, kTrier = 1, kLotte = 2;
const MatchValue kUnplayed;
MatchValue played(int h, int a) { return {true, qint16(h), qint16(a)}; }

struct OwnResultsTest : ::testing::Test {
    OwnResultsTest()
    {
        // Day 26: SC Verl - Diduvuvuvud EZ not played yet, Trier - Lotte 2:2.
        SetMatch(*grid, kWest, 26, 0, kVerl, kEz, -1, -1, "13.03.12 19:00");
        SetMatch(*grid, kWest, 26, 1, kTrier, kLotte, 2, 2, "14.03.12 19:00");
    }
    MatchValue at(int day, int slot) const { return ValueOf(grid->get(slot, kWest, day - 1)); }
    // Types values into day 26 as the panel does and records them.
    void type(OwnResults &records, int slot, const MatchValue &v)
    {
        DayRecords typed = DayRecordsOf(*grid, kWest, 25);
        SetValue(typed[slot], v);
        ApplyTypedResults(records, *grid, kWest, TypedResults(*grid, kWest, 25, typed));
    }
    std::unique_ptr<MatchGrid> grid = std::make_unique<MatchGrid>();
};

} // namespace

TEST(OwnResultsText, RoundTripsAndSkipsWhatCannotBeRead)
{
    const OwnResults records = {{26, kVerl, kEz, played(1, 3), kUnplayed},
                                {26, kTrier, kLotte, kUnplayed, played(2, 2)}};
    const QByteArray text = "26|8|7|1|3||;26|1|2|||2|2";
    EXPECT_EQ(OwnResultsText(records), text);
    EXPECT_EQ(ParseOwnResults(text, kWest), records);
    EXPECT_TRUE(ParseOwnResults("", kWest).isEmpty());
    EXPECT_EQ(OwnResultsText({}), QByteArray());

    // Unreadable, or impossible in Regionalliga West (19 clubs, 38 match days).
    const char *bad[] = {"26|8|7|1|3|",    "0|8|7|1|3||",   "39|8|7|1|3||",  "26|20|7|1|3||",
                         "26|8|-1|1|3||",  "26|8|7|1|||",   "26|8|7|x|3||",  "26|8|7|1|3|||",
                         "26|8|7|1|3|2|",  "26|19|7|1|3||", "26|8|8|1|3||",  "26|8|7|100|0||",
                         "26|8|7|-7|-7||", "26|8|7|1|3|0|-1", "26|8|7|30000|0||"};
    for (const char *record : bad) {
        int skipped = -1;
        EXPECT_EQ(ParseOwnResults(QByteArray(record) + ";26|1|2|||2|2", kWest, &skipped), records.mid(1))
            << record;
        EXPECT_EQ(skipped, 1) << record;
    }
    // The league's own bounds: day 38 is one of West's, not of the 1. Bundesliga's.
    EXPECT_EQ(ParseOwnResults("38|8|7|99|0||", kWest).size(), 1);
    EXPECT_TRUE(ParseOwnResults("38|8|7|99|0||", 0).isEmpty());
    // A later record of the same fixture replaces an earlier one.
    EXPECT_EQ(ParseOwnResults("26|8|7|0|0||;26|8|7|1|3||", kWest), records.mid(0, 1));
}

TEST_F(OwnResultsTest, ApplyingRecordsTheValueReplacedAndForgetsItWhenItComesBack)
{
    OwnResults records;
    type(records, 0, played(1, 3));
    ASSERT_EQ(records, (OwnResults{{26, kVerl, kEz, played(1, 3), kUnplayed}}));
    type(records, 0, played(4, 0)); // typed again: the official value stays the first one
    ASSERT_EQ(records, (OwnResults{{26, kVerl, kEz, played(4, 0), kUnplayed}}));
    type(records, 1, kUnplayed); // an official result emptied is an own result too
    ASSERT_EQ(records.size(), 2);
    // Kept in the order of day and home slot: Trier before Verl.
    EXPECT_EQ(records[0], (OwnResult{26, kTrier, kLotte, kUnplayed, played(2, 2)}));
    EXPECT_EQ(ShownOwnResultCount(records, *grid, kWest), 2);
    EXPECT_EQ(ShownOwnResult(records, *grid, kWest, 25, 1), &records[0]);
    EXPECT_EQ(ShownOwnResult(records, *grid, kWest, 25, 2), nullptr);

    type(records, 0, kUnplayed); // the official value again
    type(records, 1, played(2, 2));
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(OwnResultsTest, NewOfficialDataKeepsDropsOrTellsEachOwnResult)
{
    const OwnResults records = {{26, kVerl, kEz, played(1, 3), kUnplayed}};
    struct Case {
        const char *what;
        MatchValue official; // of SC Verl - Diduvuvuvud EZ in the new data
        bool rescheduled;
        MatchValue shown;
        bool kept;
        bool told;
    } cases[] = {
        {"still unplayed", kUnplayed, false, played(1, 3), true, false},
        {"rescheduled", kUnplayed, true, played(1, 3), true, false},
        {"played since", played(2, 2), false, played(2, 2), false, true},
        {"played as typed", played(1, 3), false, played(1, 3), false, false},
    };
    for (const Case &c : cases) {
        auto fresh = std::make_unique<MatchGrid>();
        const int day = c.rescheduled ? 30 : 26, slot = c.rescheduled ? 3 : 0;
        SetMatch(*fresh, kWest, day, slot, kVerl, kEz, c.official.Played ? c.official.HomeGoals : -1,
                 c.official.Played ? c.official.AwayGoals : -1, "13.03.12 19:00");
        const OwnMergeResult merged = MergeOwnResults(records, *fresh, kWest);
        EXPECT_EQ(ValueOf(fresh->get(slot, kWest, day - 1)), c.shown) << c.what;
        ASSERT_EQ(merged.kept.size(), c.kept ? 1 : 0) << c.what;
        if (c.kept) {
            EXPECT_EQ(merged.kept[0].Day, day) << c.what;
        }
        EXPECT_EQ(merged.dropped.size(), c.told ? 1 : 0) << c.what;
    }

    // A fixture missing from the new data keeps its record and changes nothing.
    auto empty = std::make_unique<MatchGrid>();
    const OwnMergeResult missing = MergeOwnResults(records, *empty, kWest);
    EXPECT_EQ(missing.kept, records);
    EXPECT_TRUE(missing.dropped.isEmpty());
    EXPECT_EQ(*empty, MatchGrid());
}

TEST_F(OwnResultsTest, TheMessageNamesEveryReplacedResult)
{
    SetMatch(*grid, kWest, 26, 0, kVerl, kEz, 2, 2, "13.03.12 19:00"); // played since
    SetMatch(*grid, kWest, 26, 1, kTrier, kLotte, 0, 1, "14.03.12 19:00"); // corrected
    const OwnResults records = {{26, kVerl, kEz, played(1, 3), kUnplayed},
                                {26, kTrier, kLotte, kUnplayed, played(2, 2)}};
    const OwnMergeResult merged = MergeOwnResults(records, *grid, kWest);
    EXPECT_TRUE(merged.kept.isEmpty());
    EXPECT_EQ(DroppedOwnResultsMessage(merged.dropped),
              "Eigene Ergebnisse ersetzt: 2 Spiele haben inzwischen ein amtliches Ergebnis.\r\n"
              "13.03.12 SC Verl - Diduvuvuvud EZ: eigenes 1:3, amtlich 2:2\r\n"
              "14.03.12 Eintracht Trier - Sportfreunde Lotte: eigenes -:-, amtlich 0:1");
    EXPECT_EQ(DroppedOwnResultsMessage({}), QByteArray());
}

TEST_F(OwnResultsTest, RestoringPutsTheOfficialValuesBack)
{
    OwnResults records;
    type(records, 0, played(1, 3));
    type(records, 1, played(5, 5));
    EXPECT_EQ(RestoreOfficialResults(records, *grid, kWest, kTrier, kLotte), 1);
    EXPECT_EQ(at(26, 1), played(2, 2));
    EXPECT_EQ(at(26, 0), played(1, 3));
    ASSERT_EQ(records.size(), 1);

    type(records, 1, played(0, 0));
    EXPECT_EQ(RestoreOfficialResults(records, *grid, kWest), 2);
    EXPECT_EQ(at(26, 0), kUnplayed);
    EXPECT_EQ(at(26, 1), played(2, 2));
    EXPECT_TRUE(records.isEmpty());
}
