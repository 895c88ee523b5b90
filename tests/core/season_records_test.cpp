/*
 * Tests the server record parser ParseSeasonRecords, the stored text that StoredRecordText writes
 * and ReadStoredRecordText reads back, and ParseInt16. Server text is a ';'-separated list of
 * '|'-separated records: day, kick-off, home and away team index, home and away goals; an empty
 * day or kick-off carries the previous one over, and each record takes the next slot of its day.
 * The helpers parse into a fresh Parsed bundle and compare one slot at a time against the league's
 * default team list, with cleared() giving the state a parsed league's slots start from.
 */
#include "core/cp1252.h"
#include "core/season_records.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/recording_ports.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ktf;
using ktf::test::RecordingStatus;
using ktf::test::RecordingUi;

namespace {

// A fresh grid, table and pair of recorders for each parse, so no case sees another's state.
struct Parsed {
    MatchGrid grid;
    LeagueTable table;
    RecordingStatus status;
    RecordingUi ui;
};

void parse(Parsed &p, const QByteArray &text, int league)
{
    ParseSeasonRecords(p.grid, p.table, text, league, p.status, p.ui);
}

// What one match slot must hold after parsing; team slots -1 mean "no team".
struct Slot {
    int day;
    int slot;
    int home;
    int away;
    int homeGoals;
    int awayGoals;
    bool played;
    const char *kickOff;
};

// Team indices in Slot are positions in DefaultTeamList for the league; day is 1-based while the
// grid takes a 0-based day index, hence e.day - 1.
void expectSlot(const MatchGrid &grid, int league, const Slot &e, const std::string &label)
{
    const MatchRecord &r = grid.get(e.slot, league, e.day - 1);
    const QList<Text> teams = DefaultTeamList(league);
    SCOPED_TRACE(label + " day " + std::to_string(e.day) + " slot " + std::to_string(e.slot));
    EXPECT_EQ(r.HomeTeam, e.home < 0 ? Text() : teams[e.home]);
    EXPECT_EQ(r.AwayTeam, e.away < 0 ? Text() : teams[e.away]);
    EXPECT_EQ(r.HomeGoals, e.homeGoals);
    EXPECT_EQ(r.AwayGoals, e.awayGoals);
    EXPECT_EQ(r.Played, e.played);
    EXPECT_EQ(r.KickOff, QByteArray(e.kickOff));
}

// Parsing first clears the league's slots to no teams, goals -1, unplayed and no kick-off; slots
// no valid record reaches keep this.
constexpr Slot cleared(int day, int slot) { return {day, slot, -1, -1, -1, -1, false, ""}; }

} // namespace

TEST(ParseSeasonRecords, RecordsShorthandAndSkippedRecords)
{
    struct Case {
        const char *name;
        int league;
        const char *text;
        std::vector<Slot> expect;
    };
    // Kick-off 1308111530 becomes "13.08.11 15:30"; a six-digit date gives "13.08.11 :". A record
    // with five fields, a day of 0, 39 or "x", a team index outside the league or not a number, or
    // goals not a whole number from 0 to 99, is skipped yet uses up its slot; after a bad day the
    // following dayless records are skipped too. League 0 has 18 teams, so nine slots a day: a
    // tenth record on day 1 is dropped and slot 9 keeps goals 0, never cleared, while 20-team
    // league 2 fills slot 9.
    const Case cases[] = {
        {"the two example records", 0, "1|1308111530|0|7|2|1;||1|2||",
         {{1, 0, 0, 7, 2, 1, true, "13.08.11 15:30"},
          {1, 1, 1, 2, -1, -1, false, "13.08.11 15:30"},
          cleared(1, 2)}},
        {"a five-field record keeps its slot", 0,
         "1|1308111530|0|7|2|1;1|1308111530|1|2|3;1|1408111730|3|4|0|0",
         {{1, 0, 0, 7, 2, 1, true, "13.08.11 15:30"},
          cleared(1, 1),
          {1, 2, 3, 4, 0, 0, true, "14.08.11 17:30"}}},
        {"a day jump starts the new day at slot 0", 0,
         "1|1308111530|0|7|2|1;3|2708111530|1|2|1|1;|2808111530|3|4||",
         {{3, 0, 1, 2, 1, 1, true, "27.08.11 15:30"},
          {3, 1, 3, 4, -1, -1, false, "28.08.11 15:30"},
          cleared(2, 0)}},
        {"home goals alone leave the match unplayed", 0, "1|1308111530|0|7|2|",
         {{1, 0, 0, 7, 2, -1, false, "13.08.11 15:30"}}},
        {"a short date gives empty pieces", 0, "1|130811|0|7||;1||1|2||",
         {{1, 0, 0, 7, -1, -1, false, "13.08.11 :"}, {1, 1, 1, 2, -1, -1, false, "13.08.11 :"}}},
        {"goals below 0 or above 99 are skipped", 0,
         "1|1308111530|0|7|-3|1;||1|2|1|100;||3|4|32767|0;||5|6|99|0",
         {cleared(1, 0), cleared(1, 1), cleared(1, 2), {1, 3, 5, 6, 99, 0, true, "13.08.11 15:30"}}},
        {"bad team slots are skipped, the next record moves on", 0,
         "1|1308111530|20|7|1|1;||0|-1|1|1;||x|7|1|1;||0|18|1|1;||5||1|1;||3|4|2|0",
         {cleared(1, 0), cleared(1, 1), cleared(1, 2), cleared(1, 3), cleared(1, 4),
          {1, 5, 3, 4, 2, 0, true, "13.08.11 15:30"}}},
        {"bad goals are skipped", 0,
         "1|1308111530|0|7|x|1;||1|2|1.5|0;||3|4|32768|0;||5|6| 1|0;||8|9|1|0",
         {cleared(1, 0), cleared(1, 1), cleared(1, 2), cleared(1, 3),
          {1, 4, 8, 9, 1, 0, true, "13.08.11 15:30"}}},
        {"bad days and the records after them are skipped", 0,
         "39|1308111530|0|7|1|1;||1|2|1|1;0|1308111530|3|4|1|1;x|1308111530|5|6|1|1;"
         "2|2008111530|8|9|1|0",
         {{2, 0, 8, 9, 1, 0, true, "20.08.11 15:30"}, cleared(1, 0), cleared(1, 1)}},
        {"the day's last slot is the league's", 0,
         "1|1308111530|0|1|1|0;||2|3|1|0;||4|5|1|0;||6|7|1|0;||8|9|1|0;||10|11|1|0;"
         "||12|13|1|0;||14|15|1|0;||16|17|1|0;||0|2|5|5;2|2008111530|1|3|0|0",
         {{1, 8, 16, 17, 1, 0, true, "13.08.11 15:30"},
          {1, 9, -1, -1, 0, 0, false, ""}, // no fixture of this league: never written
          {2, 0, 1, 3, 0, 0, true, "20.08.11 15:30"}}},
        {"a twenty-team league uses all ten slots", 2,
         "1|1308111530|0|1|1|0;||2|3|1|0;||4|5|1|0;||6|7|1|0;||8|9|1|0;||10|11|1|0;"
         "||12|13|1|0;||14|15|1|0;||16|17|1|0;||18|19|3|3",
         {{1, 9, 18, 19, 3, 3, true, "13.08.11 15:30"}}},
    };
    for (const Case &c : cases) {
        Parsed p;
        parse(p, c.text, c.league);
        for (const Slot &e : c.expect)
            expectSlot(p.grid, c.league, e, c.name);
    }
}

TEST(ParseSeasonRecords, ClearsTheLeagueOnlyAndDrivesProgressPerRecord)
{
    Parsed p;
    // SetMatch takes league, day, slot, home and away team index and goals, as the check on
    // grid.get(3, 1, 4) below bears out.
    test::SetMatch(p.grid, 0, 5, 3, 0, 1, 4, 4);  // typed in by hand: lost on download
    test::SetMatch(p.grid, 1, 5, 3, 0, 1, 4, 4);  // another league: untouched
    p.table.row(0, 0)->Team = "stale";
    // The empty middle record counts: three records give the maximum 2, progress 0, then 0, 1, 2
    // per record, then 0 again, and one pending-event call each.
    parse(p, "1|1308111530|0|7|2|1;;1|1308111530|1|2|0|0", 0);

    expectSlot(p.grid, 0, cleared(5, 3), "typed result");
    EXPECT_EQ(p.grid.get(3, 1, 4).HomeGoals, 4);
    // The parse also resets the league's table team names to the defaults.
    EXPECT_EQ(p.table.row(0, 0)->Team, DefaultTeamList(0)[0]);
    EXPECT_EQ(p.status.maxima, QList<qint16>({2}));
    EXPECT_EQ(p.status.progress, QList<qint16>({0, 0, 1, 2, 0}));
    EXPECT_EQ(p.ui.pendingEvents, 3);

    Parsed empty;
    test::SetMatch(empty.grid, 0, 1, 0, 0, 1, 1, 1);
    // Empty text still clears the league but reports no progress and no events.
    parse(empty, "", 0);
    expectSlot(empty.grid, 0, cleared(1, 0), "empty text");
    EXPECT_TRUE(empty.status.progress.isEmpty());
    EXPECT_EQ(empty.ui.pendingEvents, 0);
}

TEST(StoredRecordText, EmptyGridAndExampleRecord)
{
    MatchGrid grid;
    // An empty grid stores 380 records of "Falsch;;0;0;;" joined by '|', ten per day.
    QList<QByteArray> records(380, "Falsch;;0;0;;");
    EXPECT_EQ(StoredRecordText(grid, 3), records.join('|'));

    test::SetMatch(grid, 0, 1, 0, 0, 7, 2, 1);
    EXPECT_TRUE(StoredRecordText(grid, 0).startsWith(
        "Wahr;13.08.11 15:30;1;2;Hamburger SV;Borussia Dortmund|Falsch;;0;0;;|"));
    // Record number = slot + 10 * day index.
    test::SetMatch(grid, 0, 2, 3, 1, 2, -1, -1, "20.08.11 18:30");
    EXPECT_EQ(StoredRecordText(grid, 0).split('|')[13],
              cp(u8"Falsch;20.08.11 18:30;-1;-1;Bayern München;Bayer Leverkusen"));
}

TEST(StoredRecordText, RoundTripsEveryField)
{
    MatchGrid grid;
    test::FillRoundRobin(grid, 4, 20);
    // Edge values, -7 and 32767 goals, an empty kick-off, a cleared home team and -32768 home
    // goals below, must all survive the round trip.
    test::SetMatch(grid, 4, 38, 9, 0, 1, -7, 32767, "");
    grid.at(9, 4, 37)->HomeTeam.clear();
    grid.at(0, 4, 0)->HomeGoals = -32768;
    const QByteArray text = StoredRecordText(grid, 4);

    MatchGrid back;
    // A result already in back must be replaced by the stored copy.
    test::SetMatch(back, 4, 1, 1, 3, 4, 9, 9); // overwritten by the stored copy
    ASSERT_TRUE(ReadStoredRecordText(back, 4, text));
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < kMatchSlots; ++s)
            ASSERT_EQ(back.get(s, 4, d), grid.get(s, 4, d)) << "day " << d << " slot " << s;
    EXPECT_EQ(back.get(0, 3, 0), MatchRecord()); // other leagues untouched
}

TEST(StoredRecordText, DamagedCopiesStopAtTheDamage)
{
    MatchGrid full;
    test::FillRoundRobin(full, 2, 38);
    const QList<QByteArray> records = StoredRecordText(full, 2).split('|');

    struct Case {
        const char *name;
        int damagedAt; // records before it are copied
        QByteArray text;
    };
    auto withRecord = [&](int at, const QByteArray &record) {
        QList<QByteArray> r = records;
        r[at] = record;
        return r.join('|');
    };
    // Per the case names the third and fourth fields are away and home goals; every case makes the
    // read return false, and the check looks at the record just before the damage and at the
    // damaged one.
    const Case cases[] = {
        {"cut after 200 records", 200, records.mid(0, 200).join('|')},
        {"five fields", 57, withRecord(57, "Wahr;13.08.11 15:30;1;2;Hamburger SV")},
        {"away goals not a number", 120, withRecord(120, "Wahr;x;a;2;A;B")},
        {"home goals beyond 16 bits", 379, withRecord(379, "Wahr;x;1;40000;A;B")},
        {"empty text", 0, QByteArray()},
    };
    for (const Case &c : cases) {
        MatchGrid grid;
        EXPECT_FALSE(ReadStoredRecordText(grid, 2, c.text)) << c.name;
        // Record n sits at slot n % 10 and day index n / 10: 57 is slot 7, day index 5.
        const int before = c.damagedAt - 1;
        // For empty text there is no record before the damage.
        if (before >= 0) {
            EXPECT_EQ(grid.get(before % 10, 2, before / 10), full.get(before % 10, 2, before / 10))
                << c.name;
        }
        EXPECT_EQ(grid.get(c.damagedAt % 10, 2, c.damagedAt / 10), MatchRecord()) << c.name;
    }
}

TEST(ParseInt16, WholeNumbersIn16BitRangeOnly)
{
    // Accepted: an optional sign and digits within -32768 to 32767; spaces, decimals, hex, empty
    // text and a lone sign fail.
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"0", 0},         {"17", 17},   {"-1", -1},       {"+5", 5},        {"32767", 32767},
        {"-32768", -32768}, {"32768", {}}, {"-32769", {}}, {"", {}},         {"-", {}},
        {" 1", {}},       {"1 ", {}},   {"1.0", {}},      {"0x10", {}},     {"99999999999", {}},
    };
    for (const auto &[text, expected] : cases) {
        qint16 v = 123;
        EXPECT_EQ(ParseInt16(text, v), expected.has_value()) << text;
        // v is checked only on success; the test makes no claim on it after a failure.
        if (expected) {
            EXPECT_EQ(v, *expected) << text;
        }
    }
}
