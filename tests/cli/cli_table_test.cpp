// ktf-cli run as a child process: the table command, argument errors and exit codes.
#include "core/cp1252.h"
#include "core/deductions.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "cli_runner.h"
#include "tests/support/recording_ports.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;
using ktf::test::CliRun;

namespace {

using ktf::test::kTwoDays;

// Fixture for running the table command as a child process. Its helpers plant data in the per-test
// home's KTF1112.ini before a run, so the CLI finds a stored copy there instead of reading a
// season file.
class CliTable : public ktf::test::CliFixture {
protected:
    // The user's stored copy of a league, as the program would have saved it.
    void storeCopy(int league, const QByteArray &plainStoredText)
    {
        SettingsStore settings(home.filePath(QStringLiteral("KTF1112.ini")));
        // The value goes in scrambled, as ScrambleText gives it, under
        // SeasonStore::StoredDataKey(league). Passing the plain text would not look like a copy
        // the program saved.
        settings.WriteSetting(SecData, SeasonStore::StoredDataKey(league),
                              ScrambleText(plainStoredText));
    }

    // The stored copy the program would have saved after parsing `serverText`.
    void storeParsedCopy(int league, const QByteArray &serverText)
    {
        MatchGrid grid;
        LeagueTable table;
        SilentStatus status;
        SilentUi ui;
        ParseSeasonRecords(grid, table, serverText, league, status, ui);
        storeCopy(league, StoredRecordText(grid, league));
    }
};

} // namespace

TEST_F(CliTable, TableFromASeasonFileAfterTheChosenOrCurrentDay)
{
    const QString file = writeFile(QStringLiteral("season.txt"), kTwoDays);
    const QStringList args{QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"),
                           QStringLiteral("--season"), file};

    // An explicit --day 1 pins the match day, so this run does not depend on KTF_TODAY.
    const CliRun day1 = run(args + QStringList{QStringLiteral("--day"), QStringLiteral("1")});
    EXPECT_EQ(day1.code, 0);
    EXPECT_TRUE(day1.err.isEmpty()) << day1.err.toStdString();
    const QList<QByteArray> lines = day1.out.split('\n');
    ASSERT_EQ(lines.size(), 19); // 18 clubs, free slots left out, and the final line feed
    // The numbers fit position, slot, name, played, won, drawn, lost, goals for, goals against,
    // difference and points. For example, a 3:1 win gives 3-1=2 and 1×3=3 points.
    EXPECT_EQ(lines[0], QByteArray("1\t15\tBor. M\xC3\xB6nchengladbach\t1\t1\t0\t0\t3\t1\t2\t3"));
    // The last row is Dortmund's side of the same match: 1:3 gives a difference of -2 and no
    // points.
    EXPECT_EQ(lines[17], QByteArray("18\t0\tBorussia Dortmund\t1\t0\t0\t1\t1\t3\t-2\t0"));
    EXPECT_TRUE(lines[18].isEmpty());

    // Without --day the current match day follows KTF_TODAY.
    EXPECT_EQ(run(args, "2011-08-14").out, day1.out);
    // A later date moves the current match day to 2.
    const CliRun day2 = run(args, "2011-08-21");
    EXPECT_EQ(day2.code, 0);
    // Bayern after two days: one win and one draw give 3+1=4 points, and 4:1 gives +3.
    EXPECT_TRUE(day2.out.startsWith("1\t2\tBayern M\xC3\xBCnchen\t2\t1\t1\t0\t4\t1\t3\t4\n"));

    // A file as the server sends it: a line end and a data version after "<>".
    // Files as a server or an editor leaves them: a line end, a data version
    // after "<>", a UTF-8 byte order mark.
    for (const QByteArray &bytes :
         {kTwoDays + "<>17\r\nrest", kTwoDays + "\r\n", "\xEF\xBB\xBF" + kTwoDays + "\r\n",
          "\xEF\xBB\xBF" + kTwoDays + "<>17\r\n"}) {
        QStringList servedArgs = args;
        // Index 4 is the path after --season, so only the season file changes between variants.
        servedArgs[4] = writeFile(QStringLiteral("served.txt"), bytes);
        servedArgs << QStringLiteral("--day") << QStringLiteral("2");
        // The label is the hex of the first six bytes, which shows which variant (BOM or not)
        // failed.
        EXPECT_EQ(run(servedArgs).out, day2.out) << bytes.left(6).toHex().constData();
    }
}

TEST_F(CliTable, DeductionsFromAFileOrTheStore)
{
    const QString season = writeFile(QStringLiteral("season.txt"), kTwoDays);
    // Gladbach (slot 15) won on day 1: three points, less three.
    const QString deductions = writeFile(QStringLiteral("ded0.txt"), "\xEF\xBB\xBF"
                                                              "15|3|http://a.example/\r\n");
    const QStringList base{QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"),
                           QStringLiteral("--day"), QStringLiteral("1")};
    // Returns the first line whose second tab field equals the slot. It returns an empty array
    // when no row matches, so a missing club fails the endsWith check instead of crashing.
    const auto rowOf = [](const QByteArray &out, const QByteArray &slot) {
        for (const QByteArray &line : out.split('\n')) {
            if (line.split('\t').value(1) == slot)
                return line;
        }
        return QByteArray();
    };
    const CliRun plain = run(base + QStringList{QStringLiteral("--season"), season});
    EXPECT_TRUE(plain.out.startsWith("1\t15\t")) << plain.out.constData();
    const CliRun withFile = run(base + QStringList{QStringLiteral("--season"), season,
                                                   QStringLiteral("--deductions"), deductions});
    EXPECT_EQ(withFile.code, 0) << withFile.err.constData();
    // Goals stay at 3:1 and +2, but the 3 points minus the 3 deducted leave 0.
    EXPECT_TRUE(rowOf(withFile.out, "15").endsWith("\t3\t1\t2\t0")) << withFile.out.constData();
    // With 0 points Gladbach drops from first place.
    EXPECT_FALSE(withFile.out.startsWith("1\t15\t"));

    // The stored copy brings its stored deductions along.
    storeParsedCopy(0, kTwoDays);
    SettingsStore(home.filePath(QStringLiteral("KTF1112.ini")))
        .WriteSetting(SecData, DeductionsKey(0), "15|3|http://a.example/");
    // Without --season the stored copy is read, together with its stored deductions.
    EXPECT_EQ(run(base).out, withFile.out);

    // A --deductions path that does not exist is an argument error (status 2), not a data error.
    const CliRun missing = run(base + QStringList{QStringLiteral("--deductions"),
                                                  home.filePath(QStringLiteral("none"))});
    EXPECT_EQ(missing.code, 2);
    // --deductions only belongs to commands that build a table, so download rejects it.
    const CliRun wrongCommand = run({QStringLiteral("download"), QStringLiteral("--league"),
                                     QStringLiteral("0"), QStringLiteral("--deductions"), deductions});
    EXPECT_EQ(wrongCommand.code, 2);
}

TEST_F(CliTable, TableFromTheStoredCopy)
{
    storeParsedCopy(0, kTwoDays);
    const QString file = writeFile(QStringLiteral("season.txt"), kTwoDays);

    // The --league=0 form is accepted too. The same date is given to both runs so that both pick
    // match day 2.
    const CliRun stored = run({QStringLiteral("table"), QStringLiteral("--league=0")}, "2011-08-21");
    EXPECT_EQ(stored.code, 0);
    EXPECT_EQ(stored.out, run({QStringLiteral("table"), QStringLiteral("--league=0"),
                               QStringLiteral("--season"), file},
                              "2011-08-21")
                              .out);
}

TEST_F(CliTable, BadArgumentsAndUnreadableInputGiveOneLineAndStatus2)
{
    // Cutting the stored text to 2000 bytes gives league 3 a copy that cannot be read back.
    storeCopy(3, StoredRecordText(MatchGrid(), 3).left(2000)); // damaged
    const QString table = QStringLiteral("table");
    const QString download = QStringLiteral("download");
    const QString history = QStringLiteral("history");
    const QString league = QStringLiteral("--league");
    const QString zero = QStringLiteral("0");
    const QList<QStringList> cases = {
        {},
        {table},
        {QStringLiteral("frobnicate"), league, zero},
        {table, zero},
        {table, league},
        {table, league, QStringLiteral("6")},
        {table, league, QStringLiteral("-1")},
        {table, league, QStringLiteral("x")},
        {table, league, zero, QStringLiteral("--day"), zero},
        {table, league, zero, QStringLiteral("--day"), QStringLiteral("39")},
        {table, league, zero, QStringLiteral("--force")},
        {table, league, zero, QStringLiteral("--bogus")},
        {download, league, zero, QStringLiteral("--day"), QStringLiteral("3")},
        {download, league, QStringLiteral("9")},
        {table, league, zero, QStringLiteral("--season"), home.filePath(QStringLiteral("none"))},
        {table, league, zero, QStringLiteral("--season"), home.path()},
        {table, league, QStringLiteral("1")}, // nothing stored
        {table, league, QStringLiteral("3")}, // stored copy damaged
        {history},
        {history, league, QStringLiteral("6")},
        {history, league, zero, QStringLiteral("--force")},
        {history, league, zero, QStringLiteral("--day"), QStringLiteral("39")},
        {history, league, QStringLiteral("1")}, // nothing stored
    };
    // Every case must fail the same way: status 2, nothing on stdout, and exactly one stderr line
    // with the ktf-cli prefix.
    for (const QStringList &args : cases) {
        const CliRun r = run(args);
        const std::string label = args.join(u' ').toStdString();
        EXPECT_EQ(r.code, 2) << label;
        EXPECT_TRUE(r.out.isEmpty()) << label;
        EXPECT_EQ(r.err.count('\n'), 1) << label << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("ktf-cli: ")) << label;
    }
}

// Every command with --day takes the days the league lists, 1 .. the last
// one; a league without any listed day has nothing to show.
TEST_F(CliTable, OneDayRuleForEveryCommandWithADay)
{
    const QString twoDays = writeFile(QStringLiteral("season.txt"), kTwoDays);
    const QString empty = writeFile(QStringLiteral("empty.txt"), "");
    const QStringList day = {QStringLiteral("--day")};
    // "print --text" is split on the space into two arguments.
    for (const char *command : {"table", "history", "html", "print --text"}) {
        const QStringList base = QString::fromLatin1(command).split(u' ') +
                                 QStringList{QStringLiteral("--league"), QStringLiteral("0"),
                                             QStringLiteral("--season")};
        // The valid range comes from the days listed in the file, here 1..2. So 3 and 34 fail just
        // like 0 and a non-number.
        for (const char *d : {"0", "3", "34", "x"}) {
            const CliRun r = run(base + QStringList{twoDays} + day + QStringList{QLatin1String(d)});
            EXPECT_EQ(r.code, 2) << command << " --day " << d;
            EXPECT_EQ(r.err, QByteArray("ktf-cli: --day braucht einen Spieltag von 1 bis 2\n"))
                << command << " --day " << d;
        }
        EXPECT_EQ(run(base + QStringList{twoDays} + day + QStringList{QStringLiteral("2")}).code, 0)
            << command;
        // An empty season file gives status 1 both with and without --day, and both runs print the
        // same message.
        for (const QStringList &more : {QStringList(), day + QStringList{QStringLiteral("1")}}) {
            const CliRun r = run(base + QStringList{empty} + more);
            EXPECT_EQ(r.code, 1) << command;
            EXPECT_EQ(r.err, QByteArray("ktf-cli: Liga 0 hat keine Spieltage\n")) << command;
            EXPECT_TRUE(r.out.isEmpty()) << command;
        }
    }
}

TEST_F(CliTable, RealBundesligaFinalTable)
{
    // KTF_SEASON_DATA_DIR is fixed at build time. The test is skipped when the file is not there.
    const QString file = QStringLiteral(KTF_SEASON_DATA_DIR "/league0.txt");
    if (!QFile::exists(file))
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    const CliRun r = run({QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"),
                       QStringLiteral("--season"), file},
                      "2012-06-30");
    EXPECT_EQ(r.code, 0);
    // trimmed() drops the final line feed, which leaves 18 lines rather than 19.
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 18);
    // 25 wins and 6 draws give 75+6=81 points, and 80-25=55.
    EXPECT_EQ(lines.first(), QByteArray("1\t0\tBorussia Dortmund\t34\t25\t6\t3\t80\t25\t55\t81"));
    // 4 wins and 11 draws give 12+11=23 points, and 24-54=-30.
    EXPECT_EQ(lines.last(), QByteArray("18\t6\t1. FC Kaiserslautern\t34\t4\t11\t19\t24\t54\t-30\t23"));
}
