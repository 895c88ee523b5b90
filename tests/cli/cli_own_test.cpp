// ktf-cli own, and own results through table and download, as child processes.
#include "cli_runner.h"
#include "core/own_results_store.h"
#include "core/program_settings.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "tests/support/server_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <unistd.h>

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
    QString ini() const { return home.filePath(QStringLiteral("KTF1112.ini")); }
    // The stored copy of the league exactly as the server text gives it.
    static QByteArray officialCopy(const QByteArray &serverText)
    {
        auto grid = std::make_unique<MatchGrid>();
        LeagueTable table;
        SilentStatus status;
        SilentUi ui;
        ParseSeasonRecords(*grid, table, serverText, 0, status, ui);
        return ScrambleText(StoredRecordText(*grid, 0));
    }
};

// True when the process sleeps between two tries for the settings lock (the
// only place these commands sleep); nothing when the system does not tell.
std::optional<bool> sleeping(qint64 pid)
{
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    if (!wchan.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray where = wchan.readAll();
    if (where.isEmpty() || where == "0")
        return std::nullopt;
    return where.contains("nanosleep");
}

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

// Records that make no sense for the league are neither listed nor applied;
// the run says once how many it skipped.
TEST_F(CliOwn, ImpossibleRecordsAreSkippedWithOneLine)
{
    storeWithOwnResults(test::kTwoDays);
    SettingsStore s = settings();
    s.WriteSetting(SecData, OwnResultsKey(0), "34|3|6|30000|0||;34|0|8|-7|-7||;1|18|3|1|0||;1|1|1|1|0||;1|1|3|1|1||");
    const CliRun listed = own();
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out, QByteArray("1\t13.08.11 15:30\tBayer Leverkusen\tHannover 96\t1:1\t\n"));
    EXPECT_EQ(listed.err, QByteArray("ktf-cli: Ung\xc3\xbcltige eigene Ergebnisse \xc3\xbc"
                                     "bersprungen: 4 in Liga 0\n"));
}

// own and table read the store: one that cannot be read is a failure that
// names the file, not an empty list or "no data". Tests run as root, so the
// command runs as a user that cannot read the file.
TEST_F(CliOwn, AnUnreadableSettingsFileIsAFailureNamingIt)
{
    storeWithOwnResults(test::kTwoDays);
    const QByteArray before = [&] {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    // The folder may be passed through, the file (0600, root's) not be read.
    ASSERT_TRUE(QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                       QFileDevice::ExeOther));
    const QStringList asNobody{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                               QStringLiteral("--clear-groups"), QStringLiteral(KTF_CLI)};
    const auto runAsNobody = [&](const QStringList &args) {
        return test::RunProgram(QStringLiteral("setpriv"), asNobody + args, home.path(),
                                {{QStringLiteral("KTF_TODAY"), QStringLiteral("2011-08-21")}});
    };
    if (::geteuid() != 0 || runAsNobody({QStringLiteral("--help")}).code != 0)
        GTEST_SKIP() << "cannot run ktf-cli as another user here";

    const QByteArray said = "ktf-cli: Die Einstellungsdatei \"" + ini().toUtf8() +
                            "\" kann nicht gelesen werden (keine Leseberechtigung).\n";
    const QStringList league{QStringLiteral("--league=0")};
    for (const QStringList &args : {QStringList{QStringLiteral("own")} + league,
                                    QStringList{QStringLiteral("own"), QStringLiteral("--reset")} + league,
                                    QStringList{QStringLiteral("table")} + league}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun got = runAsNobody(args);
        EXPECT_EQ(got.code, 1);
        EXPECT_TRUE(got.out.isEmpty());
        EXPECT_EQ(got.err, said);
    }
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// download --force and own --reset of two ktf-cli processes, both having read
// the store before either may write (a third party holds the lock until both
// wait for it): whichever writes first, the store ends with the downloaded
// season, its data version and no own result.
TEST_F(CliOwn, ADownloadAndAResetRacingEndWithTheNewSeasonAndNoOwnResults)
{
    {
        QProcess probe;
        probe.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(probe.waitForStarted());
        std::optional<bool> asleep;
        QElapsedTimer waited;
        waited.start();
        do {
            QThread::msleep(10);
            asleep = sleeping(probe.processId());
        } while (asleep == false && waited.elapsed() < 10000);
        probe.kill();
        probe.waitForFinished();
        if (!asleep.value_or(false))
            GTEST_SKIP() << "the system does not tell where a process sleeps";
    }
    test::ServerProcess server;
    ASSERT_TRUE(server.start({{0, test::kTwoDays}}));
    const QList<std::pair<QString, QString>> env{
        {QStringLiteral("KTF_SERVER"), QString::fromLatin1(server.address)},
        {QStringLiteral("KTF_TODAY"), QStringLiteral("2011-08-21")}};
    const QStringList download{QStringLiteral("download"), QStringLiteral("--league=0"), QStringLiteral("--force")};
    const QStringList reset{QStringLiteral("own"), QStringLiteral("--league=0"), QStringLiteral("--reset")};

    for (const bool downloadFirst : {true, false}) {
        SCOPED_TRACE(downloadFirst ? "download started first" : "reset started first");
        // Day 1 stored with Leverkusen - Hannover typed 1:1; the server has days 1 and 2.
        storeWithOwnResults(test::kDayOne);
        SettingsStore s = settings();
        ASSERT_TRUE(s.WriteSetting(SecData, DataVersionKey(0), "0"));
        ASSERT_EQ(test::RunCli({QStringLiteral("download"), QStringLiteral("--league=0")}, home.path(), env).code,
                  0); // the stored copy: the program's settings are written, nothing else
        ASSERT_EQ(s.ReadSetting(SecData, OwnResultsKey(0), ""), "1|1|3|1|1||");

        QLockFile lock(ini() + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.lock());
        QProcess runs[2];
        for (QProcess &p : runs) {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
            for (const auto &[name, value] : env)
                e.insert(name, value);
            p.setProcessEnvironment(e);
        }
        runs[0].start(QStringLiteral(KTF_CLI), downloadFirst ? download : reset);
        runs[1].start(QStringLiteral(KTF_CLI), downloadFirst ? reset : download);
        QElapsedTimer waited;
        waited.start();
        while (!(sleeping(runs[0].processId()).value_or(false) && sleeping(runs[1].processId()).value_or(false))) {
            ASSERT_LT(waited.elapsed(), 60000) << "the commands never waited for the lock";
            QThread::msleep(5);
        }
        lock.unlock();
        for (QProcess &p : runs) {
            ASSERT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        }

        const SettingsStore after = settings();
        EXPECT_EQ(after.ReadSetting(SecData, SeasonStore::StoredDataKey(0), ""), officialCopy(test::kTwoDays));
        EXPECT_EQ(after.ReadSetting(SecData, OwnResultsKey(0), "<none>"), "");
        EXPECT_NE(after.ReadSetting(SecData, DataVersionKey(0), "0"), "0");
        const CliRun again = test::RunCli(download, home.path(), env);
        EXPECT_EQ(again.code, 0);
        EXPECT_EQ(settings().ReadSetting(SecData, SeasonStore::StoredDataKey(0), ""), officialCopy(test::kTwoDays));
    }
}
