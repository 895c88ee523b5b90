// The print job line by line: golden printouts of a small season and the
// field rules of single lines.
#include "output/print_job.h"
#include "output/text_printer.h"
#include "output_fixture.h"

#include "core/cp1252.h"

#include <gtest/gtest.h>

using namespace ktf;

namespace {

struct Job {
    const char *golden;
    qint16 day;
    bool table;
    bool matchDay;
};

// Prints one league job into an in-memory TextPrinter at the fixture's fixed moment, so the footer
// stays the same from run to run as the golden files need.
TextPrinter runJob(const SeasonState &season, qint16 day, bool table, bool matchDay)
{
    const FixedClock clock(test::OutputMoment());
    TextPrinter printer;
    // Here day is the one-based match day, unlike the zero-based index that HtmlExport takes.
    PrintLeagueJob(printer, {season.Grid, season.MainTable, clock}, day, test::kOutputLeague, table,
                   matchDay);
    return printer;
}

} // namespace

TEST(PrintJob, PrintoutsMatchGoldenFiles)
{
    const auto season = test::OutputSeason();
    const Job jobs[] = {{"print-both-day1.txt", 1, true, true},
                        {"print-table-day3.txt", 3, true, false},
                        {"print-matchday-day3.txt", 3, false, true}};
    for (const Job &job : jobs) {
        SCOPED_TRACE(job.golden);
        const TextPrinter printer = runJob(*season, job.day, job.table, job.matchDay);
        // Each job opens exactly one document, and every line it prints is set in Courier New.
        EXPECT_EQ(printer.Documents(), 1);
        for (const PrintedLine &line : printer.Lines())
            EXPECT_EQ(line.font, "Courier New");
        // The golden files hold AnnotatedText, and KTF_UPDATE_GOLDEN rewrites them.
        EXPECT_TRUE(test::MatchesGolden(QString::fromLatin1(job.golden), printer.AnnotatedText()));
    }
}

TEST(PrintJob, EndsAnOpenDocumentFirstAndPrintsNothingOutsideTheSeason)
{
    const auto season = test::OutputSeason();
    const FixedClock clock(test::OutputMoment());
    TextPrinter printer;
    // This line leaves a document open; the job must end it before starting its own, which gives
    // two documents.
    printer.PrintLine("offen");
    PrintLeagueJob(printer, {season->Grid, season->MainTable, clock}, 2, 0, true, false);
    EXPECT_EQ(printer.Documents(), 2);

    // Days 0, 35 and -1 lie outside the season's match days, so the job prints no line at all.
    for (qint16 day : {0, 35, -1}) {
        TextPrinter none;
        PrintLeagueJob(none, {season->Grid, season->MainTable, clock}, day, 0, true, true);
        EXPECT_TRUE(none.Lines().isEmpty()) << day;
    }
    TextPrinter noLeague;
    // League index 6 yields no output either.
    PrintLeagueJob(noLeague, {season->Grid, season->MainTable, clock}, 1, 6, true, true);
    EXPECT_TRUE(noLeague.Lines().isEmpty());
}

TEST(PrintJob, TableTakesTheMainTablesDeductions)
{
    auto season = test::OutputSeason();
    // Reads the points, the last four characters of Dortmund's table line, with the padding
    // trimmed.
    auto pointsOfSlot0 = [&] { // Borussia Dortmund, 3 points after day 1
        const TextPrinter printer = runJob(*season, 1, true, false);
        for (const PrintedLine &l : printer.Lines())
            if (l.text.contains("Borussia Dortmund"))
                return l.text.right(4).trimmed();
        return QByteArray();
    };
    EXPECT_EQ(pointsOfSlot0(), "3");
    // With a deduction of 2 in MainTable, the printed 3 points become 1.
    season->MainTable.row(0, 0)->Deduction = 2;
    EXPECT_EQ(pointsOfSlot0(), "1");
}

TEST(PrintJob, MatchDayLineFields)
{
    struct Case {
        const char *home;
        const char *away;
        const char *kickOff;
        int homeGoals, awayGoals; // -1: no result
        const char8_t *expected;
    };
    // Longer than both name fields, so it shows how names are cut.
    const QByteArray longName = "Ein sehr langer Vereinsname mit Zusatz"; // 38 characters
    // Each expected line holds the weekday before the date, the home name padded to its field, a
    // dash, the away name and the score right-aligned, so that 2:1 and 10:0 end in the same
    // column; an open match shows only the colon.
    const Case cases[] = {
        {"Hamburger SV", "FC Augsburg", "17.12.11 15:30", 2, 1,
         u8" Sa 17.12.11 15:30  Hamburger SV                - FC Augsburg                2:1  "},
        {"Hamburger SV", "FC Augsburg", "17.12.11 15:30", 10, 0,
         u8" Sa 17.12.11 15:30  Hamburger SV                - FC Augsburg               10:0  "},
        {"Hamburger SV", "FC Augsburg", "18.12.11 15:30", -1, -1,
         u8" So 18.12.11 15:30  Hamburger SV                - FC Augsburg                 :   "},
        // Names longer than their fields are cut so the result column stays.
        {longName.constData(), "1. FC Köln", "16.12.11 20:30", 3, 0,
         u8" Fr 16.12.11 20:30  Ein sehr langer Vereinsname - 1. FC Köln                 3:0  "},
        {"Hamburger SV", longName.constData(), "16.12.11 20:30", 0, 0,
         u8" Fr 16.12.11 20:30  Hamburger SV                - Ein sehr langer Vereinsna  0:0  "},
        // A kick-off that is no date keeps the columns in place.
        {"Hamburger SV", "FC Augsburg", "verlegt", -1, -1,
         u8"    verlegt  Hamburger SV                - FC Augsburg                        :   "},
    };
    for (const Case &c : cases) {
        MatchRecord m;
        m.HomeTeam = cp(reinterpret_cast<const char8_t *>(c.home));
        m.AwayTeam = cp(reinterpret_cast<const char8_t *>(c.away));
        m.KickOff = c.kickOff;
        // Negative goals in a case mean no result: Played is false and both goals are stored as 0.
        m.Played = c.homeGoals >= 0;
        m.HomeGoals = static_cast<qint16>(std::max(c.homeGoals, 0));
        m.AwayGoals = static_cast<qint16>(std::max(c.awayGoals, 0));
        // MatchDayLine returns Windows-1252 bytes, so they are decoded before being compared with
        // the UTF-8 expectation.
        EXPECT_EQ(fromCp1252(MatchDayLine(m)), QString::fromUtf8(reinterpret_cast<const char *>(c.expected)));
        // Each line is 82 bytes whatever the names, score or kick-off; ö counts as one byte in
        // Windows-1252.
        EXPECT_EQ(MatchDayLine(m).size(), 82);
    }
}

TEST(PrintJob, TableLineFields)
{
    TableRow row;
    row.Rank = 12;
    row.Team = cp(u8"1. FC Köln");
    row.Games = 17;
    row.Won = 6;
    row.Drawn = 3;
    row.Lost = 8;
    row.GoalsFor = 27;
    row.GoalsAgainst = 32;
    row.GoalDiff = -5;
    row.Points = 21;
    // The second argument of TableLine appears in the parentheses, right-aligned in two places.
    EXPECT_EQ(fromCp1252(TableLine(row, 9)),
              QString::fromUtf8("   12.( 9) 1. FC Köln                17    6  3  8   27:32     -5    21"));
    // A second argument of 0 prints as -- in the parentheses.
    EXPECT_EQ(TableLine(row, 0).mid(5, 6), ".(--) ");

    row.Team = "Ein sehr langer Vereinsname mit Zusatz";
    // The 38-character name is cut to 26 characters so that the games count 17 follows without a
    // gap, and the line is 71 bytes long.
    const QByteArray cut = TableLine(row, 9);
    EXPECT_EQ(cut.size(), 71);
    EXPECT_EQ(cut.mid(11, 28), "Ein sehr langer Vereinsnam17");
}
