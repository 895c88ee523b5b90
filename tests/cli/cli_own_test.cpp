// ktf-cli own, and own results through table and download, as child processes.
#include "cli_runner.h"
#include "core/own_results_store.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "tests/support/server_process.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ktf;
using ktf::test::CliRun;

namespace {

class CliOwn : public ktf::test::CliFixture {
protected:
    // The stored copy of `serverText` for the 1. Bundesliga with own results
    // typed over it: Leverkusen - Hannover (day 1, not played) 1:1 and
    // Dortmund - Bayern (day 2, officially 0:3) 2:0.
    void storeWithOwnResults(const QByteArray &serverText)
    {
        auto grid = std::make_unique<MatchGrid>();
        LeagueTable table;
        SilentStatus status;
        SilentUi ui;
        ParseSeasonRecords(*grid, table, serverText, 0, status, ui);
        OwnResults records;
        for (const OwnResult &own : {OwnResult{1, 1, 3, {true, 1, 1}, {}},
                                     OwnResult{2, 0, 2, {true, 2, 0}, {true, 0, 3}}}) {
            const FixturePlace at = FindFixture(*grid, 0, own.HomeSlot, own.AwaySlot);
            if (!at.found())
                continue;
            SetValue(*grid->at(at.slot, 0, at.dayIndex), own.Own);
            records.append(own);
        }
        settings().WriteSettings({{SecData, SeasonStore::StoredDataKey(0),
                                   ScrambleText(StoredRecordText(*grid, 0))},
                                  {SecData, OwnResultsKey(0), OwnResultsText(records)}});
    }
    SettingsStore settings() const { return SettingsStore(home.filePath(QStringLiteral("KTF1112.ini"))); }
    CliRun own(const QStringList &more = {})
    {
        return run(QStringList{QStringLiteral("own"), QStringLiteral("--league=0")} + more, "2011-08-21");
    }
    CliRun table(const QStringList &more = {})
    {
        return run(QStringList{QStringLiteral("table"), QStringLiteral("--league=0")} + more, "2011-08-21");
    }
};

} // namespace

TEST_F(CliOwn, ListsTheOwnResultsAndResetsThem)
{
    EXPECT_EQ(own().code, 0) << "none is no failure";
    EXPECT_TRUE(own().out.isEmpty());

    storeWithOwnResults(test::kTwoDays);
    const CliRun listed = own();
    EXPECT_EQ(listed.code, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, QByteArray("1\t13.08.11 15:30\tBayer Leverkusen\tHannover 96\t1:1\t\n"
                                     "2\t20.08.11 15:30\tBorussia Dortmund\tBayern M\xc3\xbcnchen\t2:0\t0:3\n"));

    // The stored table counts them; the season file alone does not.
    const QString file = writeFile(QStringLiteral("season.txt"), test::kTwoDays);
    const QStringList season{QStringLiteral("--season"), file};
    EXPECT_NE(table().out, table(season).out);

    const CliRun reset = own({QStringLiteral("--reset")});
    EXPECT_EQ(reset.code, 0) << reset.err.toStdString();
    EXPECT_TRUE(reset.out.isEmpty());
    EXPECT_TRUE(own().out.isEmpty());
    EXPECT_EQ(table().out, table(season).out);
    EXPECT_EQ(settings().ReadSetting(SecData, OwnResultsKey(0), "<none>"), "");
}

TEST_F(CliOwn, ADownloadTellsTheOwnResultsItReplacedOnStandardError)
{
    test::ServerProcess server;
    ASSERT_TRUE(server.start({{0, test::kDayOne}}));
    // Bayern - Hamburg typed 0:0 before the server had its 1:1.
    storeWithOwnResults(test::kDayOne);
    SettingsStore s = settings();
    s.WriteSetting(SecData, OwnResultsKey(0), "1|1|3|1|1||;1|2|7|0|0||");

    const CliRun got = test::RunCli({QStringLiteral("download"), QStringLiteral("--league=0"), QStringLiteral("--force")},
                              home.path(),
                              {{QStringLiteral("KTF_SERVER"), QString::fromLatin1(server.address)},
                               {QStringLiteral("KTF_TODAY"), QStringLiteral("2011-08-14")}});
    EXPECT_EQ(got.code, 0) << got.err.toStdString();
    EXPECT_EQ(got.err, QByteArray("Eigene Ergebnisse ersetzt: 1 Spiel hat inzwischen ein amtliches Ergebnis.\n"
                                  "13.08.11 Bayern M\xc3\xbcnchen - Hamburger SV: eigenes 0:0, amtlich 1:1\n"));
    EXPECT_EQ(settings().ReadSetting(SecData, OwnResultsKey(0), "<none>"), "1|1|3|1|1||");
    EXPECT_EQ(own().out, QByteArray("1\t13.08.11 15:30\tBayer Leverkusen\tHannover 96\t1:1\t\n"));
}
