// The real 2011/12 results in the server's record format: the parsed season
// must give the published final table, and every league must survive the
// stored copy unchanged.
#include "core/cp1252.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/table_engine.h"
#include "tests/support/recording_ports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// One file per league index, named leagueN.txt under the build-set KTF_SEASON_DATA_DIR.
QString seasonFile(int league)
{
    return QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(league);
}

QByteArray readSeason(int league)
{
    QFile f(seasonFile(league));
    // An unreadable file gives empty text rather than failing here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SeasonRealData, BundesligaFinalTableEqualsThePublishedOne)
{
    if (!QFile::exists(seasonFile(0)))
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;

    MatchGrid grid;
    LeagueTable table;
    test::RecordingStatus status;
    test::RecordingUi ui;
    // League 0 has 18 teams and a 34-day season.
    ParseSeasonRecords(grid, table, readSeason(0), 0, status, ui);
    const FixedClock clock(QDate(2012, 6, 30));
    // The table as of day 34, the last day of this league, for league 0.
    const LeagueTable final = ComputeTableAt(grid, 34, 0, clock);

    struct Row {
        const char8_t *team;
        int won, drawn, lost, goalsFor, goalsAgainst, points;
    };
    // Official final standings 2011/12, positions 1 to 18.
    const Row published[] = {
        {u8"Borussia Dortmund", 25, 6, 3, 80, 25, 81},
        {u8"Bayern München", 23, 4, 7, 77, 22, 73},
        {u8"FC Schalke 04", 20, 4, 10, 74, 44, 64},
        {u8"Bor. Mönchengladbach", 17, 9, 8, 49, 24, 60},
        {u8"Bayer Leverkusen", 15, 9, 10, 52, 44, 54},
        {u8"VfB Stuttgart", 15, 8, 11, 63, 46, 53},
        {u8"Hannover 96", 12, 12, 10, 41, 45, 48},
        {u8"VfL Wolfsburg", 13, 5, 16, 47, 60, 44},
        {u8"Werder Bremen", 11, 9, 14, 49, 58, 42},
        {u8"1. FC Nürnberg", 12, 6, 16, 38, 49, 42},
        {u8"1899 Hoffenheim", 10, 11, 13, 41, 47, 41},
        {u8"SC Freiburg", 10, 10, 14, 45, 61, 40},
        {u8"1. FSV Mainz 05", 9, 12, 13, 47, 51, 39},
        {u8"FC Augsburg", 8, 14, 12, 36, 49, 38},
        {u8"Hamburger SV", 8, 12, 14, 35, 57, 36},
        {u8"Hertha BSC", 7, 10, 17, 38, 64, 31},
        {u8"1. FC Köln", 8, 6, 20, 39, 75, 30},
        {u8"1. FC Kaiserslautern", 4, 11, 19, 24, 54, 23},
    };
    for (int pos = 1; pos <= 18; ++pos) {
        const Row &p = published[pos - 1];
        // slotAtRank maps a table position to a team slot, and row reads that slot's row for the
        // league.
        const TableRow *r = final.row(0, final.slotAtRank(0, pos));
        ASSERT_NE(r, nullptr) << "position " << pos;
        SCOPED_TRACE("position " + std::to_string(pos));
        EXPECT_EQ(r->Team, cp(p.team));
        EXPECT_EQ(r->Games, 34);
        EXPECT_EQ(r->Won, p.won);
        EXPECT_EQ(r->Drawn, p.drawn);
        EXPECT_EQ(r->Lost, p.lost);
        EXPECT_EQ(r->GoalsFor, p.goalsFor);
        EXPECT_EQ(r->GoalsAgainst, p.goalsAgainst);
        EXPECT_EQ(r->GoalDiff, p.goalsFor - p.goalsAgainst);
        EXPECT_EQ(r->Points, p.points);
    }
    // Every one of the 306 records was taken: nothing was skipped.
    int played = 0;
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < kMatchSlots; ++s)
            played += grid.get(s, 0, d).Played;
    EXPECT_EQ(played, 306);
    // One pending-event call per record parsed.
    EXPECT_EQ(ui.pendingEvents, 306);
}

TEST(SeasonRealData, EveryLeagueRoundTripsThroughTheStoredCopy)
{
    if (!QDir(QStringLiteral(KTF_SEASON_DATA_DIR)).exists())
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;

    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    UnreachableSource source;
    test::RecordingUi ui;
    test::RecordingStatus status;
    const FixedClock clock(QDate(2012, 6, 30));
    SeasonState saved;
    SeasonStore store(saved, settings, source, ui, clock);

    int files = 0;
    for (int league = 0; league < kLeagueCount; ++league) {
        if (!QFile::exists(seasonFile(league)))
            continue;
        ++files;
        store.ParseSeasonData(readSeason(league), status, league);
        // Each league is saved right after it is parsed, so saved holds every available league at
        // once.
        store.SaveSeasonData(league);
    }
    ASSERT_GT(files, 0);

    // A second SettingsStore and SeasonStore on the same path start from nothing but the file, so
    // equal fields show the stored copy carries them all.
    SettingsStore reopened(settings.path());
    SeasonState loaded;
    SeasonStore again(loaded, reopened, source, ui, clock);
    for (int league = 0; league < kLeagueCount; ++league) {
        if (!QFile::exists(seasonFile(league)))
            continue;
        ASSERT_TRUE(again.LoadStoredSeasonData(status, league)) << "league " << league;
        for (int d = 0; d < kMatchDays; ++d) {
            for (int s = 0; s < kMatchSlots; ++s) {
                const MatchRecord &a = saved.Grid.get(s, league, d);
                const MatchRecord &b = loaded.Grid.get(s, league, d);
                SCOPED_TRACE("league " + std::to_string(league) + " day " + std::to_string(d + 1) +
                             " slot " + std::to_string(s));
                EXPECT_EQ(b.HomeTeam, a.HomeTeam);
                EXPECT_EQ(b.AwayTeam, a.AwayTeam);
                EXPECT_EQ(b.HomeGoals, a.HomeGoals);
                EXPECT_EQ(b.AwayGoals, a.AwayGoals);
                EXPECT_EQ(b.Played, a.Played);
                EXPECT_EQ(b.KickOff, a.KickOff);
            }
        }
    }
    // No message means no copy was found damaged on reading back.
    EXPECT_TRUE(ui.messages.isEmpty());
}
