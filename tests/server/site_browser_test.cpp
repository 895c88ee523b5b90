// The web site as a browser sees it (Debian's chromium, headless): an exported
// fragment whose pictures point at a running ktf-server, every picture loads;
// the site's pages of the real season on a phone (360 x 740 at device scale
// 2) and on a desktop (1280 wide), every picture loads and no page is wider
// than the window; tidy finds no error in any page. Skips when chromium (or
// tidy, or the real season) is not there.
#include "server/demo_season.h"

#include "core/clock.h"
#include "core/favourite.h"
#include "core/league_model.h"
#include "core/season_records.h"
#include "core/ui_ports.h"
#include "output/html_export.h"
#include "tests/support/headless_browser.h"
#include "tests/support/server_process.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Written after the page: once everything has loaded, the body names how many
// pictures the page has and which of them did not load.
const QByteArray kImageCheck =
    "<script>window.addEventListener('load', () => {"
    " const images = Array.from(document.images);"
    " document.body.setAttribute('data-images', String(images.length));"
    " document.body.setAttribute('data-broken', images.filter(i => !i.complete || i.naturalWidth === 0)"
    ".map(i => i.src).join(' '));"
    "});</script>\n";

struct ImageCheck {
    int images = -1;
    QString broken;
};

ImageCheck loadInBrowser(const QString &chromium, const QTemporaryDir &dir, const QString &name,
                         const QByteArray &page)
{
    const QString file = dir.filePath(name);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(page + kImageCheck) < 0)
        return {};
    f.close();
    QProcess browser;
    browser.start(chromium, test::HeadlessChromiumArguments(dir.filePath(QStringLiteral("profile")))
                                << QStringLiteral("--virtual-time-budget=20000")
                                << QStringLiteral("--dump-dom") << QUrl::fromLocalFile(file).toString());
    if (!browser.waitForFinished(180000) || browser.exitCode() != 0) {
        ADD_FAILURE() << "chromium: " << browser.readAllStandardError().right(2000).toStdString();
        return {};
    }
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    static const QRegularExpression images(QStringLiteral("data-images=\"(\\d+)\""));
    static const QRegularExpression broken(QStringLiteral("data-broken=\"([^\"]*)\""));
    const auto count = images.match(dom);
    return {count.hasMatch() ? count.captured(1).toInt() : -1, broken.match(dom).captured(1)};
}

// One GET to the server; the body of its answer.
QByteArray get(const QByteArray &address, const QByteArray &target)
{
    QTcpSocket socket;
    const int colon = address.lastIndexOf(':');
    socket.connectToHost(QString::fromLatin1(address.left(colon)), address.mid(colon + 1).toUShort());
    if (!socket.waitForConnected(30000))
        return {};
    socket.write("GET " + target + " HTTP/1.1\r\nHost: " + address + "\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
        answer += socket.readAll();
    answer += socket.readAll();
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

} // namespace

TEST(SiteInBrowser, EveryPictureLoads)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/test installs it)";

    // Five match days played: arrows up, down and sideways.
    const DemoSeason demo(5);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    QString error;
    ASSERT_TRUE(demo.WriteAll(data, &error)) << error.toStdString();
    test::ServerProcess server;
    ASSERT_TRUE(server.serve(data));
    const QByteArray address = server.address;

    // The export of the Regionalliga West after day 5, table and match day.
    SeasonState season;
    InitPositionColours(season.Colours);
    SilentStatus status;
    SilentUi ui;
    const int league = DemoSeason::kDeductionLeague;
    ASSERT_GT(ParseSeasonRecords(season.Grid, season.MainTable, demo.LeagueRecords(league), league,
                                 status, ui),
              0);
    const FixedClock clock(QDate(2011, 9, 1));
    const QByteArray fragment = HtmlExport(season, clock, "http://" + address + "/ktf/")
                                    .FileContent(league, 4, 0, true, true);
    ASSERT_TRUE(fragment.contains("/i/p.gif") && fragment.contains("/i/m.gif"));
    const ImageCheck exported = loadInBrowser(chromium, dir, QStringLiteral("export.html"), fragment);
    // A crest per table row and two per match, an arrow per row, two logos.
    const int clubs = ClubCount(season.MainTable, league);
    EXPECT_EQ(exported.images, clubs * 2 + MatchesPerDay(league) * 2 + 2);
    EXPECT_EQ(exported.broken, QString());
}

namespace {

// The pages a fan meets: the home page, every league, one view, the cross
// table, a club and the forecast.
const QList<QByteArray> kSitePages = {
    "/ktf/",          "/ktf/?l=1",      "/ktf/?l=2",          "/ktf/?l=3",
    "/ktf/?l=4",      "/ktf/?l=5",      "/ktf/?l=6",          "/ktf/?l=1&d=20&v=form&k=6",
    "/ktf/?l=2&d=20&v=cross", "/ktf/?l=3&d=20&c=0", "/ktf/?l=1&d=25&v=forecast",
};

// In each frame of the given width: the page's scroll width, the frame's
// width, the number of pictures, those that did not load, and whether the
// style sheet applies.
const char kFrameCheck[] =
    "<script>window.addEventListener('load', () => {"
    " const out = [];"
    " for (const f of document.querySelectorAll('iframe')) {"
    "  const d = f.contentDocument, w = f.contentWindow;"
    "  const images = Array.from(d.images);"
    "  const broken = images.filter(i => !i.complete || i.naturalWidth === 0).length;"
    "  const styled = w.getComputedStyle(d.body).marginTop === '0px' ? 1 : 0;"
    "  out.push([f.dataset.page, d.documentElement.scrollWidth, w.innerWidth, images.length, broken,"
    "   styled].join(' '));"
    " }"
    " document.body.setAttribute('data-result', out.join(';'));"
    "});</script>";

} // namespace

// A ktf-server on the real season; the tests skip when it is not there.
class RealSeasonSite : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString dir = QStringLiteral(KTF_SEASON_DATA_DIR);
        if (!QFile::exists(dir + QStringLiteral("/league0.txt")))
            GTEST_SKIP() << "the real season is not there: " << KTF_SEASON_DATA_DIR;
        ASSERT_TRUE(server.serve(dir));
    }
    test::ServerProcess server;
};

TEST_F(RealSeasonSite, PagesFitAPhoneAndADesktop)
{
    const QString chromium = test::ChromiumPath();
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/test installs it)";

    // Each page as the server sends it, saved beside the frame page with its
    // addresses taken from the server; the frames read them as one origin.
    QTemporaryDir dir;
    QByteArray frames;
    for (qsizetype i = 0; i < kSitePages.size(); ++i) {
        const QByteArray page = get(server.address, kSitePages[i]);
        ASSERT_TRUE(page.startsWith("<!DOCTYPE html>")) << kSitePages[i].constData();
        QFile f(dir.filePath(QStringLiteral("page%1.html").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(page).replace("<head>", "<head><base href=\"http://" + server.address + "/\">"));
        frames += "<iframe src=\"page" + QByteArray::number(i) + ".html\" data-page=\"" + QByteArray::number(i) +
                  "\"></iframe>\n";
    }
    for (const int width : {360, 1280}) {
        const QString wrapper = dir.filePath(QStringLiteral("frames%1.html").arg(width));
        QFile f(wrapper);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE html><html><head><style>body{margin:0}iframe{display:block;border:0;width:" +
                QByteArray::number(width) + "px;height:740px}</style></head><body>\n" + frames + kFrameCheck +
                "</body></html>\n");
        f.close();
        QProcess browser;
        browser.start(chromium, test::HeadlessChromiumArguments(dir.filePath(QStringLiteral("profile")))
                                    << QStringLiteral("--allow-file-access-from-files")
                                    << QStringLiteral("--window-size=%1,740").arg(width)
                                    << QStringLiteral("--force-device-scale-factor=%1").arg(width == 360 ? 2 : 1)
                                    << QStringLiteral("--virtual-time-budget=30000") << QStringLiteral("--dump-dom")
                                    << QUrl::fromLocalFile(wrapper).toString());
        ASSERT_TRUE(browser.waitForFinished(300000));
        ASSERT_EQ(browser.exitCode(), 0) << browser.readAllStandardError().right(2000).toStdString();
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
        static const QRegularExpression result(QStringLiteral("data-result=\"([^\"]*)\""));
        const QStringList frameResults = result.match(dom).captured(1).split(u';', Qt::SkipEmptyParts);
        ASSERT_EQ(frameResults.size(), kSitePages.size()) << width << ": " << dom.right(2000).toStdString();
        for (const QString &line : frameResults) {
            const QStringList v = line.split(u' ');
            ASSERT_EQ(v.size(), 6) << line.toStdString();
            const QByteArray page = kSitePages[v[0].toInt()];
            EXPECT_LE(v[1].toInt(), v[2].toInt()) << width << " " << page.constData() << ": wider than the window";
            EXPECT_EQ(v[2].toInt(), width) << page.constData();
            EXPECT_GT(v[3].toInt(), 0) << width << " " << page.constData() << ": no pictures";
            EXPECT_EQ(v[4].toInt(), 0) << width << " " << page.constData() << ": pictures that did not load";
            EXPECT_EQ(v[5].toInt(), 1) << width << " " << page.constData() << ": style sheet not applied";
        }
    }
}

TEST_F(RealSeasonSite, TidyFindsNoErrorInAnyPage)
{
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty())
        GTEST_SKIP() << "tidy is not installed (scripts/test installs it)";
    QList<QByteArray> pages = kSitePages;
    pages << "/ktf/?s=report" << "/ktf/?s=spenden" << "/ktf/?s=fanclub" << "/ktf/?l=1&d=3&v=home"
          << "/ktf/?l=1&d=3&v=away" << "/ktf/?l=4&d=30&v=first" << "/ktf/?l=4&d=30&v=second"
          << "/ktf/gibt-es-nicht" << "/ktf/?l=9";
    for (const QByteArray &target : pages) {
        QProcess check;
        check.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8")});
        check.write(get(server.address, target));
        check.closeWriteChannel();
        ASSERT_TRUE(check.waitForFinished(60000));
        // 0: clean, 1: warnings only, 2: errors.
        const QByteArray said = check.readAllStandardError();
        EXPECT_LT(check.exitCode(), 2) << target.constData() << ":\n" << said.constData();
        EXPECT_EQ(check.exitCode(), 0) << target.constData() << " (warnings):\n" << said.constData();
    }
}
