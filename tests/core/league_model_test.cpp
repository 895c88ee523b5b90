/*
 * Tests the league catalogue and the small helpers it rests on: per-league counts, names kept as
 * Windows-1252 bytes, table zones, default team lists and logos, bounds checks on `LeagueTable`
 * and `MatchGrid`, position colours, text comparison, German truth words, code-page conversion,
 * Unix time and path checks. Most tests run a table of cases through free functions and use
 * `SCOPED_TRACE` or streamed messages to name the failing case. Tests share no state; the path
 * checks work in a `QTemporaryDir` that is removed afterwards.
 */
#include "core/clock.h"
#include "core/cp1252.h"
#include "core/file_helpers.h"
#include "core/league_model.h"
#include "core/league_zones.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

TEST(Catalogue, CountsPerLeagueAndOutsideRange)
{
    struct Case { int league; int teams, perDay, days; };
    // Leagues 0 to 5 have data, and 6, -1 and 9 report zero everywhere. So their last indices come
    // out as -1. For example, league 2 has 20 teams and 38 days, giving last indices 19 and 37.
    const Case cases[] = {{0, 18, 9, 34}, {1, 18, 9, 34}, {2, 20, 10, 38}, {3, 18, 9, 34},
                          {4, 19, 9, 38}, {5, 18, 9, 34}, {6, 0, 0, 0},   {-1, 0, 0, 0},
                          {9, 0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.league);
        EXPECT_EQ(TeamCount(c.league), c.teams);
        EXPECT_EQ(MatchesPerDay(c.league), c.perDay);
        EXPECT_EQ(MatchDayCount(c.league), c.days);
        EXPECT_EQ(LastTeamIndex(c.league), c.teams - 1);
        EXPECT_EQ(LastMatchDayIndex(c.league), c.days - 1);
    }
}

TEST(Catalogue, NamesAreWindows1252AndFallBackToLeagueZero)
{
    // The literal is split after each hex escape because a following hex digit such as 'd' or 'b'
    // would otherwise extend the escape. The flag picks the long form for league 0, and league
    // numbers 7 and -1 fall back to league 0's name in the requested form.
    EXPECT_EQ(LeagueName(5, false), QByteArray("Regionalliga S\xFC" "d"));
    EXPECT_EQ(LeagueName(0, true), QByteArray("1. Fu\xDF" "ball Bundesliga"));
    EXPECT_EQ(LeagueName(7, false), QByteArray("1. Bundesliga"));
    EXPECT_EQ(LeagueName(-1, true), QByteArray("1. Fu\xDF" "ball Bundesliga"));
}

TEST(Catalogue, NoDataTextNamesTheLeague)
{
    EXPECT_EQ(NoDataText(5), QByteArray("Keine Daten f\xFCr Regionalliga S\xFC" "d vorhanden"));
    // League 0's message uses the short name "1. Bundesliga", not the long form.
    EXPECT_EQ(NoDataText(0), QByteArray("Keine Daten f\xFCr 1. Bundesliga vorhanden"));
}

TEST(Catalogue, ZonesCoverTheirPlacesWithoutOverlap)
{
    struct Case { int league; int place; const char *name; };
    // Places outside every zone give an empty name. This includes place 7 in league 0, places 0
    // and 19 beyond league 0's 18 teams, and all of league 6.
    const Case cases[] = {{0, 1, "Meister"}, {0, 3, "Champions League"},
                          {0, 4, "Champions-League-Qualifikation"}, {0, 6, "Europa League"},
                          {0, 7, ""}, {0, 16, "Relegation"}, {0, 18, "Abstieg"},
                          {1, 2, "Aufstieg"}, {1, 3, "Aufstiegsrelegation"},
                          {1, 16, "Abstiegsrelegation"}, {1, 17, "Abstieg"},
                          {2, 3, "Aufstiegsrelegation"}, {2, 17, ""}, {2, 18, "Abstieg"},
                          {2, 20, "Abstieg"}, {3, 1, "Aufstieg"}, {4, 2, ""}, {5, 1, "Aufstieg"},
                          {6, 1, ""}, {0, 0, ""}, {0, 19, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.league << "/" << c.place);
        EXPECT_EQ(ZoneNameOfPlace(c.league, c.place), QByteArray(c.name));
    }
    // Zones must come in ascending order without overlap: each starts after the previous one ends
    // and stays within the team count.
    for (int league = 0; league < kLeagueCount; ++league) {
        int last = 0;
        for (const LeagueZone &z : LeagueZones(league)) {
            EXPECT_GT(z.first, last);
            EXPECT_LE(z.first, z.last);
            EXPECT_LE(z.last, TeamCount(league));
            last = z.last;
        }
    }
}

TEST(Catalogue, TeamListsSplitIntoTwentyEntries)
{
    for (int l = 0; l < kLeagueCount; ++l) {
        SCOPED_TRACE(l);
        const QList<Text> names = DefaultTeamList(l);
        // Lists always have 20 slots, and slots from the team count on are empty. For example,
        // league 4 with 19 teams leaves only slot 19 empty.
        ASSERT_EQ(names.size(), 20);
        EXPECT_EQ(DefaultLogoIds(l).split(',').size(), 20);
        for (int s = 0; s < 20; ++s)
            EXPECT_EQ(names[s].isEmpty(), s >= TeamCount(l)) << "slot " << s;
    }
    EXPECT_EQ(DefaultTeamList(4)[7], QByteArray("Diduvuvuvud EZ"));
    EXPECT_EQ(DefaultTeamList(2)[19], QByteArray("SV Darmstadt 98"));
    EXPECT_EQ(DefaultTeamList(0)[2], QByteArray("Bayern M\xFCnchen"));
}

TEST(Catalogue, ResetTeamsSetsOnlyNameAndLogo)
{
    LeagueTable t;
    t.row(1, 3)->Points = 42;
    t.row(1, 3)->Deduction = 2;
    t.row(2, 0)->Team = "untouched";
    // Names and logos are written for all 20 slots of league 1, so slots past its 18 teams are
    // cleared to an empty name and logo 0. Points, deductions and other leagues stay as they were.
    ResetTeams(t, 1);
    EXPECT_EQ(t.row(1, 3)->Team, QByteArray("SpVgg Greuther F\xFCrth"));
    EXPECT_EQ(t.row(1, 3)->LogoId, 331);
    EXPECT_EQ(t.row(1, 3)->Points, 42);
    EXPECT_EQ(t.row(1, 3)->Deduction, 2);
    EXPECT_EQ(t.row(1, 13)->LogoId, 4856);
    EXPECT_EQ(t.row(1, 19)->Team, QByteArray());
    EXPECT_EQ(t.row(1, 19)->LogoId, 0);
    EXPECT_EQ(t.row(2, 0)->Team, QByteArray("untouched"));
    ResetTeams(t, 6); // refused, nothing to touch
}

TEST(Catalogue, AccessOutsideTheCapacitiesIsRefused)
{
    // Indices are slot, league, day, with capacities of 10 slots, 6 leagues and 38 days. So (9, 5,
    // 37) is the last valid cell.
    MatchGrid g;
    EXPECT_EQ(g.at(10, 0, 0), nullptr);
    EXPECT_EQ(g.at(0, 6, 0), nullptr);
    EXPECT_EQ(g.at(0, 0, 38), nullptr);
    EXPECT_EQ(g.at(-1, 0, 0), nullptr);
    EXPECT_NE(g.at(9, 5, 37), nullptr);
    // `get` answers out-of-range access with a default record instead of nullptr.
    EXPECT_EQ(g.get(0, 0, -1), MatchRecord{});
    LeagueTable t;
    EXPECT_EQ(t.row(0, 20), nullptr);
    EXPECT_EQ(t.row(-1, 0), nullptr);
    // A fresh table has no slot at rank 1, which gives -1.
    EXPECT_EQ(t.slotAtRank(0, 1), -1);
}

TEST(Catalogue, PositionColours)
{
    PositionColours c;
    InitPositionColours(c);
    struct Case { int pos, league; const char *colour; };
    // Colour literals are "&H" followed by blue, green, red. For example, "&HAFEFFF" turns into
    // 0xFFEFAF.
    const Case cases[] = {{1, 0, "&HAFEFFF"}, {3, 0, "&HC4F9FF"}, {15, 0, "&HE0E0E0"},
                          {20, 0, "&HC8D0D4"}, {3, 1, "&HEEFFEE"}, {18, 2, "&HEEEEFF"},
                          {19, 3, "&HC8D0D4"}, {19, 4, "&HE0E0E0"}, {20, 4, "&HC8D0D4"},
                          {1, 5, "&HEEFFEE"}};
    for (const Case &k : cases)
        EXPECT_EQ(c.colour(k.pos, k.league), QByteArray(k.colour)) << k.pos << "/" << k.league;
    // Every place from 1 to 20 in leagues 0 to 5 has a colour, even places beyond the team count.
    // Only place 0 gives an empty literal.
    for (int l = 0; l < 6; ++l)
        for (int p = 1; p <= 20; ++p)
            EXPECT_FALSE(c.colour(p, l).isEmpty()) << p << "/" << l;
    EXPECT_EQ(c.colour(0, 0), QByteArray());
    EXPECT_EQ(ColourLiteralToRgb("&HAFEFFF"), 0xFFEFAFu);
    EXPECT_EQ(ColourLiteralToRgb("garbage"), 0u);
}

TEST(Helpers, StrEqualBoolTextTextBool)
{
    struct Case { const char *a, *b; int mode; bool equal; };
    // Mode 0 compares exactly and mode 1 ignores case. Neither mode accepts a prefix match.
    const Case cases[] = {{"", "", 0, true},
                          {"Hertha BSC", "hertha BSC", 0, false},
                          {"Hertha BSC", "Hertha BSC II", 0, false},
                          {"Hertha BSC", "Hertha BSC", 0, true},
                          {"Hertha BSC", "hertha bsc", 1, true},
                          {"Hertha BSC", "Hertha BSC II", 1, false}};
    for (const Case &c : cases)
        EXPECT_EQ(StrEqual(c.a, c.b, c.mode), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(BoolText(true), QByteArray("Wahr"));
    EXPECT_EQ(BoolText(false), QByteArray("Falsch"));
    EXPECT_TRUE(TextBool("Wahr"));
    // Only the exact word "Wahr" reads as true: other case, trailing spaces and empty text all
    // read as false.
    EXPECT_FALSE(TextBool("wahr"));
    EXPECT_FALSE(TextBool("Wahr "));
    EXPECT_FALSE(TextBool(""));
}

TEST(Helpers, Cp1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // All 256 bytes must survive decoding and re-encoding. Characters outside the code page become
    // '?'.
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(toCp1252(u"\u20AC\u00E4\u00A7"), QByteArray("\x80\xE4\xA7"));
    EXPECT_EQ(toCp1252(u"\u4E2D"), QByteArray("?"));
}

TEST(Helpers, UnixTimeIsLocalWallClockMinusTwoHours)
{
    // The local date and time is read as two hours ahead of UTC. So 02:00 on the first day gives
    // 0, and one day and five seconds later gives 86405.
    EXPECT_EQ(UnixTime(QDateTime(QDate(1970, 1, 1), QTime(2, 0))), 0);
    EXPECT_EQ(UnixTime(QDateTime(QDate(1970, 1, 2), QTime(2, 0, 5))), 86405);
}

TEST(Helpers, PathHelpers)
{
    struct Case { const char16_t *path, *parent; };
    // The parent keeps its trailing separator in either style. A bare drive gains '/', and text
    // without a separator comes back unchanged.
    const Case cases[] = {{u"C:\\Daten\\a.ktf", u"C:\\Daten\\"},
                          {u"/home/user/a.ktf", u"/home/user/"},
                          {u"C:", u"C:/"},
                          {u"abc", u"abc"}};
    for (const Case &c : cases)
        EXPECT_EQ(ParentPath(QString::fromUtf16(c.path)), QString::fromUtf16(c.parent));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Surrounding spaces are trimmed, and the probe file used for the check must not be left
    // behind.
    EXPECT_TRUE(IsWritableDirectory(QStringLiteral("  ") + dir.path() + QStringLiteral("  ")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("test.tmp"))));
    EXPECT_FALSE(IsWritableDirectory(dir.filePath(QStringLiteral("missing"))));
    QFile f(dir.filePath(QStringLiteral("a.ktf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(IsPlainFile(f.fileName()));
    // Directories and missing paths are not plain files.
    EXPECT_FALSE(IsPlainFile(dir.path()));
    EXPECT_FALSE(IsPlainFile(dir.filePath(QStringLiteral("missing"))));
}
