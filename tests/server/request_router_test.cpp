/*
 * Tests RequestRouter against a SeasonLibrary loaded from a temporary folder that holds only
 * league0.txt. Target strings and Host values go straight to Route, without a socket. Bodies of
 * the data services are passed through FlipHighBit before comparing, so the expectations are
 * written in plain form. Cases cover the season data service and its version stamp, the version,
 * address and news services, deductions, the PNG pictures behind the export, the site pages and
 * the not-found page.
 */
#include "server/request_head.h"
#include "server/request_router.h"
#include "server/season_library.h"

#include "core/league_model.h"
#include "core/scramble.h"
#include "pictures/club_pictures.h"
#include "pictures/program_logo.h"
#include "core/server_replies.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Two records of league 0, both on match day 1, six fields each.
const QByteArray kRecords = "1|0508112030|0|7|3|1;1|0608111530|3|10|2|1";

struct Library {
    Library()
    {
        // dir is declared before library and router, so the folder exists when the constructor
        // body writes into it; router refers to library.
        QFile f(dir.filePath(QStringLiteral("league0.txt")));
        f.open(QIODevice::WriteOnly);
        f.write(kRecords);
        f.close();
        QString error;
        // Load's result is not checked here; every test relies on these valid records having
        // loaded.
        library.Load(dir.path(), &error);
    }
    QTemporaryDir dir;
    SeasonLibrary library;
    RequestRouter router{library};
};

} // namespace

TEST(RequestRouter, SeasonData)
{
    Library l;
    // The stamp is derived from the record text alone, which holds while no deductions file
    // exists.
    const QByteArray stamp = QByteArray::number(SeasonLibrary::Stamp(kRecords));
    struct Case { QByteArray target; QByteArray decoded; };
    // League numbers in the URL start at 1, so l=1 is league0.txt. ui is the client's version: 0,
    // a negative number or no ui gets records, "<>" and the stamp, and the current stamp gets
    // UnchangedMarker. A league without a file also gets UnchangedMarker, while a number outside
    // the leagues or not a number gets "2<>0".
    const Case cases[] = {
        {"/ktf/ud/gd1112.php?l=1&ui=0", kRecords + "<>" + stamp},
        {"/ktf/ud/gd1112.php?l=1&ui=" + stamp, UnchangedMarker()},
        {"/ktf/ud/gd1112.php?l=1&ui=-5", kRecords + "<>" + stamp},
        {"/ktf/ud/gd1112.php?l=1", kRecords + "<>" + stamp},
        {"/ktf/ud/gd1112.php?l=2&ui=0", UnchangedMarker()}, // no data for that league
        {"/ktf/ud/gd1112.php?l=7&ui=0", "2<>0"},
        {"/ktf/ud/gd1112.php?l=x&ui=0", "2<>0"},
    };
    for (const Case &c : cases) {
        const HttpAnswer a = l.router.Route(c.target, "127.0.0.1:41112");
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(FlipHighBit(a.body), c.decoded) << c.target.constData();
        // None of these bodies contains a line feed.
        EXPECT_FALSE(a.body.contains('\n'));
    }
}

TEST(RequestRouter, OtherServicesAndPages)
{
    Library l;
    // s=2 gives the newest version with a line feed, s=1 the history, s=0 the server's address
    // built from the Host value.
    EXPECT_EQ(l.router.Route("/ktf/dl/fw1112.php?s=2", "h").body, QByteArray("2.0.6.1\n"));
    EXPECT_EQ(l.router.Route("/ktf/dl/fw1112.php?s=1", "h").body, RequestRouter::VersionHistory());
    EXPECT_EQ(l.router.Route("/ktf/dl/fw1112.php?s=0", "127.0.0.1:41112").body,
              QByteArray("http://127.0.0.1:41112/ktf/"));
    // A Host header that is not a plain ASCII host[:port] is not echoed.
    for (const QByteArray &host : {QByteArray("evil\r\nx"), QByteArray("12\xc5\x30\xd2.example"),
                                  QByteArray("a b"), QByteArray("a/b")})
        EXPECT_EQ(l.router.Route("/ktf/dl/fw1112.php?s=0", host).body, QByteArray("http://127.0.0.1/ktf/"))
            << host.toHex().constData();
    EXPECT_FALSE(FlipHighBit(l.router.Route("/ktf/ud/news1112.php", "h").body).isEmpty());

    const HttpAnswer home = l.router.Route("/ktf/", "h");
    const HttpAnswer report = l.router.Route("/ktf/?s=report", "h");
    EXPECT_EQ(home.status, 200);
    EXPECT_EQ(report.status, 200);
    EXPECT_NE(home.body, report.body);
    EXPECT_FALSE(home.body.contains("Seite nicht gefunden"));
    // The root, an unknown s, a suffix after ".php" and a path with ".." all get the not-found
    // page.
    for (const char *target : {"/", "/ktf/dl/fw1112.php?s=9", "/ktf/ud/gd1112.phpx", "/../etc/passwd"}) {
        const HttpAnswer a = l.router.Route(target, "h");
        EXPECT_EQ(a.status, 404) << target;
        EXPECT_TRUE(a.body.contains("Seite nicht gefunden")) << target;
    }
}

TEST(RequestRouter, NewsLineIsSentInWindows1252)
{
    Library l;
    // The expected body, in single-byte Windows-1252.
    const QByteArray cp1252 = "Neue Saison \x96 Tabellen f\xFCr alle Ligen";
    const struct {
        const char *name;
        QByteArray file;
    } cases[] = {
        {"UTF-8", "Neue Saison \xE2\x80\x93 Tabellen f\xC3\xBCr alle Ligen\n"},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBFNeue Saison \xE2\x80\x93 Tabellen f\xC3\xBCr alle Ligen\r\n"},
        {"Windows-1252", cp1252 + "\r\n"},
    };
    // Each case rewrites news.txt, and the next request serves the new content. UTF-8 with or
    // without a byte order mark, and Windows-1252, all come out as the same Windows-1252 bytes,
    // with the line end dropped.
    for (const auto &c : cases) {
        QFile f(l.dir.filePath(QStringLiteral("news.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        const HttpAnswer a = l.router.Route("/ktf/ud/news1112.php", "h");
        EXPECT_EQ(FlipHighBit(a.body), cp1252) << c.name;
        EXPECT_TRUE(a.contentType.endsWith("charset=windows-1252")) << c.name;
    }
}

TEST(RequestRouter, DeductionsOfALeague)
{
    Library l;
    const auto ask = [&l](const char *target) { return l.router.Route(target, "h"); };
    // Taken before ded0.txt exists, so it covers the records alone.
    const quint32 stampBefore = l.library.league(0).stamp;
    // No ded0.txt: an empty answer, and the stamp of the records alone.
    EXPECT_EQ(ask("/ktf/ud/ded1112.php?l=1").status, 200);
    EXPECT_TRUE(ask("/ktf/ud/ded1112.php?l=1").body.isEmpty());
    EXPECT_EQ(stampBefore, SeasonLibrary::Stamp(kRecords));

    // Written after Load; the next request picks it up.
    QFile f(l.dir.filePath(QStringLiteral("ded0.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("7|3|http://ktf-projekt.example/x\r\n");
    f.close();
    const HttpAnswer a = ask("/ktf/ud/ded1112.php?l=1");
    EXPECT_EQ(a.status, 200);
    // The trailing CR LF is not part of the answer.
    EXPECT_EQ(FlipHighBit(a.body), QByteArray("7|3|http://ktf-projekt.example/x"));
    // A new deduction is a new version of the league: clients download it again.
    EXPECT_NE(l.library.league(0).stamp, stampBefore);
    // A league without data has no deductions either.
    EXPECT_EQ(ask("/ktf/ud/ded1112.php?l=2").status, 200);
    EXPECT_TRUE(ask("/ktf/ud/ded1112.php?l=2").body.isEmpty());
    // A request that names none of the six leagues gets the not-found page.
    for (const char *target : {"/ktf/ud/ded1112.php?l=0", "/ktf/ud/ded1112.php?l=7",
                               "/ktf/ud/ded1112.php?l=x", "/ktf/ud/ded1112.php"}) {
        // l=0 names no league because numbers start at 1, 7 is past the sixth, and the rest have
        // no number.
        const HttpAnswer a = ask(target);
        EXPECT_EQ(a.status, 404) << target;
        EXPECT_TRUE(a.body.contains("Seite nicht gefunden")) << target;
        EXPECT_EQ(a.contentType, QByteArray(kHtmlText)) << target;
    }
    // The season answer is as it always was.
    EXPECT_TRUE(FlipHighBit(ask("/ktf/ud/gd1112.php?l=1&ui=0").body).startsWith(kRecords + "<>"));
}

// Found by fuzzing: a deductions request without a league and with a junk
// Host line was answered with an empty body.
TEST(RequestRouter, DeductionsWithoutLeagueFromARawHead)
{
    Library l;
    RequestHead head;
    // Host carries control and non-ASCII bytes, yet the head still parses as complete.
    head.Feed(QByteArray("GET /ktf/ud/ded1112.php?s=0 HTTP/1.1\r\nHost: \x01\xfe%%\t~\r\n\r\n"));
    ASSERT_EQ(head.state(), RequestHead::Complete);
    // The parsed target has no l, so the answer is the not-found page rather than an empty body.
    const HttpAnswer a = l.router.Route(head.target(), head.host());
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(a.contentType, QByteArray(kHtmlText));
    EXPECT_TRUE(a.body.contains("Seite nicht gefunden"));
}

namespace {

QImage png(const HttpAnswer &a)
{
    EXPECT_EQ(a.contentType, QByteArray(kPngImage));
    // Both sides are converted to the same format, so QImage's == compares pixels and not storage.
    return QImage::fromData(a.body, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The pictures the HTML export points at are the window's, as PNG files.
TEST(RequestRouter, PicturesOfTheExport)
{
    Library l;
    const auto ask = [&l](const QByteArray &target) { return l.router.Route(target, "h"); };
    const auto same = [](const QImage &png, const QImage &drawn) {
        return png == drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // The export's ".gif" names are served as PNG images of the trend pictures.
    EXPECT_TRUE(same(png(ask("/ktf/i/p.gif")), TrendPicture(Trend::Up).toImage()));
    EXPECT_TRUE(same(png(ask("/ktf/i/n.gif")), TrendPicture(Trend::Unchanged).toImage()));
    EXPECT_TRUE(same(png(ask("/ktf/i/m.gif")), TrendPicture(Trend::Down).toImage()));
    EXPECT_TRUE(same(png(ask("/ktf/img/ktf_logo.png")), ProgramLogo(SitePictures::kLogoSize)));
    // Logo numbers of the first slot of the 1. Bundesliga and of the last
    // club of the Regionalliga Süd.
    const QList<Text> first = DefaultLogoIds(0).split(',');
    // DefaultLogoIds gives one comma-separated list of logo numbers per league.
    const QList<Text> south = DefaultLogoIds(5).split(',');
    EXPECT_TRUE(same(png(ask("/ktf/i/t/a/" + first[0] + ".gif")), ClubPictureImage(0, 0)));
    EXPECT_TRUE(same(png(ask("/ktf/i/t/a/" + south[17] + ".gif")), ClubPictureImage(5, 17)));
    EXPECT_EQ(ask("/ktf/i/p.gif").status, 200);

    // 404 for an unknown picture name, logo numbers outside the lists, a suffix after ".gif", an
    // empty number, another image name, a bare directory and extra path after the logo.
    for (const char *target : {"/ktf/i/x.gif", "/ktf/i/t/a/0.gif", "/ktf/i/t/a/99999.gif",
                               "/ktf/i/t/a/-210.gif", "/ktf/i/t/a/210.gifx", "/ktf/i/t/a/.gif",
                               "/ktf/img/other.png", "/ktf/i/", "/ktf/img/ktf_logo.png/x"}) {
        const HttpAnswer a = ask(target);
        EXPECT_EQ(a.status, 404) << target;
        EXPECT_EQ(a.contentType, QByteArray(kHtmlText)) << target;
    }
}

// The home page shows the current table of every league with data in its own
// markup, in UTF-8; each picture it shows is served here.
TEST(RequestRouter, HomePageAndTheSitePages)
{
    Library l;
    const auto ask = [&l](const QByteArray &target) { return l.router.Route(target, "h"); };
    const HttpAnswer home = ask("/ktf/");
    EXPECT_EQ(home.status, 200);
    EXPECT_EQ(home.contentType, QByteArray("text/html; charset=utf-8"));
    EXPECT_TRUE(home.body.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(home.body.contains("<meta name=\"viewport\""));
    // Every other league shows the no-data line instead, hence five such lines.
    EXPECT_EQ(home.body.count("<table"), 1) << "only league 0 has data";
    EXPECT_FALSE(home.body.contains("Tabelle START")) << "the export's fragments are not the site";
    EXPECT_EQ(home.body.count(QByteArray("Keine Daten f\xC3\xBCr")), 5);
    // The literal is split so that the hex escape does not take the following 'd' as a further hex
    // digit.
    EXPECT_TRUE(home.body.contains("Regionalliga S\xC3\xBC" "d")) << "UTF-8, not Windows-1252";
    // The round trip through QString keeps the bytes only if the body is valid UTF-8.
    EXPECT_EQ(QString::fromUtf8(home.body).toUtf8(), home.body);
    // The path without its trailing slash gives the same page.
    EXPECT_EQ(ask("/ktf").body, home.body);

    // Every src attribute on the home page is requested again below and must be a served PNG.
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]+)\""));
    int pictures = 0;
    for (const auto &m : source.globalMatch(QString::fromUtf8(home.body))) {
        const HttpAnswer a = ask(m.captured(1).toLatin1());
        EXPECT_EQ(a.status, 200) << m.captured(1).toStdString();
        EXPECT_EQ(a.contentType, QByteArray(kPngImage));
        ++pictures;
    }
    // Eighteen clubs, each with its crest, and the logo.
    EXPECT_EQ(pictures, 18 + 1);

    const struct {
        const char *selector;
        const char *title;
    } pages[] = {
        {"report", "Fehler melden"},
        {"spenden", "Spenden"},
        {"fanclub", "Fanclub des Diduvuvuvud EZ"},
    };
    // Each selector gives its own page, with the title after the site's common prefix and none of
    // the export's fragments.
    for (const auto &p : pages) {
        const HttpAnswer a = ask(QByteArray("/ktf/?s=") + p.selector);
        EXPECT_EQ(a.status, 200) << p.selector;
        EXPECT_EQ(a.contentType, QByteArray(kHtmlText));
        EXPECT_TRUE(a.body.contains(QByteArray("KTF 11/12 \xE2\x80\x93 ") + p.title)) << p.selector;
        EXPECT_FALSE(a.body.contains("Tabelle START")) << p.selector;
    }
    // An unknown selector is not found.
    EXPECT_EQ(ask("/ktf/?s=anything").status, 404);
}
