// ktf-cli download against ktf-server on loopback, both run as child processes.
#include "cli_runner.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "tests/support/grid_fixture.h"
#include "tests/net/scripted_server.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scratch_mount.h"
#include "tests/support/closed_address.h"
#include "tests/support/server_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;
using ktf::test::CliRun;
using ktf::test::kDayOne;
using ktf::test::RunCli;

namespace {

// Title of the message for a stored copy that does not read. Tests count it to check it appears
// exactly once.
const QByteArray kDamagedTitle = "Fehlerhafte Daten";

// Each test gets a fresh server holding day-one data for leagues 0 and 1 only, and its own
// temporary settings home.
class CliDownload : public ::testing::Test {
protected:
    // The server's error output is attached, so a failed start shows why.
    void SetUp() override { ASSERT_TRUE(server.start({{0, kDayOne}, {1, kDayOne}})) << server.process.readAllStandardError().toStdString(); }

    CliRun download(int league, bool force, const QByteArray &address,
                    const QString &configHome = QString())
    {
        QStringList args{QStringLiteral("download"), QStringLiteral("--league"),
                         QString::number(league)};
        if (force)
            args << QStringLiteral("--force");
        // configHome falls back to the fixture's temporary directory. Only the storage test points
        // the tool at another disk.
        return RunCli(args, configHome.isEmpty() ? home.path() : configHome,
                      {{QStringLiteral("KTF_SERVER"), QString::fromLatin1(address)},
                       {QStringLiteral("KTF_TODAY"), QStringLiteral("2011-08-14")}});
    }
    CliRun download(int league, bool force = false) { return download(league, force, server.address); }

    // The user's settings as the tool left them (a fresh reader each time).
    QByteArray setting(const QByteArray &dataKey) const
    {
        // A new SettingsStore for each read, so the value comes from the file the child process
        // wrote. A missing key reads as "0", which tests tell apart from an empty value.
        return SettingsStore(home.filePath(QStringLiteral("KTF1112.ini")))
            .ReadSetting(SecData, dataKey, "0");
    }
    QByteArray storedCopy(int league) const
    {
        SettingsStore s(home.filePath(QStringLiteral("KTF1112.ini")));
        // The same ScrambleText call turns the stored text back into plain text, as setStoredCopy
        // uses it in the other direction.
        return ScrambleText(s.ReadSetting(SecData, SeasonStore::StoredDataKey(league), ""));
    }
    void setStoredCopy(int league, const QByteArray &plain)
    {
        SettingsStore s(home.filePath(QStringLiteral("KTF1112.ini")));
        s.WriteSetting(SecData, SeasonStore::StoredDataKey(league), ScrambleText(plain));
    }
    // The stored record text that parsing `text` for the league gives.
    static QByteArray parsedCopy(const QByteArray &text, int league)
    {
        MatchGrid grid;
        LeagueTable table;
        SilentStatus status;
        SilentUi ui;
        ParseSeasonRecords(grid, table, text, league, status, ui);
        // Comparing with this, rather than with the downloaded text, checks the copy in the form
        // StoredRecordText writes.
        return StoredRecordText(grid, league);
    }

    test::ServerProcess server;
    QTemporaryDir home;
};

} // namespace

TEST_F(CliDownload, FirstDownloadThenUnchangedMarkerUsesTheStoredCopy)
{
    const CliRun first = download(0);
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.err.isEmpty()) << first.err.toStdString();
    EXPECT_EQ(storedCopy(0), parsedCopy(kDayOne, 0));
    EXPECT_NE(setting("11u0"), QByteArray("0")); // the server's version stamp

    // The server's answer carried its version stamp; a forced download sends
    // it back and is told nothing is newer. A copy changed meanwhile shows
    // that the stored copy was used and not replaced.
    MatchGrid mine;
    // mine differs from the server's data, so finding it still stored proves no download replaced
    // it.
    test::SetMatch(mine, 0, 1, 0, 3, 4, 7, 0);
    setStoredCopy(0, StoredRecordText(mine, 0));
    const CliRun second = download(0, true);
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_TRUE(second.err.isEmpty()) << second.err.toStdString();
    EXPECT_EQ(storedCopy(0), StoredRecordText(mine, 0));
}

TEST_F(CliDownload, DamagedCopyShowsTheMessageOnceAndDownloads)
{
    const QList<QByteArray> records = StoredRecordText(MatchGrid(), 1).split('|');
    // Only the first 200 records of an empty league's stored text are kept, a copy the tool
    // reports as damaged.
    setStoredCopy(1, records.mid(0, 200).join('|'));
    const CliRun r = download(1);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err.count(kDamagedTitle), 1) << r.err.toStdString();
    EXPECT_EQ(storedCopy(1), parsedCopy(kDayOne, 1));
}

TEST_F(CliDownload, ForceWithoutConnectionLoadsTheStoredCopyAndFails)
{
    MatchGrid mine;
    test::SetMatch(mine, 0, 1, 0, 3, 4, 7, 0);
    setStoredCopy(0, StoredRecordText(mine, 0));
    // ClosedAddress gives an address where no connection succeeds, so the tool falls back to what
    // it has stored.
    const CliRun r = download(0, true, test::ClosedAddress());
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith("Konnte keine Verbindung zum Server herstellen.\n")) << r.err.toStdString();
    EXPECT_EQ(storedCopy(0), StoredRecordText(mine, 0));

    // Without a stored copy and without --force the league has no usable data either.
    const CliRun none = download(2, false, test::ClosedAddress());
    // League 2 has no stored copy, so there is nothing to fall back on.
    EXPECT_EQ(none.code, 1);
}

// The server has nothing newer for a league it holds no data for: no usable
// data, and the tool says so without blaming the connection.
TEST_F(CliDownload, LeagueTheServerDoesNotHave)
{
    // Both with and without --force, league 5 must fail the same way and leave nothing stored.
    for (const bool force : {false, true}) {
        const CliRun r = download(5, force);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, QByteArray("Keine Daten f\xC3\xBCr Regionalliga S\xC3\xBC" "d vorhanden\n")) << r.err.toStdString();
        EXPECT_TRUE(storedCopy(5).isEmpty());
    }
}

// The server has nothing newer than the stored version, but the stored copy
// does not read: the whole season is downloaded again and stored.
TEST_F(CliDownload, UnchangedAnswerWithADamagedCopyDownloadsTheSeasonAgain)
{
    ASSERT_EQ(download(0).code, 0);
    const QByteArray good = storedCopy(0);
    const QByteArray version = setting("11u0");
    ASSERT_NE(version, QByteArray("0"));
    const QList<QByteArray> records = StoredRecordText(MatchGrid(), 0).split('|');
    setStoredCopy(0, records.mid(0, 200).join('|'));
    const CliRun r = download(0, true);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.count(kDamagedTitle), 1) << r.err.toStdString();
    EXPECT_EQ(storedCopy(0), good);
    // The version setting keeps its value after the league is downloaded again, as does the stored
    // text checked just above.
    EXPECT_EQ(setting("11u0"), version);
}

TEST_F(CliDownload, LoginPageInsteadOfTheServerKeepsTheStoredCopy)
{
    // Answers every request with an HTML login page. The tool must treat this as no connection
    // rather than as season data.
    test::ScriptedServer portal(test::Answer(
        "<!DOCTYPE html>\r\n<html><head><title>Anmeldung</title></head><body>Bitte melden "
        "Sie sich an.</body></html>\r\n"));
    MatchGrid mine;
    test::SetMatch(mine, 0, 1, 0, 3, 4, 7, 0);
    setStoredCopy(0, StoredRecordText(mine, 0));
    for (const bool force : {true, false}) {
        // Forced on league 0, which has a stored copy, and unforced on league 1, which has none.
        // The copy must stay and no copy may appear.
        const CliRun r = download(force ? 0 : 1, force, portal.address());
        EXPECT_EQ(r.code, 1) << force;
        EXPECT_TRUE(r.err.startsWith("Konnte keine Verbindung zum Server herstellen.\n"))
            << r.err.toStdString();
    }
    EXPECT_EQ(storedCopy(0), StoredRecordText(mine, 0));
    EXPECT_TRUE(storedCopy(1).isEmpty());
}

TEST_F(CliDownload, StoreThatCannotBeWrittenFailsWithAMessageAndKeepsTheFile)
{
    // A 256 KiB scratch filesystem that can be filled or made read-only. The test is skipped where
    // it cannot be mounted.
    test::ScratchMount disk(256 * 1024);
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    const QString ini = disk.filePath(QStringLiteral("KTF1112.ini"));
    const auto fileBytes = [&ini] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // A first successful download creates the settings file whose bytes the failures below must
    // leave untouched.
    ASSERT_EQ(download(0, false, server.address, disk.path()).code, 0);
    const QByteArray before = fileBytes();
    ASSERT_FALSE(before.isEmpty());

    enum Trouble { DiskFull, ReadOnly };
    for (const Trouble trouble : {DiskFull, ReadOnly}) {
        // Two ways of making the write fail, each undone at the end of its pass so the next starts
        // from a writable disk.
        ASSERT_TRUE(trouble == DiskFull ? disk.fill(4096) : disk.setReadOnly(true));
        const CliRun r = download(1, false, server.address, disk.path());
        EXPECT_EQ(r.code, 1) << trouble;
        EXPECT_TRUE(r.err.contains("Die Daten konnten nicht gespeichert werden.")) << r.err.toStdString();
        // The file stays byte for byte as it was, so a failed write does not leave a truncated
        // settings file.
        EXPECT_EQ(fileBytes(), before) << trouble;
        // Nothing newer on the server: nothing to write, the stored copy serves.
        const CliRun unchanged = download(0, true, server.address, disk.path());
        EXPECT_EQ(unchanged.code, 0) << trouble << unchanged.err.toStdString();
        EXPECT_EQ(fileBytes(), before) << trouble;
        if (trouble == DiskFull)
            disk.unfill();
        else
            ASSERT_TRUE(disk.setReadOnly(false));
    }
    // Once the disk is writable again, the same download succeeds.
    EXPECT_EQ(download(1, false, server.address, disk.path()).code, 0);
}

TEST_F(CliDownload, DeductionsOfTheServerAreStoredWithTheSeason)
{
    QFile ded(server.data.filePath(QStringLiteral("ded0.txt")));
    ASSERT_TRUE(ded.open(QIODevice::WriteOnly));
    // One deduction line; the tool is expected to store it as sent, minus the final line feed.
    ded.write("15|3|http://ktf-projekt.example/abzug.html\n");
    ded.close();
    const CliRun r = download(0);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(setting("11d0"), QByteArray("15|3|http://ktf-projekt.example/abzug.html"));
    // "0" is setting()'s fallback for a missing key. An empty value, checked next, means a
    // download found no deductions.
    EXPECT_EQ(setting("11d1"), QByteArray("0")) << "never downloaded: nothing stored";
    ASSERT_EQ(download(1).code, 0);
    EXPECT_EQ(setting("11d1"), QByteArray()) << "downloaded, the server has none";
}
