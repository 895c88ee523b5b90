// ktf-cli history run as a child process: positions so far and reachable
// positions, checked against the table command and worked examples.
#include "cli_runner.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

using ktf::test::CliRun;
using ktf::test::kTwoDays;

namespace {

class CliHistory : public ktf::test::CliFixture {
protected:
    QString twoDaysFile() { return writeFile(QStringLiteral("season.txt"), kTwoDays); }
    // slot -> the fields of its line
    static QHash<QByteArray, QList<QByteArray>> lines(const QByteArray &out)
    {
        QHash<QByteArray, QList<QByteArray>> bySlot;
        for (const QByteArray &line : out.split('\n'))
            if (!line.isEmpty())
                bySlot.insert(line.split('\t').value(0), line.split('\t'));
        return bySlot;
    }
};

} // namespace

TEST_F(CliHistory, PositionsAndReachableRangesFromTheCurrentDayWithResults)
{
    const QStringList args{QStringLiteral("history"), QStringLiteral("--league"), QStringLiteral("0"),
                           QStringLiteral("--season"), twoDaysFile()};
    // On 14.08. the date alone points at day 1; the played matches of day 2 claim it.
    const CliRun r = run(args);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    const QList<QByteArray> all = r.out.split('\n');
    ASSERT_EQ(all.size(), 19); // 18 clubs in slot order and the final line feed
    for (int slot = 0; slot < 18; ++slot) {
        const QList<QByteArray> f = all[slot].split('\t');
        ASSERT_EQ(f.size(), 4) << all[slot].toStdString();
        EXPECT_EQ(f[0], QByteArray::number(slot));
        EXPECT_EQ(f[2].count(',') + 1, 2);  // days 1 and 2
        EXPECT_EQ(f[3].count(',') + 1, 32); // match days 3..34
    }
    // Mönchengladbach, 4 points: first after day 1, then behind Bayern on
    // goal difference. By day 3 (gain 3) only Bayern and Hamburg (2 points)
    // may still pass it; a day later every club may.
    const QList<QByteArray> gladbach = all[15].split('\t');
    EXPECT_EQ(gladbach[1], QByteArray("Bor. M\xC3\xB6nchengladbach"));
    EXPECT_EQ(gladbach[2], QByteArray("1,2"));
    EXPECT_TRUE(gladbach[3].startsWith("1-3,1-18,")) << gladbach[3].toStdString();
    EXPECT_TRUE(gladbach[3].endsWith(",1-18"));

    // The last day leaves no column; it needs a season that lists all 34 days.
    QByteArray allDays = kTwoDays;
    for (int day = 3; day <= 34; ++day)
        allDays += ';' + QByteArray::number(day) + "|0103121530|1|3||";
    QStringList lastArgs = args;
    lastArgs[4] = writeFile(QStringLiteral("all-days.txt"), allDays);
    const CliRun last = run(lastArgs + QStringList{QStringLiteral("--day"), QStringLiteral("34")});
    ASSERT_EQ(last.code, 0) << last.err.toStdString();
    for (const auto &f : lines(last.out))
        EXPECT_EQ(f.value(3), QByteArray()) << f.value(1).toStdString();
}

TEST_F(CliHistory, PositionsEqualTheTableOfEachDayOnTheRealSeason)
{
    const QString file = QStringLiteral(KTF_SEASON_DATA_DIR "/league4.txt");
    if (!QFile::exists(file))
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    const QStringList league{QStringLiteral("--league"), QStringLiteral("4"), QStringLiteral("--season"), file};
    const CliRun history = run(QStringList{QStringLiteral("history")} + league, "2012-06-30");
    ASSERT_EQ(history.code, 0);
    const auto clubs = lines(history.out);
    ASSERT_EQ(clubs.size(), 19);
    for (int day : {1, 19, 38}) {
        const CliRun table = run(QStringList{QStringLiteral("table"), QStringLiteral("--day"),
                                             QString::number(day)} + league);
        ASSERT_EQ(table.code, 0);
        for (const QByteArray &row : table.out.trimmed().split('\n')) {
            const QList<QByteArray> t = row.split('\t'); // rank, slot, name, ...
            const QList<QByteArray> positions = clubs.value(t[1]).value(2).split(',');
            ASSERT_EQ(positions.size(), 38);
            EXPECT_EQ(positions[day - 1], t[0]) << "day " << day << " " << t[2].toStdString();
        }
    }
}
