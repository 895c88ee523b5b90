// The web site's pages as the router answers them: which parameters name a
// page, that every text from a file is escaped and only web addresses become
// links, that a forecast is computed off the event loop while other requests
// are answered, and that every picture and the style sheet a page names exist.
#include "server/data_server.h"
#include "server/demo_season.h"
#include "server/forecast_cache.h"
#include "server/page_club.h"
#include "server/request_router.h"
#include "server/season_library.h"
#include "server/site_tables.h"
#include "tests/support/wait_for.h"

#include "core/cp1252.h"
#include "core/league_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// A forecast under the sanitizers on a busy machine may take a while.
template <typename Pred>
bool WaitFor(Pred pred)
{
    return test::WaitFor(pred, 120000);
}

bool Write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The demo season with 20 days played, no Regionalliga Süd, and a deduction
// file and a news line that try to add markup and script addresses.
struct Site {
    static constexpr int kWest = DemoSeason::kDeductionLeague;
    Site()
    {
        QString error;
        EXPECT_TRUE(DemoSeason(20).WriteAll(dir.path(), &error)) << error.toStdString();
        QFile::remove(dir.filePath(QStringLiteral("league5.txt")));
        EXPECT_TRUE(Write(dir.filePath(QStringLiteral("ded4.txt")),
                          "3|2|javascript:alert(\"<b>&\");5|1|https://example.org/a?b=1&c=\"<x>"));
        EXPECT_TRUE(Write(dir.filePath(QStringLiteral("news.txt")),
                          "Neu: <script>alert(1)</script> & \"Tabellen\" javascript:alert(2) "
                          "https://example.org/?a=1&b=2\n"));
        EXPECT_TRUE(library.Load(dir.path(), &error)) << error.toStdString();
    }
    HttpAnswer ask(const QByteArray &target) { return router.Route(target, "h"); }
    QTemporaryDir dir;
    SeasonLibrary library;
    RequestRouter router{library};
};

} // namespace

TEST(SitePages, ParametersNameAPageOrNone)
{
    Site s;
    const int westClubs = TeamCount(Site::kWest);
    const struct {
        QByteArray target;
        int status;
    } cases[] = {
        {"/ktf/", 200},
        {"/ktf/?utm_source=phone&utm_medium=x", 200},
        {"/ktf/?s=report", 200},
        {"/ktf/?s=spenden", 200},
        {"/ktf/?s=fanclub&fbclid=abc", 200},
        {"/ktf/?l=1", 200},
        {"/ktf/?l=1&d=1", 200},
        {"/ktf/?l=1&d=34", 200},
        {"/ktf/?l=5&d=20&v=home", 200},
        {"/ktf/?l=5&d=20&v=away", 200},
        {"/ktf/?l=5&d=20&v=first", 200},
        {"/ktf/?l=5&d=20&v=second", 200},
        {"/ktf/?l=5&d=20&v=form&k=3", 200},
        {"/ktf/?l=5&d=20&v=cross", 200},
        {"/ktf/?l=5&c=0", 200},
        {"/ktf/?l=5&c=" + QByteArray::number(westClubs - 1), 200},
        {"/ktf/?l=6", 200}, // no data: says so
        {"/ktf/?s=xyz", 404},
        {"/ktf/?s=", 404},
        {"/ktf/?l=7", 404},
        {"/ktf/?l=0", 404},
        {"/ktf/?l=1&d=0", 404},
        {"/ktf/?l=1&d=35", 404}, // the 1. Bundesliga lists 34 days
        {"/ktf/?l=1&d=99", 404},
        {"/ktf/?l=6&d=1", 404}, // a league without data lists no day
        {"/ktf/?l=5&c=" + QByteArray::number(westClubs), 404},
        {"/ktf/?l=5&c=20", 404},
        {"/ktf/?l=5&v=xyz", 404},
        {"/ktf/?l=5&v=form&k=2", 404},
        {"/ktf/?l=5&v=form&k=11", 404},
        {"/ktf/?l=1&l=2", 404},
        {"/ktf/?l=1&d=3&d=3", 404},
        {"/ktf/?s=report&s=spenden", 404},
    };
    for (const auto &c : cases) {
        const HttpAnswer a = s.ask(c.target);
        EXPECT_EQ(a.status, c.status) << c.target.constData();
        EXPECT_EQ(a.contentType, QByteArray(kHtmlText)) << c.target.constData();
        EXPECT_EQ(a.body.contains("Seite nicht gefunden"), c.status == 404) << c.target.constData();
        EXPECT_TRUE(a.body.startsWith("<!DOCTYPE html>\n<html lang=\"de\">")) << c.target.constData();
    }
    // Tracking parameters change nothing.
    EXPECT_EQ(s.ask("/ktf/?l=2&d=5&utm_campaign=x").body, s.ask("/ktf/?l=2&d=5").body);
    EXPECT_TRUE(s.ask("/ktf/?l=6").body.contains(fromCp1252(NoDataText(5)).toUtf8()));
    EXPECT_EQ(s.ask("/ktf/ktf.css").contentType, QByteArray("text/css; charset=utf-8"));
}

TEST(SitePages, TextsFromFilesAreEscapedAndOnlyWebAddressesLinked)
{
    Site s;
    const QByteArray west = s.ask("/ktf/?l=5&d=20").body;
    EXPECT_FALSE(west.contains("<b>&")) << "the deduction link's markup is escaped";
    EXPECT_FALSE(west.contains("href=\"javascript")) << "a script address is no link";
    EXPECT_TRUE(west.contains(": 2 Punkte Abzug</li>")) << "named, without a link";
    EXPECT_TRUE(west.contains(": 1 Punkte Abzug (<a href=\"https://example.org/a?b=1&amp;c=&quot;&lt;x&gt;\""));

    const QByteArray home = s.ask("/ktf/").body;
    EXPECT_FALSE(home.contains("<script"));
    EXPECT_TRUE(home.contains("Neu: &lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Tabellen&quot; "
                              "javascript:alert(2) <a href=\"https://example.org/?a=1&amp;b=2\""));
    EXPECT_FALSE(home.contains("href=\"javascript"));
}

TEST(SitePages, APageBuilderEscapesAClubName)
{
    const Text name = "A&B <i>\"x\"</i>";
    const QByteArray escaped = "A&amp;B &lt;i&gt;&quot;x&quot;&lt;/i&gt;";
    LeagueTable table;
    ResetTeams(table, 0);
    TableRow &row = *table.row(0, 0);
    row.Team = name;
    row.Deduction = 2;
    row.DeductionLink = "javascript:alert(1)";
    for (int s = 0; s < kTeamSlots; ++s)
        table.row(0, s)->Rank = qint16(s + 1);
    PositionColours colours;
    InitPositionColours(colours);
    StandingsOptions options;
    options.colours = &colours;
    const QByteArray standings = StandingsHtml(table, 0, options);
    EXPECT_TRUE(standings.contains(escaped));
    EXPECT_FALSE(standings.contains("<i>"));
    EXPECT_FALSE(standings.contains("javascript"));

    ClubPage club;
    club.team = name;
    ClubMatchDay day;
    day.day = 1;
    day.hasMatch = true;
    day.opponent = name;
    day.kickOff = "<05.08.11 & 20:30>";
    club.days.push_back(day);
    const QByteArray days = ClubDaysHtml(club, 1);
    EXPECT_TRUE(days.contains(escaped));
    EXPECT_TRUE(days.contains("&lt;05.08.11 &amp; 20:30&gt;"));
    EXPECT_FALSE(days.contains("<i>") || days.contains("<05"));
}

TEST(SitePages, EveryPictureAndTheStyleSheetOfAPageExist)
{
    Site s;
    static const QRegularExpression address(QStringLiteral("(?:src|href)=\"(/ktf/[^\"?]+)\""));
    for (const QByteArray target : {"/ktf/", "/ktf/?l=5&d=20", "/ktf/?l=5&d=20&v=cross", "/ktf/?l=1&c=3",
                                    "/ktf/?l=3&d=2&v=form"}) {
        int files = 0;
        for (const auto &m : address.globalMatch(QString::fromUtf8(s.ask(target).body))) {
            const HttpAnswer a = s.ask(m.captured(1).toLatin1());
            EXPECT_EQ(a.status, 200) << target.constData() << ": " << m.captured(1).toStdString();
            ++files;
        }
        EXPECT_GT(files, 10) << target.constData();
    }
}

// A forecast not computed yet is answered once the worker has it; meanwhile
// every other request is answered at once, and the same page afterwards
// comes from the cache, byte for byte what it was.
TEST(SitePages, AForecastIsComputedOffTheEventLoop)
{
    Site s;
    QObject context;
    // Late days: few open matches, so the runs are quick.
    const QByteArray target = "/ktf/?l=1&d=31&v=forecast";
    HttpAnswer later;
    bool answered = false;
    s.router.RouteLater(target, "h", &context, [&](const HttpAnswer &a) {
        later = a;
        answered = true;
    });
    EXPECT_FALSE(answered) << "left to the worker";
    bool other = false;
    s.router.RouteLater("/ktf/?l=1&d=31", "h", &context, [&](const HttpAnswer &a) { other = a.status == 200; });
    EXPECT_TRUE(other) << "a league page is answered at once";
    ASSERT_TRUE(WaitFor([&] { return answered; }));
    EXPECT_EQ(later.status, 200);
    EXPECT_TRUE(later.body.contains("Chancen je Endplatz"));
    EXPECT_EQ(s.ask(target).body, later.body) << "from the cache";

    // A connection that is gone by then gets nothing; one that waits for the
    // same forecast gets it.
    bool called = false;
    {
        QObject gone;
        s.router.RouteLater("/ktf/?l=1&d=32&v=forecast", "h", &gone, [&](const HttpAnswer &) { called = true; });
    }
    bool next = false;
    s.router.RouteLater("/ktf/?l=1&d=32&v=forecast", "h", &context, [&](const HttpAnswer &) { next = true; });
    ASSERT_TRUE(WaitFor([&] { return next; }));
    EXPECT_FALSE(called);
}

// HEAD of the site's pages answers as GET without the body, also for a
// forecast that is still being computed.
TEST(SitePages, HeadKeepsAnswering)
{
    Site s;
    DataServer server(s.router, [](const QByteArray &) {});
    ASSERT_TRUE(server.Listen(QHostAddress::LocalHost, 0));
    for (const QByteArray target : {"/ktf/?s=report", "/ktf/?s=spenden", "/ktf/?s=fanclub", "/ktf/",
                                    "/ktf/?l=1&d=33&v=forecast"}) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        socket.write("HEAD " + target + " HTTP/1.1\r\nHost: h\r\n\r\n");
        QByteArray answer;
        ASSERT_TRUE(WaitFor([&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        })) << target.constData();
        answer += socket.readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << target.constData();
        EXPECT_TRUE(answer.endsWith("\r\n\r\n")) << "no body: " << target.constData();
        EXPECT_TRUE(answer.contains("Content-Length: " + QByteArray::number(s.ask(target).body.size()) + "\r\n"))
            << target.constData();
    }
}

// Forecasts are kept per (league, day) for the data version they were made
// from; a new version of a league drops the league's older ones.
TEST(SitePages, ForecastsAreKeptPerLeagueAndDayOfTheCurrentData)
{
    ForecastCache cache;
    const auto state = [](int league, int day) {
        ForecastState s;
        s.league = league;
        s.day = qint16(day);
        s.complete = false; // nothing to compute
        return s;
    };
    cache.Compute(state(0, 1), 1);
    cache.Compute(state(0, 2), 1);
    cache.Compute(state(1, 1), 7);
    EXPECT_EQ(cache.size(), 3);
    EXPECT_NE(cache.Find(0, 2, 1), nullptr);
    EXPECT_EQ(cache.Find(0, 2, 2), nullptr) << "another data version";
    cache.Compute(state(0, 1), 2);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.Find(0, 2, 1), nullptr);
    EXPECT_NE(cache.Find(0, 1, 2), nullptr);
    EXPECT_NE(cache.Find(1, 1, 7), nullptr);
}

// A league page: the table after the day with a row per club and its zones
// named, the day's matches, the days around it and the other leagues linked;
// the columns that give way on a phone are marked as such.
TEST(SitePages, ALeaguePageShowsItsDay)
{
    Site s;
    const int league = Site::kWest;
    const QByteArray page = s.ask("/ktf/?l=5&d=20").body;
    EXPECT_TRUE(page.contains("<h1>Regionalliga West: Tabelle nach dem 20. Spieltag</h1>"));
    EXPECT_EQ(page.count("<td class=\"points\">"), TeamCount(league));
    EXPECT_EQ(page.count("<td class=\"wide\">"), TeamCount(league) * 4) << "S, U, N and goals give way";
    EXPECT_TRUE(page.contains("Aufstieg (Platz 1)"));
    EXPECT_TRUE(page.contains("<td class=\"place\" title=\"Aufstieg\">1 <img src=\"/ktf/i/"));
    EXPECT_EQ(page.count("<td class=\"home\">"), MatchesPerDay(league));
    EXPECT_TRUE(page.contains("href=\"/ktf/?l=5&amp;d=19\""));
    EXPECT_TRUE(page.contains("href=\"/ktf/?l=5&amp;d=21\""));
    for (int other : {1, 2, 3, 4, 6})
        EXPECT_TRUE(page.contains("<a href=\"/ktf/?l=" + QByteArray::number(other) + "\">")) << other;
    // The last listed day has no next one, the first no previous one.
    EXPECT_FALSE(s.ask("/ktf/?l=5&d=1").body.contains("d=0"));
    const QByteArray last = "d=" + QByteArray::number(MatchDayCount(league));
    EXPECT_FALSE(s.ask("/ktf/?l=5&" + last).body.contains("d=" + QByteArray::number(MatchDayCount(league) + 1)));
}
