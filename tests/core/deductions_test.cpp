/*
 * Tests ApplyDeductions, which reads a line of "slot|points|link" records separated by ';' into
 * one league's rows of a LeagueTable and returns how many records it applied. The first test
 * covers valid, invalid and replaced records. The second loads real Regionalliga Nord results and
 * compares the final table with and without the deduction.
 */
#include "core/clock.h"
#include "core/cp1252.h"
#include "core/deductions.h"
#include "core/table_engine.h"
#include "tests/support/season_text_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ktf;

TEST(Deductions, RecordsOfTheLineBecomeTheClubsDeductions)
{
    // expected lists only nonzero slots; applied is the count ApplyDeductions must return, so a
    // later record for the same slot still counts.
    struct Case {
        const char *name;
        QByteArray line;
        QList<std::pair<int, qint16>> expected; // slot, points; every other slot 0
        int applied;
    };
    // Regionalliga Nord: 18 clubs, slots 18 and 19 are free.
    const Case cases[] = {
        {"one record", "11|6|http://a.example/x", {{11, 6}}, 1},
        {"none", "", {}, 0},
        {"two, and an empty record", "11|6|l;;3|1|", {{11, 6}, {3, 1}}, 2},
        {"no link", "0|99", {{0, 99}}, 1},
        {"later record replaces", "5|2|a;5|4|b", {{5, 4}}, 2},
        {"free slot", "18|3|l", {}, 0},
        {"slot out of range", "20|3|l;-1|3|l", {}, 0},
        {"slot no number", "x|3|l; 4|3|l", {}, 0},
        {"points 0, 100, negative", "1|0|l;2|100|l;3|-6|l", {}, 0},
        {"points no whole number", "1|6a|l;2||l;3|2.5|l", {}, 0},
        {"one field only", "11", {}, 0},
        {"a server's not-found page", "<html><title>Seite nicht gefunden</title>", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LeagueTable table;
        // A stale deduction on slot 7 shows that the league's old values are cleared even when the
        // line sets none.
        table.row(3, 7)->Deduction = 9; // from before: replaced by the line
        table.row(3, 7)->DeductionLink = "old";
        table.row(2, 7)->Deduction = 4; // another league: untouched
        EXPECT_EQ(ApplyDeductions(table, 3, c.line), c.applied);
        for (int s = 0; s < kTeamSlots; ++s) {
            qint16 want = 0;
            for (const auto &[slot, points] : c.expected)
                want = slot == s ? points : want;
            EXPECT_EQ(table.row(3, s)->Deduction, want) << "slot " << s;
            // A slot without a deduction must also have no link, including slot 7's "old" one.
            if (want == 0) {
                EXPECT_TRUE(table.row(3, s)->DeductionLink.isEmpty()) << "slot " << s;
            }
        }
        EXPECT_EQ(table.row(2, 7)->Deduction, 4);
    }
    LeagueTable table;
    // The link is everything after the second '|' up to ';', so a '|' inside it is kept.
    ApplyDeductions(table, 3, "11|6|http://a.example/x?a=1|2;5|2|b");
    EXPECT_EQ(table.row(3, 11)->DeductionLink, QByteArray("http://a.example/x?a=1|2"));
    EXPECT_EQ(table.row(3, 5)->DeductionLink, QByteArray("b"));
    // For league 6 even a well-formed record applies nothing.
    EXPECT_EQ(ApplyDeductions(table, 6, "1|1|x"), 0);
}

TEST(Deductions, RealRegionalligaNordFinalTable)
{
    const QString file = QStringLiteral(KTF_SEASON_DATA_DIR "/league3.txt");
    if (!QFile::exists(file))
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    MatchGrid grid;
    test::LoadSeasonText(grid, 3, file);
    const FixedClock clock(QDate(2012, 6, 30));
    LeagueTable main;
    ASSERT_EQ(ApplyDeductions(main, 3, "11|6|http://ktf-projekt.example/abzug/rl-nord.html"), 1);
    const int wilhelmshaven = 11;
    ASSERT_EQ(DefaultTeamList(3)[wilhelmshaven], cp(u8"SV Wilhelmshaven"));

    // As published: 12 won, 7 drawn, 57:64 goals, 37 points after the six
    // deducted, 13th ahead of Hertha BSC II on goal difference.
    qint16 day = 34;
    // Computed from the deductions in main, so 43 points less 6 gives the expected 37.
    const LeagueTable final = ComputeTableWithDeductions(grid, main, day, 3, clock);
    const TableRow &club = *final.row(3, wilhelmshaven);
    EXPECT_EQ(club.Won, 12);
    EXPECT_EQ(club.Drawn, 7);
    EXPECT_EQ(club.GoalsFor, 57);
    EXPECT_EQ(club.GoalsAgainst, 64);
    EXPECT_EQ(club.Points, 37);
    EXPECT_EQ(club.Rank, 13);
    EXPECT_EQ(final.row(3, final.slotAtRank(3, 14))->Team, QByteArray("Hertha BSC II"));
    EXPECT_EQ(club.DeductionLink, QByteArray("http://ktf-projekt.example/abzug/rl-nord.html"));

    // Without deductions the club keeps all 43 points and ranks above 13th.
    const LeagueTable plain = ComputeTableAt(grid, 34, 3, clock);
    EXPECT_EQ(plain.row(3, wilhelmshaven)->Points, 43);
    EXPECT_LT(plain.row(3, wilhelmshaven)->Rank, 13);
}
