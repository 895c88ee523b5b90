/*
 * Tests SeasonLibrary: the record check CheckRecords, the Stamp checksum, Load of a data folder,
 * and how league() and news() re-read files when asked. A file is read again only when its size or
 * modification time has changed. A file that fails the check, is larger than kMaxFileBytes or is
 * not regular keeps the last good version and is logged once through the callback given to the
 * constructor. writeFile and setModified let a test set a file's content and time separately.
 */
#include "server/season_library.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ktf;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The QFile closes when it goes out of scope, so the bytes are written before the library
    // looks. A failed ASSERT leaves only this helper.
    f.write(bytes);
}

} // namespace

TEST(SeasonLibrary, RecordChecks)
{
    struct Case { QByteArray text; int league; bool ok; };
    // Slots count from 0, so an 18-club league uses 0 to 17. Ten matches on day 1 of league 0 is
    // one more than nine, its 18 clubs divided into pairs.
    const Case cases[] = {
        {"1|1308111530|0|7|2|1;||1|2||", 0, true},
        {"1|1308111530|0|7|2|1\n", 0, false},        // line end inside
        {"1|1308111530|0|7|2", 0, false},            // five fields
        {"1|1308111530|0|7|2|1|", 0, false},          // seven fields
        {"35|1308111530|0|7||", 0, false},            // 1. Bundesliga has 34 days
        {"38|1308111530|0|19||", 2, true},            // the 3. Liga has 38 days and 20 clubs
        {"1|1308111530|0|18||", 0, false},            // slot 18 is empty in an 18-club league
        {"1|13081115|0|7||", 0, false},               // short date
        {"|1308111530|0|7||", 0, false},              // no day yet
        {"1||0|7||", 0, false},                       // no date yet
        {"1|1308111530|0|7|2|", 0, false},            // one goal field only
        {"1|1308111530|0|7|a|1", 0, false},
        {"1|1308111530|0|7|2|1<>5", 0, false},
        {"", 0, false},
        {"1|1308111530|0|1||;1|1308111530|2|3||;1|1308111530|4|5||;1|1308111530|6|7||;"
         "1|1308111530|8|9||;1|1308111530|10|11||;1|1308111530|12|13||;1|1308111530|14|15||;"
         "1|1308111530|16|17||;1|1308111530|1|0||", 0, false}, // ten matches on a day of nine
    };
    // CheckRecords returns an empty message for valid text and a reason otherwise.
    for (const Case &c : cases)
        EXPECT_EQ(SeasonLibrary::CheckRecords(c.text, c.league).isEmpty(), c.ok) << c.text.constData();
}

TEST(SeasonLibrary, StampIsPositiveAndFollowsTheText)
{
    // The stamp lies in 1 to 0x7FFFFFFF, the positive range of a qint32. The same text gives the
    // same stamp, and one changed character gives another.
    const quint32 a = SeasonLibrary::Stamp("1|1308111530|0|7|2|1");
    EXPECT_GT(a, 0u);
    EXPECT_LE(a, 0x7FFFFFFFu);
    EXPECT_EQ(a, SeasonLibrary::Stamp("1|1308111530|0|7|2|1"));
    EXPECT_NE(a, SeasonLibrary::Stamp("1|1308111530|0|7|2|2"));
}

TEST(SeasonLibrary, LoadRefusesWrongDirectoriesAndMalformedFiles)
{
    QString error;
    SeasonLibrary library;
    EXPECT_FALSE(library.Load(QStringLiteral("/nonexistent/ktf"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a directory")));

    QTemporaryDir dir;
    // An existing but empty folder fails because it has no league file.
    EXPECT_FALSE(library.Load(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no league")));

    writeFile(dir.filePath(QStringLiteral("league0.txt")), "1|1308111530|0|7|2|1\n");
    writeFile(dir.filePath(QStringLiteral("league3.txt")), "1|1308111530|0|7|2");
    // One bad file fails the whole Load. The message names the file and its field count, while the
    // valid league0.txt with its line end is not blamed.
    EXPECT_FALSE(library.Load(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("league3.txt"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("5 fields"))) << qPrintable(error);

    QFile::remove(dir.filePath(QStringLiteral("league3.txt")));
    // Once the bad file is gone Load succeeds. An absent league is not present and has stamp 0.
    ASSERT_TRUE(library.Load(dir.path(), &error)) << qPrintable(error);
    EXPECT_EQ(library.league(0).records, QByteArray("1|1308111530|0|7|2|1")); // line end dropped
    EXPECT_FALSE(library.league(3).present);
    EXPECT_EQ(library.league(3).stamp, 0u);
}

TEST(SeasonLibrary, ChangedFilesAreServedAtOnceAndBrokenOnesKeepTheLastGood)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("league1.txt"));
    writeFile(path, "1|1507111800|5|17|2|1");
    QStringList log;
    // The callback collects every log line, so a test can count them.
    SeasonLibrary library([&log](const QString &line) { log.append(line); });
    QString error;
    ASSERT_TRUE(library.Load(dir.path(), &error));
    const quint32 first = library.league(1).stamp;

    // Same size as before, but the rewrite gives the file a new modification time, so the next
    // league() call reads it.
    writeFile(path, "1|1507111800|5|17|2|2");
    EXPECT_EQ(library.league(1).records, QByteArray("1|1507111800|5|17|2|2"));
    const quint32 second = library.league(1).stamp;
    EXPECT_NE(first, second);

    // Half written, or far larger than any season: logged once, however
    // often asked for, and the last good version is served.
    const QByteArray huge = QByteArray(SeasonLibrary::kMaxFileBytes, '1') + "|1507111800|5|7|2|1";
    const struct {
        QByteArray bad;
        bool tooLarge;
    } cases[] = {{"1|1507111800|5|1", false}, {huge, true}};
    // Each bad version is asked for three times. Every time the last good records and stamp come
    // back, and only one log line is written.
    for (const auto &[bad, tooLarge] : cases) {
        log.clear();
        writeFile(path, bad);
        for (int request = 0; request < 3; ++request) {
            EXPECT_EQ(library.league(1).records, QByteArray("1|1507111800|5|17|2|2"));
            EXPECT_EQ(library.league(1).stamp, second);
        }
        ASSERT_EQ(log.size(), 1) << log.join(u'|').toStdString();
        EXPECT_TRUE(log[0].contains(QStringLiteral("league1.txt"))) << log[0].toStdString();
        EXPECT_EQ(log[0].contains(QStringLiteral("larger than")), tooLarge);
    }
    // A fresh library has no good version to fall back to, so Load with the huge file in place
    // fails.
    EXPECT_FALSE(SeasonLibrary().Load(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("larger than"))) << error.toStdString();

    QFile::remove(path);
    // A removed file is not kept as a last good version: the league is no longer present.
    EXPECT_FALSE(library.league(1).present);
}

namespace {

void setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Only the modification time changes; the content stays as written.
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

TEST(SeasonLibrary, FileIsReadAgainOnlyWhenItsSizeOrTimeChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("league1.txt"));
    // A time in the past that the test sets itself, so every later comparison of times is under
    // its control.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    writeFile(path, "1|1507111800|5|17|2|1");
    setModified(path, hourAgo);
    SeasonLibrary library;
    QString error;
    ASSERT_TRUE(library.Load(dir.path(), &error));

    // Same size, same time: the file is taken as unchanged and not read.
    writeFile(path, "1|1507111800|5|17|2|2");
    // Same size, and the old time put back: the new content is not read.
    setModified(path, hourAgo);
    EXPECT_EQ(library.league(1).records, QByteArray("1|1507111800|5|17|2|1"));
    // One second later the file counts as changed and is read.
    setModified(path, hourAgo.addSecs(1));
    EXPECT_EQ(library.league(1).records, QByteArray("1|1507111800|5|17|2|2"));
    // The content grows by one byte, so it is read even though the time stays where the previous
    // step left it.
    writeFile(path, "1|1507111800|5|17|12|2");
    setModified(path, hourAgo.addSecs(1));
    EXPECT_EQ(library.league(1).records, QByteArray("1|1507111800|5|17|12|2"));
}

// A FIFO would block the server until someone writes into it: league,
// deductions and news files that are not regular are skipped with one log
// line each, however often they are asked for.
TEST(SeasonLibrary, FilesThatAreNotRegularAreSkippedWithOneLogLine)
{
    QTemporaryDir dir;
    // mkfifo returns 0 when the FIFO was created.
    const auto fifo = [&dir](const char *name) {
        return ::mkfifo(QFile::encodeName(dir.filePath(QLatin1String(name))).constData(), 0600) == 0;
    };
    writeFile(dir.filePath(QStringLiteral("league0.txt")), "1|1308111530|0|7|2|1");
    writeFile(dir.filePath(QStringLiteral("league2.txt")), "1|2307111400|0|19|1|1");
    ASSERT_TRUE(fifo("league1.txt"));
    ASSERT_TRUE(fifo("ded0.txt"));
    ASSERT_TRUE(fifo("news.txt"));
    QStringList log;
    SeasonLibrary library([&log](const QString &line) { log.append(line); });
    QString error;
    ASSERT_TRUE(library.Load(dir.path(), &error)) << error.toStdString();
    // Repeated requests must neither block on the FIFOs nor log again.
    for (int request = 0; request < 3; ++request) {
        EXPECT_EQ(library.league(0).records, QByteArray("1|1308111530|0|7|2|1"));
        EXPECT_EQ(library.league(0).deductions, QByteArray());
        EXPECT_FALSE(library.league(1).present);
        // With news.txt skipped, news() falls back to a line of its own.
        EXPECT_TRUE(library.news().startsWith("KTF-Datenserver"));
    }
    // Exactly one line for each of the three FIFOs, across all three rounds.
    ASSERT_EQ(log.size(), 3) << log.join(u'|').toStdString();
    for (const char *name : {"league1.txt", "ded0.txt", "news.txt"})
        EXPECT_EQ(log.filter(QLatin1String(name)).size(), 1) << name;

    // A served league whose file becomes a FIFO keeps its last good version.
    log.clear();
    // The regular file league2.txt, already served, is replaced by a FIFO of the same name.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("league2.txt"))));
    ASSERT_TRUE(fifo("league2.txt"));
    for (int request = 0; request < 3; ++request)
        EXPECT_EQ(library.league(2).records, QByteArray("1|2307111400|0|19|1|1"));
    ASSERT_EQ(log.size(), 1) << log.join(u'|').toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("league2.txt")));
}
