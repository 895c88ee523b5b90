/*
 * Checks the generated demo season in two ways. Each league's records must pass the library's
 * record check and form a complete double round robin. Writing all files twice with the same
 * options must give identical bytes, and a season cut at a match day must keep the earlier results
 * while later records lose their goals. Records are separated by ';' and fields by '|': match day
 * counted from 1, date-time text, home slot, away slot, then the two goal fields. The deduction
 * line written for one league is fed to ApplyDeductions to show the program applies it.
 */
#include "server/demo_season.h"
#include "server/season_library.h"

#include "core/deductions.h"
#include "core/league_model.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

TEST(DemoSeason, EveryLeagueIsAFullDoubleRoundRobin)
{
    const DemoSeason season;
    for (int league = 0; league < kLeagueCount; ++league) {
        const QByteArray text = season.LeagueRecords(league);
        // CheckRecords returns an empty string when the text is valid; streaming the league makes
        // a failure name it.
        ASSERT_EQ(SeasonLibrary::CheckRecords(text, league), QString()) << league;
        const int teams = TeamCount(league);
        QSet<QPair<int, int>> pairs;
        // One set of slots per match day, indexed by day minus one as computed just below.
        QList<QSet<int>> playing(MatchDayCount(league));
        QDate previous;
        for (const QByteArray &record : text.split(';')) {
            const QList<QByteArray> f = record.split('|');
            const int day = f[0].toInt() - 1;
            const int home = f[2].toInt();
            const int away = f[3].toInt();
            ASSERT_NE(home, away);
            // Each ordered pair may appear once. With n teams there are n*(n-1) such pairs, for
            // example 18 teams give 306 matches, which the count after the loop demands.
            EXPECT_FALSE(pairs.contains({home, away})) << league << ' ' << home << '-' << away;
            pairs.insert({home, away});
            // No slot plays twice on the same match day.
            EXPECT_FALSE(playing[day].contains(home) || playing[day].contains(away));
            playing[day] << home << away;
            // The first six characters are day, month and a two-digit year. Qt reads "yy" as a
            // year of the 1900s, so addYears(100) moves it into the 2000s.
            const QDate date = QDate::fromString(QString::fromLatin1(f[1].left(6)), QStringLiteral("ddMMyy")).addYears(100);
            EXPECT_TRUE(date >= QDate(2011, 7, 14) && date <= QDate(2012, 6, 30)) << league << ' ' << f[1].constData();
            // Records run roughly in date order: a record may be at most three days earlier than
            // the one before it.
            EXPECT_TRUE(!previous.isValid() || date >= previous.addDays(-3)) << league << ' ' << f[1].constData();
            previous = date;
            // In the full season every match has a result.
            EXPECT_FALSE(f[4].isEmpty());
        }
        EXPECT_EQ(pairs.size(), teams * (teams - 1)) << league;
        // On every match day all slots play, two per match.
        for (const QSet<int> &day : playing)
            EXPECT_EQ(day.size(), 2 * MatchesPerDay(league)) << league;
    }
}

TEST(DemoSeason, SameOptionsSameBytesAndAPartlyPlayedSeason)
{
    QTemporaryDir a;
    QTemporaryDir b;
    QString error;
    // Both folders are written with the same option, results up to match day 10, so their files
    // can be compared byte for byte.
    ASSERT_TRUE(DemoSeason(10).WriteAll(a.path(), &error)) << qPrintable(error);
    ASSERT_TRUE(DemoSeason(10).WriteAll(b.path(), &error));
    const auto read = [](const QTemporaryDir &d, const char *name) {
        QFile f(d.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    for (const char *name : {"league0.txt", "league1.txt", "league2.txt", "league3.txt",
                             "league4.txt", "league5.txt", "ded4.txt", "news.txt"}) {
        EXPECT_FALSE(read(a, name).isEmpty()) << name;
        EXPECT_EQ(read(a, name), read(b, name)) << name;
    }
    EXPECT_TRUE(read(a, "news.txt").contains("erfunden"));
    // The invented deduction is one the program applies.
    EXPECT_EQ(read(a, "ded4.txt"), DemoSeason::DeductionLine() + '\n');
    LeagueTable table;
    // ApplyDeductions returns 1, the one deduction it took from the line.
    EXPECT_EQ(ApplyDeductions(table, DemoSeason::kDeductionLeague, DemoSeason::DeductionLine()), 1);

    // Up to match day 10 the results are those of the full season; later days have none.
    const QList<QByteArray> partial = DemoSeason(10).LeagueRecords(4).split(';');
    const QList<QByteArray> full = DemoSeason().LeagueRecords(4).split(';');
    // The cut season keeps every record, so the two lists line up index by index.
    ASSERT_EQ(partial.size(), full.size());
    for (qsizetype k = 0; k < partial.size(); ++k) {
        const int day = partial[k].split('|')[0].toInt();
        // Records up to day 10 match the full season exactly. Later ones end in "||", two empty
        // goal fields.
        if (day <= 10)
            EXPECT_EQ(partial[k], full[k]);
        else
            EXPECT_TRUE(partial[k].endsWith("||")) << partial[k].constData();
    }
    // With 0, no day is played, so even the first record of league 0 has no result.
    EXPECT_TRUE(DemoSeason(0).LeagueRecords(0).split(';')[0].endsWith("||"));
}
