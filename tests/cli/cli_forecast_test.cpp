// ktf-cli forecast: the line format, repeatable seeds, argument ranges and
// the refusal of an incomplete fixture list.
#include "cli_runner.h"

#include <QDir>

#include <gtest/gtest.h>

using ktf::test::CliRun;

namespace {

// Builds arguments for league 4 with the real season file from KTF_SEASON_DATA_DIR.
class CliForecast : public ktf::test::CliFixture {
protected:
    QStringList west(const QStringList &more)
    {
        return QStringList{QStringLiteral("forecast"), QStringLiteral("--league"), QStringLiteral("4"),
                           QStringLiteral("--season"),
                           QStringLiteral(KTF_SEASON_DATA_DIR "/league4.txt")} + more;
    }
};

} // namespace

TEST_F(CliForecast, BoundsMeanAndSharesPerClubRepeatableWithASeed)
{
    if (!QDir(QStringLiteral(KTF_SEASON_DATA_DIR)).exists())
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    const QStringList args = west({QStringLiteral("--day"), QStringLiteral("37"),
                                   QStringLiteral("--runs"), QStringLiteral("3000"),
                                   QStringLiteral("--seed"), QStringLiteral("18446744073709551615")});
    const CliRun a = run(args);
    ASSERT_EQ(a.code, 0) << a.err.toStdString();
    const QList<QByteArray> lines = a.out.split('\n');
    ASSERT_EQ(lines.size(), 20); // 19 clubs and the final line feed
    for (const QByteArray &line : lines.mid(0, 19)) {
        const QList<QByteArray> f = line.split('\t');
        // Five leading fields, then one share for each place 1..19 at f[4 + p]. f[2] and f[3]
        // bound the reachable places, and f[4] has two decimals.
        ASSERT_EQ(f.size(), 5 + 19) << line.toStdString();
        EXPECT_TRUE(f[4].contains('.') && f[4].split('.')[1].size() == 2) << line.toStdString();
        double sum = 0;
        for (int p = 1; p <= 19; ++p) {
            EXPECT_EQ(f[4 + p].split('.').value(1).size(), 4);
            // A place outside the exact bounds is never reached.
            if (p < f[2].toInt() || p > f[3].toInt()) {
                EXPECT_EQ(f[4 + p], "0.0000") << line.toStdString();
            }
            sum += f[4 + p].toDouble();
        }
        // Nineteen shares rounded to four decimals sum to one within 0.001.
        EXPECT_NEAR(sum, 1.0, 0.001);
    }
    EXPECT_TRUE(lines[1].startsWith("1\tEintracht Trier\t"));
    // The same seed gives identical output on a second run.
    EXPECT_EQ(run(args).out, a.out);

    // With zero runs only the bounds are computed.
    const CliRun bounds = run(west({QStringLiteral("--day"), QStringLiteral("37"),
                                    QStringLiteral("--runs"), QStringLiteral("0")}));
    ASSERT_EQ(bounds.code, 0);
    const QList<QByteArray> f = bounds.out.split('\n')[0].split('\t');
    ASSERT_EQ(f.size(), 5 + 19);
    // Fields from index 4 on are all empty: twenty of them, as the line still has 24 fields.
    EXPECT_EQ(f.mid(4), QList<QByteArray>(20, QByteArray()));
    // The bounds equal those of the simulated run, so the simulation does not change them.
    EXPECT_EQ(f.mid(0, 4), a.out.split('\n')[0].split('\t').mid(0, 4));
}

TEST_F(CliForecast, ArgumentsOutOfRangeAndIncompleteFixtures)
{
    const QString twoDays = writeFile(QStringLiteral("two.txt"), ktf::test::kTwoDays);
    const QStringList base{QStringLiteral("forecast"), QStringLiteral("--league"), QStringLiteral("0"),
                           QStringLiteral("--season"), twoDays};
    struct Case {
        QStringList more;
        int code;
        const char *err;
    };
    // Exit code 2 marks an argument out of range, 1 a season that cannot be forecast.
    const Case cases[] = {
        {{QStringLiteral("--runs"), QStringLiteral("10000001")}, 2, "--runs braucht"},
        {{QStringLiteral("--runs"), QStringLiteral("-1")}, 2, "--runs braucht"},
        {{QStringLiteral("--seed"), QStringLiteral("18446744073709551616")}, 2, "--seed braucht"},
        {{QStringLiteral("--day"), QStringLiteral("3")}, 2, "--day braucht einen Spieltag von 1 bis 2"},
        // Only two of 34 days are listed: no bounds for such a season.
        {{QStringLiteral("--day"), QStringLiteral("2")}, 1, "Spielplan unvollst\xC3\xA4ndig"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(base + c.more);
        EXPECT_EQ(r.code, c.code) << c.more.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        // A refusal writes nothing to standard output.
        EXPECT_TRUE(r.out.isEmpty());
    }
    const CliRun empty = run({QStringLiteral("forecast"), QStringLiteral("--league"),
                              QStringLiteral("1"), QStringLiteral("--season"),
                              writeFile(QStringLiteral("empty.txt"), "")});
    // An empty season file has no days at all and fails with code 1.
    EXPECT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.err.contains("Liga 1 hat keine Spieltage")) << empty.err.toStdString();
}
