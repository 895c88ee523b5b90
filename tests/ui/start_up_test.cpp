// The program's start against a scripted data server on loopback: the order
// of its requests, the offline start, the automatic download that stops at
// the first failure, the version check and the client identifiers.
#include "core/client_id.h"
#include "core/clock.h"
#include "core/cp1252.h"
#include "core/league_model.h"
#include "core/program_settings.h"
#include "core/save_failure.h"
#include "core/scramble.h"
#include "core/season_store.h"
#include "core/server_replies.h"
#include "core/settings.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "server/demo_season.h"
#include "tests/net/scripted_server.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/server_process.h"
#include "ui/common/ctrStatusProgressBar.h"
#include "ui/main/DayMenuSlider.h"
#include "ui/main/StartUp.h"
#include "ui/main/frmMain.h"
#include "ui/dialogs/frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

using namespace ktf;

namespace {

class FixedPlatform final : public ClientPlatform {
public:
    QByteArray AdapterAddress() const override { ++asked; return "00-11-22-33-44-55"; }
    QByteArray ComputerName() const override { ++asked; return "RECHNER"; }
    std::optional<SystemVersion> ReadSystemVersion() const override { ++asked; return std::nullopt; }
    mutable int asked = 0;
};

const QByteArray kNewsPath = "/ktf/ud/news1112.php";
const QByteArray kVersionPath = "/ktf/dl/fw1112.php?s=2";
QByteArray seasonPath(int league, int version = 0)
{
    return "/ktf/ud/gd1112.php?l=" + QByteArray::number(league + 1) + "&ui=" + QByteArray::number(version);
}

// Asked after each league that brought new data.
QByteArray deductionPath(int league)
{
    return "/ktf/ud/ded1112.php?l=" + QByteArray::number(league + 1);
}

// One played fixture on day 1; the server sends it with a new data version.
QByteArray seasonAnswer() { return FlipHighBit("1|0508111400|0|1|2|1<>7"); }

// A data server with a news line and a version; `season` answers the season
// requests (league index from the path).
struct Server {
    QByteArray news = FlipHighBit("Neuigkeiten <b>heute</b>");
    QByteArray version = "2.0.6.1";
    std::function<test::Script(int league)> season = [](int) { return test::Answer(seasonAnswer()); };
    // When set, answers the season requests instead, with the data version asked for.
    std::function<test::Script(int league, int version)> seasonOf;
    // When set, answers the news request instead.
    std::function<test::Script()> newsScript;
    // Called as each request arrives, before it is answered.
    std::function<void()> onRequest = [] {};
    test::ScriptedServer http{[this](const QByteArray &head, int index) {
        if (index >= 0) // not the call as the connection opens
            onRequest();
        const QByteArray path = head.split(' ').value(1);
        if (path == kNewsPath)
            return newsScript ? newsScript() : test::Answer(news);
        if (path == kVersionPath)
            return version.isNull() ? test::Answer("", 500) : test::Answer(version);
        if (path.startsWith("/ktf/ud/ded1112.php"))
            return test::Answer(""); // no deductions
        const int league = path.mid(path.indexOf("l=") + 2, 1).toInt() - 1;
        if (seasonOf)
            return seasonOf(league, path.mid(path.indexOf("ui=") + 3).toInt());
        return season(league);
    }};
    QList<QByteArray> paths() const
    {
        QList<QByteArray> p;
        for (int i = 0; i < http.heads().size(); ++i)
            p.append(http.requestLine(i).split(' ').value(1));
        return p;
    }
};

struct Start : ::testing::Test {
    void setOption(const char *key, const char *value) { settings.WriteSetting(SecStart, key, value); }

    // What an earlier run left: options, identifiers and every league stored.
    void previousRun()
    {
        ProgramSettings earlier;
        auto grid = std::make_unique<SeasonState>();
        LoadProgramSettings(settings, earlier, grid->DataVersion);
        EnsureClientIds(settings, earlier, platform);
        UnreachableSource none;
        test::RecordingUi quiet;
        SeasonStore store(*grid, settings, none, quiet, clock);
        for (int l = 0; l < kLeagueCount; ++l) {
            test::FillRoundRobin(grid->Grid, l, 3);
            store.SaveSeasonData(l);
        }
        platform.asked = 0;
    }

    frmMain &run(const QByteArray &address = {})
    {
        fetcher = std::make_unique<PageFetcher>(
            program, address.isEmpty() ? server.http.address() : address, clock,
            [this] { return online; });
        network = std::make_unique<DataService>(*fetcher);
        store = std::make_unique<SeasonStore>(*season, settings, *network, ui, clock);
        start = std::make_unique<StartUp>(StartUp::Services{
            settings, program, *season, clock, *network, *store, ui, platform,
            [this] { return online; }, [this] { ++updateWindows; },
            [this] {
                network->Abandon();
                messagesAtClose = ui.messages.size();
            }});
        start->Run();
        return start->Window();
    }
    template <typename W = QLabel> W *child(const char *name) const
    {
        return start->Window().findChild<W *>(QLatin1String(name));
    }
    void expectLeagueFourShown() const
    {
        EXPECT_EQ(season->CurrentLeague, 4);
        EXPECT_EQ(child<QComboBox>("cmbLiga_1")->currentIndex(), 4);
        EXPECT_EQ(child<QComboBox>("cmbLiga_0")->currentIndex(), 4);
        EXPECT_EQ(child<QComboBox>("cmbLiga_1")->count(), kLeagueCount);
        EXPECT_EQ(child<QComboBox>("cmbLiga_1")->itemData(3).toInt(), 3);
        EXPECT_EQ(start->Window().StatusBar().Text(), QStringLiteral("Fertig"));
        EXPECT_FALSE(child("lblWait")->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(start->Window().isVisible());
        EXPECT_FALSE(start->Window().Slider().IsOpen());
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("KTF1112.ini"))};
    FixedClock clock{QDate(2011, 9, 1)};
    std::unique_ptr<SeasonState> season = std::make_unique<SeasonState>();
    ProgramSettings program;
    FixedPlatform platform;
    bool online = true;
    int updateWindows = 0;
    qsizetype messagesAtClose = -1; // the messages shown when the window was closed
    Server server;
    test::RecordingUi ui;
    std::unique_ptr<PageFetcher> fetcher;
    std::unique_ptr<DataService> network;
    std::unique_ptr<SeasonStore> store;
    std::unique_ptr<StartUp> start;
};

TEST_F(Start, OnlineAsksForNewsThenVersionThenEverySeasonAndShowsRegionalligaWest)
{
    settings.WriteSetting(SecStart, "liga", "2"); // the league shown last time
    // The window is on screen before the first request reaches the server,
    // with the default title until the news line comes.
    bool shownAtFirstRequest = false;
    QString newsAtFirstRequest;
    server.onRequest = [&] {
        if (server.http.heads().size() != 1)
            return;
        shownAtFirstRequest = start->Window().isVisible();
        newsAtFirstRequest = child("lblNewsLine")->text();
    };
    frmMain &window = run();
    EXPECT_TRUE(shownAtFirstRequest);
    EXPECT_EQ(newsAtFirstRequest, fromCp1252(DefaultTitleText()));
    QList<QByteArray> expected{kNewsPath, kVersionPath};
    for (int l = 0; l < kLeagueCount; ++l)
        expected << seasonPath(l) << deductionPath(l);
    EXPECT_EQ(server.paths(), expected);
    expectLeagueFourShown();
    // The news line is the server's text as it is, never markup.
    EXPECT_EQ(child("lblNewsLine")->text(), QStringLiteral("Neuigkeiten <b>heute</b>"));
    EXPECT_EQ(child("lblNewsLine")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(updateWindows, 0);
    EXPECT_FALSE(start->StartOffline());
    for (int l = 0; l < kLeagueCount; ++l) {
        EXPECT_EQ(season->DataVersion[l], 7);
        EXPECT_FALSE(settings.ReadSetting(SecData, SeasonStore::StoredDataKey(l), "").isEmpty());
        EXPECT_EQ(season->Grid.get(0, l, 0).HomeGoals, 2);
    }
    EXPECT_EQ(window.windowTitle().left(18), QStringLiteral("KTF 11/12 v2.0.6.1"));
    // The identifiers were created once and stored.
    EXPECT_EQ(settings.ReadScrambled(SecStart, "id"), "00-11-22-33-44-55");
    EXPECT_EQ(settings.ReadScrambled(SecStart, "id0"), "RECHNER");
}

// The option "Beim Start die zuletzt gewählte Liga zeigen", switched by the
// keyboard alone in the options window: off, a start shows Regionalliga West
// whatever was chosen last; on, the league chosen last.
TEST_F(Start, TheLastLeagueAfterARestartWithTheOptionOnAndOff)
{
    previousRun();
    online = false;
    for (const bool on : {false, true}) {
        frmMain &window = run();
        EXPECT_EQ(season->CurrentLeague, on ? 1 : 4);
        // The league list in the command column, chosen by key.
        auto *leagues = child<QComboBox>("cmbLiga_1");
        leagues->setFocus();
        QTest::keyClick(leagues, Qt::Key_Home);
        QTest::keyClick(leagues, Qt::Key_Down);
        EXPECT_EQ(season->CurrentLeague, 1);
        EXPECT_EQ(settings.ReadSetting(SecStart, "liga", ""), "1");

        // The options: Tab to the check box, Space ticks it, Enter is "OK".
        ProgramSettings program2;
        std::array<qint32, 6> versions{};
        frmOptions options(settings, program2, versions, ui);
        options.show();
        QApplication::setActiveWindow(&options);
        auto *box = options.findChild<QCheckBox *>(QStringLiteral("chkStartLeague"));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->isChecked(), on);
        EXPECT_EQ(box->text(), QString::fromUtf8("Beim Start die zuletzt gewählte Liga zeigen"));
        options.findChild<QWidget *>(QStringLiteral("chkAutoDownload"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box);
        if (!on)
            QTest::keyClick(box, Qt::Key_Space);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(options.result(), QDialog::Accepted);
        // Written only once the user changed it; unchanged, it is not written again.
        EXPECT_EQ(settings.ReadSetting(SecStart, kLastLeagueAtStartKey, "<missing>"), "1");
        window.close();
        start.reset();
        season = std::make_unique<SeasonState>();
    }
}

// A FIFO where the settings file belongs: the window starts on the defaults
// (automatic download and update check on), says once why, keeps what it
// loads in memory and never opens, writes or replaces the FIFO.
TEST_F(Start, ASettingsFileThatIsNoFileStartsOnTheDefaultsAndSaysSoOnce)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    settings = SettingsStore(fifo);
    run();
    expectLeagueFourShown();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages[0].text, SettingsNotAFileText(fifo));
    EXPECT_TRUE(ui.messages[0].text.startsWith(
        "Die Datei \"" + toCp1252(fifo) + "\" ist keine gew\xF6hnliche Datei und kann nicht gelesen werden."));
    EXPECT_TRUE(program.AutoDownload);
    EXPECT_EQ(season->DataVersion[4], 7); // downloaded
    EXPECT_FALSE(settings.ReadSetting(SecData, SeasonStore::StoredDataKey(4), "").isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("fifo.ini")});
}

TEST_F(Start, OfflineWithStoredDataAsksNothingAndWritesNothing)
{
    previousRun();
    const QByteArray before = settings.ReadScrambled(SecStart, "id");
    const QFileInfo file(settings.path());
    const QByteArray bytes = [&] {
        QFile f(settings.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const auto inode = file.metadataChangeTime();
    online = false;
    run();
    EXPECT_EQ(server.http.connections(), 0);
    expectLeagueFourShown();
    EXPECT_EQ(child("lblNewsLine")->text(), fromCp1252(DefaultTitleText()));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(start->StartOffline());
    // Identifiers already stored are neither determined again nor rewritten;
    // with nothing changed, the settings file is not touched at all.
    EXPECT_EQ(platform.asked, 0);
    EXPECT_EQ(settings.ReadScrambled(SecStart, "id"), before);
    QFile f(settings.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(QFileInfo(settings.path()).metadataChangeTime(), inode);
    // A start writes no option the user never touched.
    EXPECT_EQ(settings.ReadSetting(SecStart, kLastLeagueAtStartKey, "<missing>"), "<missing>");
}

TEST_F(Start, AutomaticDownloadStopsAtTheFirstFailedLeague)
{
    previousRun();
    server.season = [](int league) {
        return league == 2 ? test::Answer("", 500) : test::Answer(seasonAnswer());
    };
    run();
    EXPECT_EQ(server.paths(),
              (QList<QByteArray>{kNewsPath, kVersionPath, seasonPath(0), deductionPath(0),
                                 seasonPath(1), deductionPath(1), seasonPath(2)}));
    EXPECT_TRUE(start->StartOffline());
    ASSERT_EQ(ui.messages.size(), 1); // the connection message of league 2
    EXPECT_EQ(ui.messages[0].text, ClassifySeasonReply(NoConnectionText()).message);
    // Leagues 0 and 1 hold the download, the others their stored copies.
    for (int l = 0; l < kLeagueCount; ++l)
        EXPECT_EQ(season->Grid.get(1, l, 0).KickOff.isEmpty(), l < 2) << l;
    expectLeagueFourShown();
}

// A league whose stored copy does not read while the server has nothing
// newer is downloaded again in full; the leagues after it are still asked.
TEST_F(Start, ADamagedStoredCopyIsDownloadedAgainAndTheOthersGoOn)
{
    previousRun();
    for (int l = 0; l < kLeagueCount; ++l)
        settings.WriteSetting(SecData, "11u" + QByteArray::number(l), "5");
    settings.WriteSetting(SecData, SeasonStore::StoredDataKey(2), ScrambleText("Wahr;;1;2;a;b"));
    server.seasonOf = [](int, int version) {
        return test::Answer(FlipHighBit(version == 5 ? UnchangedMarker() : QByteArray("1|0508111400|0|1|2|1<>7")));
    };
    run();
    QList<QByteArray> expected{kNewsPath, kVersionPath};
    for (int l = 0; l < kLeagueCount; ++l) {
        expected << seasonPath(l, 5);
        if (l == 2)
            expected << seasonPath(2, 0) << deductionPath(2);
    }
    EXPECT_EQ(server.paths(), expected);
    EXPECT_FALSE(start->StartOffline());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QByteArray("Fehlerhafte Daten"));
    EXPECT_EQ(season->Grid.get(0, 2, 0).HomeGoals, 2); // the download
    EXPECT_EQ(settings.ReadSetting(SecData, "11u2", ""), QByteArray("7"));
    EXPECT_EQ(settings.ReadSetting(SecData, "11u3", ""), QByteArray("5"));
    expectLeagueFourShown();
}

// The data server has nothing for Regionalliga Süd: the user hears of it
// once, and the league is asked once.
TEST_F(Start, ALeagueTheServerLacksIsAskedOnceWithOneMessage)
{
    server.season = [](int league) {
        return test::Answer(FlipHighBit(league == 5 ? QByteArray("2<>0") : QByteArray("1|0508111400|0|1|2|1<>7")));
    };
    run();
    EXPECT_EQ(server.paths().count(seasonPath(5)), 1);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, ConnectionMessage());
    expectLeagueFourShown();
}

// While the start's downloads run, neither download button starts one, also
// after the panel has been opened meanwhile; afterwards the usable one is free.
TEST_F(Start, TheDownloadButtonsWaitForTheStart)
{
    int clicks = 0;
    bool anyEnabled = false;
    server.season = [&](int league) {
        if (league == 0) {
            frmMain &w = start->Window();
            auto *column = child<QPushButton>("cmdDownloadDays_0");
            auto *panel = child<QPushButton>("cmdDownloadDays_1");
            anyEnabled = column->isEnabled() || panel->isEnabled();
            column->click();
            w.ToggleDayMenu();
            while (w.Slider().IsMoving())
                const_cast<DayMenuSlider &>(w.Slider()).Tick();
            anyEnabled = anyEnabled || column->isEnabled() || panel->isEnabled();
            panel->click();
            ++clicks;
        }
        return test::Answer(seasonAnswer());
    };
    run();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(server.paths().count(seasonPath(0)), 1);
    EXPECT_EQ(server.paths().count(seasonPath(4)), 1);
    // The panel was left open: its button is the usable one now.
    EXPECT_TRUE(start->Window().Slider().IsOpen());
    EXPECT_TRUE(child<QPushButton>("cmdDownloadDays_1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdDownloadDays_0")->isEnabled());
}

// Closed while a request stalls: the request ends at once, nothing more is
// asked or written, and the start returns with the window closed.
TEST_F(Start, ClosingTheWindowDuringTheStartEndsIt)
{
    previousRun();
    settings.WriteSetting(SecServer, "Timeout", "5"); // 30 seconds
    server.season = [&](int league) {
        if (league == 1)
            QTimer::singleShot(0, &start->Window(), &QWidget::close);
        test::Script stall;
        stall.after = test::Script::After::Stall;
        return league == 1 ? stall : test::Answer(seasonAnswer());
    };
    QElapsedTimer took;
    took.start();
    frmMain &window = run();
    EXPECT_LT(took.elapsed(), 10000); // the time-out is 30 seconds
    EXPECT_TRUE(window.ClosedDuringStart());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(server.paths().last(), seasonPath(1));
    EXPECT_EQ(messagesAtClose, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // League 0 was downloaded and stored whole; league 1 keeps its copy.
    EXPECT_EQ(season->Grid.get(0, 0, 0).HomeGoals, 2);
    EXPECT_EQ(settings.ReadSetting(SecData, "11u1", "none"), QByteArray("none"));
}

// A server that accepts the news request and never answers: the window is
// already shown, and closing it ends the start at once.
TEST_F(Start, ClosingWhileTheFirstRequestStallsEndsTheStart)
{
    previousRun();
    bool shown = false;
    server.news = {};
    server.onRequest = [&] {
        shown = start->Window().isVisible();
        QTimer::singleShot(0, &start->Window(), &QWidget::close);
    };
    server.newsScript = [] {
        test::Script stall;
        stall.after = test::Script::After::Stall;
        return stall;
    };
    frmMain &window = run();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(window.ClosedDuringStart());
    EXPECT_EQ(server.paths(), QList<QByteArray>{kNewsPath});
    EXPECT_EQ(messagesAtClose, 0);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// A server that takes the connection and closes it without a word is no
// server: whichever start-up request meets it first, the user hears of it
// once and nothing more is asked, also not for leagues without a stored copy.
TEST_F(Start, ARequestWithoutAnswerEndsTheStartsRequestsWithOneMessage)
{
    test::Script silent; // closes without an answer
    struct Case { const char *name; bool autoUpdate; bool autoDownload; QList<QByteArray> paths; QByteArray message; };
    const QByteArray versionMessage = cp(u8"Konnte keine Verbindung zum Internet herstellen, um die aktuellste Version zu prüfen.");
    const Case cases[] = {
        {"news", true, true, {kNewsPath}, versionMessage},
        {"automatic download", false, true, {seasonPath(0)}, ConnectionMessage()},
        {"loading a league without a copy", false, false, {seasonPath(0)}, ConnectionMessage()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.WriteSetting(SecStart, "autoup", c.autoUpdate ? "1" : "0");
        settings.WriteSetting(SecStart, "autodl", c.autoDownload ? "1" : "0");
        for (int l = 0; l < kLeagueCount; ++l)
            settings.WriteSetting(SecData, SeasonStore::StoredDataKey(l), "");
        ui.messages.clear();
        const int before = server.http.heads().size();
        server.newsScript = [silent] { return silent; };
        server.season = [silent](int) { return silent; };
        run();
        // The network stack sends a request again, once, when its connection
        // closes unanswered: that is still one request of the program's.
        QList<QByteArray> paths = server.paths().mid(before);
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        EXPECT_EQ(paths, c.paths);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_TRUE(start->StartOffline());
        EXPECT_EQ(season->CurrentLeague, 4);
        EXPECT_TRUE(start->Window().isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The program, as a process of its own, closed while the data server
// stalls: it ends well within the time-out, with status 0, and the user's
// settings file is as it was.
TEST(StartProcess, ClosingDuringAStalledStartEndsTheProgram)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("KTF1112.ini"));
    {
        // What an earlier run left: options, identifiers and every league stored.
        SettingsStore settings(ini);
        settings.WriteSetting(SecStart, "autoup", "0");
        for (const char *id : {"id", "id0", "id1"})
            settings.WriteScrambled(SecStart, id, "1");
        auto state = std::make_unique<SeasonState>();
        ProgramSettings earlier;
        LoadProgramSettings(settings, earlier, state->DataVersion);
        UnreachableSource none;
        SilentUi quiet;
        const FixedClock clock(QDate(2011, 9, 1));
        SeasonStore store(*state, settings, none, quiet, clock);
        for (int l = 0; l < kLeagueCount; ++l) {
            test::FillRoundRobin(state->Grid, l, 3);
            ASSERT_TRUE(store.SaveSeasonData(l));
        }
    }
    const auto bytes = [&ini] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();

    // Connections wait in the queue unanswered: this process runs no event
    // loop while the program runs.
    QTcpServer stalled;
    ASSERT_TRUE(stalled.listen(QHostAddress::LocalHost));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KTF_SERVER"), QStringLiteral("127.0.0.1:%1").arg(stalled.serverPort()));
    QProcess program;
    program.setProcessEnvironment(env);
    QElapsedTimer took;
    took.start();
    program.start(QStringLiteral(KTF_START_CLOSE_CHILD), {});
    ASSERT_TRUE(program.waitForFinished(25000)) << "the program did not end"; // the time-out is 30 s
    EXPECT_LT(took.elapsed(), 25000);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(bytes(), before);
}

// No server named: the first request starts the program's own server, and
// closing the window meanwhile ends the program at once, its server with it.
TEST(StartProcess, ClosingWhileTheOwnServerStartsEndsTheProgram)
{
    QTemporaryDir dir;
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KTF_SERVER"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KTF_OWN_SERVER_PORT"), QString::number(port));
    env.insert(QStringLiteral("KTF_CLOSE_AT"), QStringLiteral("own-server"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KTF_START_CLOSE_CHILD), {});
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // Nothing was stored, and nothing listens on the server's port.
    const SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    EXPECT_TRUE(settings.ReadSetting(SecData, SeasonStore::StoredDataKey(0), "").isEmpty());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(socket.waitForConnected(5000));
}

TEST_F(Start, TheVersionCheckTellsOfNewerVersionsAndOpensTheUpdateWindow)
{
    struct Case { const char *version; int messages; MessageIcon icon; int windows; };
    const Case cases[] = {
        {"2.0.6.10", 1, MessageIcon::Information, 1}, {"2.1", 1, MessageIcon::Information, 1},
        {"2.0.6.1", 0, {}, 0},  {"2.0.5.9", 0, {}, 0}, {"10.0", 0, {}, 0}, {"3.", 0, {}, 0},
        {nullptr, 1, MessageIcon::Exclamation, 0}, // no answer
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version ? c.version : "no answer");
        previousRun();
        setOption("autodl", "0");
        server.version = c.version ? QByteArray(c.version) : QByteArray();
        ui.messages.clear();
        updateWindows = 0;
        const int before = server.http.heads().size();
        run();
        EXPECT_EQ(server.http.heads().size() - before, 2); // news and version only
        ASSERT_EQ(ui.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(ui.messages[0].icon, c.icon);
        }
        EXPECT_EQ(updateWindows, c.windows);
        expectLeagueFourShown();
    }
}

TEST_F(Start, WithoutAutomaticUpdateNeitherNewsNorVersionIsAsked)
{
    previousRun();
    setOption("autoup", "0");
    run();
    QList<QByteArray> expected;
    for (int l = 0; l < kLeagueCount; ++l)
        expected << seasonPath(l) << deductionPath(l);
    EXPECT_EQ(server.paths(), expected);
    EXPECT_EQ(child("lblNewsLine")->text(), fromCp1252(DefaultTitleText()));
}

TEST_F(Start, AgainstTheDataServerEveryLeagueIsDownloadedAndStored)
{
    const DemoSeason demo(20);
    QMap<int, QByteArray> files;
    for (int l = 0; l < kLeagueCount; ++l)
        files.insert(l, demo.LeagueRecords(l));
    test::ServerProcess dataServer;
    ASSERT_TRUE(dataServer.start(files));
    clock.set(QDateTime(QDate(2012, 6, 1), QTime(12, 0)));
    run(dataServer.address);

    EXPECT_FALSE(start->StartOffline());
    EXPECT_TRUE(ui.messages.isEmpty());
    expectLeagueFourShown();
    for (int l = 0; l < kLeagueCount; ++l) {
        EXPECT_NE(season->DataVersion[l], 0) << l;
        EXPECT_FALSE(settings.ReadSetting(SecData, SeasonStore::StoredDataKey(l), "").isEmpty()) << l;
    }
    // After the season's end the last match day is the current one.
    EXPECT_EQ(child<QComboBox>("cmbDays_1")->count(), MatchDayCount(4));
    EXPECT_EQ(child<QComboBox>("cmbDays_1")->currentIndex(), MatchDayCount(4) - 1);
    EXPECT_TRUE(season->Grid.get(0, 4, 19).Played);
    EXPECT_FALSE(season->Grid.get(0, 4, 20).Played);
    EXPECT_NE(child("lblNewsLine")->text(), fromCp1252(DefaultTitleText())); // the server's news
}

// The season that ships with the program, on a fresh install: the five
// leagues with data are stored, Regionalliga Süd stays empty and says so in
// the status bar, and no message box appears, in this start or the next.
TEST_F(Start, TheShippedSeasonStartsWithoutAnyMessage)
{
    QMap<int, QByteArray> files;
    for (int l = 0; l < 5; ++l) {
        QFile f(QStringLiteral(KTF_SHIPPED_SEASON "/league%1.txt").arg(l));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        files.insert(l, f.readAll());
    }
    test::ServerProcess dataServer;
    ASSERT_TRUE(dataServer.start(files));
    clock.set(QDateTime(QDate(2012, 6, 1), QTime(12, 0)));
    for (const char *which : {"first start", "second start"}) {
        SCOPED_TRACE(which);
        run(dataServer.address);
        EXPECT_TRUE(ui.messages.isEmpty()) << (ui.messages.isEmpty() ? "" : ui.messages[0].text.constData());
        EXPECT_FALSE(start->StartOffline());
        expectLeagueFourShown();
        for (int l = 0; l < kLeagueCount; ++l)
            EXPECT_EQ(settings.ReadSetting(SecData, SeasonStore::StoredDataKey(l), "").isEmpty(), l == 5) << l;
        EXPECT_EQ(updateWindows, 0);
    }
    child<QComboBox>("cmbLiga_1")->setCurrentIndex(5);
    EXPECT_EQ(start->Window().StatusBar().Text(), fromCp1252(NoDataText(5)));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
