// ktf-cli run as a child process: the table views, the cross table and the
// club page, and their argument errors.
#include "cli_runner.h"

#include <gtest/gtest.h>

using ktf::test::CliRun;
using ktf::test::kTwoDays;

namespace {

class CliViews : public ktf::test::CliFixture {
protected:
    QStringList league0(const char *command, const char *day)
    {
        return {QLatin1String(command), QStringLiteral("--league"), QStringLiteral("0"),
                QStringLiteral("--day"), QLatin1String(day), QStringLiteral("--season"),
                writeFile(QStringLiteral("season.txt"), kTwoDays)};
    }
};

const QByteArray kGladbach = "Bor. M\xC3\xB6nchengladbach";

} // namespace

TEST_F(CliViews, TableViewsWithTheTablesColumns)
{
    const CliRun home = run(league0("table", "2") + QStringList{QStringLiteral("--view"), QStringLiteral("home")});
    EXPECT_EQ(home.code, 0) << home.err.constData();
    const QList<QByteArray> lines = home.out.split('\n');
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], "1\t15\t" + kGladbach + "\t1\t1\t0\t0\t3\t1\t2\t3");

    // Bayern won 3:0 away on day 2 and drew at home on day 1.
    const CliRun away = run(league0("table", "2") + QStringList{QStringLiteral("--view"), QStringLiteral("away")});
    EXPECT_TRUE(away.out.startsWith("1\t2\tBayern M\xC3\xBC" "nchen\t1\t1\t0\t0\t3\t0\t3\t3\n"))
        << away.out.constData();
    // The second half has not begun: every club with zeros, in slot order.
    const CliRun second = run(league0("table", "2") + QStringList{QStringLiteral("--view"), QStringLiteral("second")});
    EXPECT_TRUE(second.out.startsWith("1\t0\tBorussia Dortmund\t0\t0\t0\t0\t0\t0\t0\t0\n"));
    // Form over the last three days reaches before day 1: the full table.
    const CliRun form = run(league0("table", "2") + QStringList{QStringLiteral("--view"), QStringLiteral("form:3")});
    EXPECT_EQ(form.out, run(league0("table", "2")).out);

    for (const char *bad : {"form:2", "form:11", "form:x", "home:3", "table", ""}) {
        const CliRun r = run(league0("table", "2") + QStringList{QStringLiteral("--view"), QLatin1String(bad)});
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_TRUE(r.out.isEmpty()) << bad;
    }
    const CliRun both = run(league0("table", "2") +
                            QStringList{QStringLiteral("--view"), QStringLiteral("home"),
                                        QStringLiteral("--deductions"), writeFile(QStringLiteral("d"), "15|3|x")});
    EXPECT_EQ(both.code, 2);
}

TEST_F(CliViews, CrossTableInSlotOrder)
{
    const CliRun r = run(league0("cross", "1"));
    EXPECT_EQ(r.code, 0) << r.err.constData();
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 20); // head line, 18 clubs, final line feed
    EXPECT_TRUE(lines[0].startsWith("\tBorussia Dortmund\tBayer Leverkusen\t"));
    EXPECT_EQ(lines[0].count('\t'), 18);
    const QList<QByteArray> gladbach = lines[16].split('\t');
    ASSERT_EQ(gladbach.size(), 19);
    EXPECT_EQ(gladbach[0], kGladbach);
    EXPECT_EQ(gladbach[1], "3:1");  // against Dortmund on day 1
    EXPECT_EQ(gladbach[16], "-");   // itself
    EXPECT_EQ(gladbach[8], "");     // at home to Hamburg: not played
    // Day 2 adds Hamburg - Gladbach.
    EXPECT_EQ(run(league0("cross", "2")).out.split('\n')[8].split('\t')[16], "0:0");
}

TEST_F(CliViews, ClubPageLinePerMatchDay)
{
    const CliRun r = run(league0("club", "1") + QStringList{QStringLiteral("--slot"), QStringLiteral("0")});
    EXPECT_EQ(r.code, 0) << r.err.constData();
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 35);
    EXPECT_EQ(lines[0], "1\t13.08.11 15:30\tA\t" + kGladbach + "\t1\t3\tN\t18");
    EXPECT_EQ(lines[1], "2\t20.08.11 15:30\tH\tBayern M\xC3\xBCnchen\t\t\t\t"); // after D
    EXPECT_EQ(lines[2], "3\t\t\t\t\t\t\t");                                   // no fixture
    EXPECT_EQ(run(league0("club", "2") + QStringList{QStringLiteral("--slot"), QStringLiteral("0")})
                  .out.split('\n')[1],
              "2\t20.08.11 15:30\tH\tBayern M\xC3\xBCnchen\t0\t3\tN\t18");

    for (const char *bad : {"18", "-1", "20", "x"}) {
        const CliRun wrong = run(league0("club", "1") + QStringList{QStringLiteral("--slot"), QLatin1String(bad)});
        EXPECT_EQ(wrong.code, 2) << bad;
    }
    EXPECT_EQ(run(league0("club", "1")).code, 2); // no slot
}
