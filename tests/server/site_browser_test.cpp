// The web site as a browser sees it (Debian's chromium, headless): an exported
// fragment whose pictures point at a running ktf-server, and the server's
// home page; every picture loads. Skips when chromium is not installed.
#include "server/demo_season.h"

#include "core/clock.h"
#include "core/favourite.h"
#include "core/league_model.h"
#include "core/season_records.h"
#include "core/ui_ports.h"
#include "output/html_export.h"
#include "tests/support/headless_browser.h"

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
    QProcess server;
    server.start(QStringLiteral(KTF_SERVER_EXE),
                 {QStringLiteral("--data"), data, QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                  QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray line;
    while (!line.contains('\n') && server.waitForReadyRead(30000))
        line += server.readAllStandardOutput();
    ASSERT_TRUE(line.startsWith("listening on ")) << line.constData();
    const QByteArray address = line.trimmed().mid(line.lastIndexOf(' ') + 1);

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

    // The home page as the server sends it, its addresses taken from the server.
    const QByteArray home = get(address, "/ktf/");
    ASSERT_TRUE(home.contains("<!-- Tabelle START -->"));
    const QByteArray based = QByteArray(home).replace("<head>", "<head><base href=\"http://" + address + "/\">");
    const ImageCheck site = loadInBrowser(chromium, dir, QStringLiteral("home.html"), based);
    EXPECT_GT(site.images, 6 * 10);
    EXPECT_EQ(site.broken, QString());

    server.terminate();
    server.waitForFinished(30000);
}
