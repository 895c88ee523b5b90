// The program's own data server: found beside the program, started on the
// preferred port or a free one, used only while no server is configured,
// and ending with the program that started it.
#include "net/data_service.h"
#include "net/own_server.h"
#include "net/page_fetcher.h"
#include "net/server_address.h"
#include "net/server_choice.h"

#include "core/clock.h"
#include "core/program_settings.h"
#include "core/server_replies.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace ktf;

namespace {

const QString kAppDir = QStringLiteral(KTF_APP_DIR);

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Waits for the process to end (it need not be our child).
bool endsWithin(qint64 pid, int ms)
{
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd < 0)
        return errno == ESRCH; // gone already
    pollfd p{fd, POLLIN, 0};
    const bool ended = ::poll(&p, 1, ms) == 1;
    ::close(fd);
    return ended;
}

QByteArray shippedLeague(const QString &season, int league)
{
    QFile f(season + QStringLiteral("/league%1.txt").arg(league));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The environment variable for one test.
struct Env {
    Env(const char *value)
    {
        if (value)
            qputenv("KTF_SERVER", value);
        else
            qunsetenv("KTF_SERVER");
    }
    ~Env() { qunsetenv("KTF_SERVER"); }
};

struct Own : ::testing::Test {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("KTF1112.ini"))};
    ProgramSettings program;
    SystemClock clock;
    quint16 port = freePort();
};

} // namespace

TEST(OwnServerFiles, FoundBesideTheProgramInTheBuildTreeAndInAPrefix)
{
    const auto built = OwnServer::FindBeside(kAppDir);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->program, QDir::cleanPath(QStringLiteral(KTF_SERVER_EXE)));
    EXPECT_EQ(shippedLeague(built->season, 0).size(), QFileInfo(QStringLiteral(KTF_SHIPPED_SEASON "/league0.txt")).size());

    // An installed or unpacked prefix: bin/ktf-server and share/ktf/season-2011-12.
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_FALSE(OwnServer::FindBeside(bin));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KTF_SERVER_EXE), bin + QStringLiteral("/ktf-server")));
    EXPECT_FALSE(OwnServer::FindBeside(bin)) << "a server without its season";
    const QString season = prefix.filePath(QStringLiteral("share/ktf/season-2011-12"));
    ASSERT_TRUE(QDir().mkpath(season));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KTF_SHIPPED_SEASON "/league0.txt"), season + QStringLiteral("/league0.txt")));
    const auto installed = OwnServer::FindBeside(bin);
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->program, bin + QStringLiteral("/ktf-server"));
    EXPECT_EQ(installed->season, season);
}

// A named server is used as it is and nothing is started; "none" and a
// program without a server beside it go to the default address.
TEST_F(Own, ANamedServerOrTheSwitchStartsNothing)
{
    struct Case { const char *env; const char *setting; bool found; QByteArray address; };
    const Case cases[] = {
        {"127.0.0.1:5000", "", true, "127.0.0.1:5000"},
        {nullptr, "daten.example:8080", true, "daten.example:8080"},
        {"none", "", true, DefaultServerAddress()},
        {nullptr, "", false, DefaultServerAddress()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.env ? c.env : c.setting);
        const Env env(c.env);
        settings.WriteSetting(SecServer, "Host", c.setting);
        ServerChoice choice(settings, c.found ? OwnServer::FindBeside(kAppDir) : std::nullopt, port);
        EXPECT_EQ(choice.KnownAddress(), c.address);
        EXPECT_EQ(choice.RequestAddress(false), c.address);
        EXPECT_EQ(choice.Own(), nullptr);
        EXPECT_EQ(choice.SiteAddress(), c.address);
    }
}

// Nothing named: the own server counts as on this machine before it runs,
// starts at the first request on the preferred port and serves the shipped
// season; a server named later takes over from the next request.
TEST_F(Own, WithoutANamedServerTheOwnOneServesTheShippedSeason)
{
    const Env env(nullptr);
    const auto files = OwnServer::FindBeside(kAppDir);
    ASSERT_TRUE(files);
    ServerChoice choice(settings, files, port);
    const QByteArray own = "127.0.0.1:" + QByteArray::number(port);
    EXPECT_EQ(choice.KnownAddress(), own);
    EXPECT_EQ(choice.Own(), nullptr);
    EXPECT_EQ(choice.SiteAddress(), DefaultServerAddress()); // not running yet

    PageFetcher fetcher(program, choice, clock);
    DataService service(fetcher);
    SilentStatus status;
    EXPECT_EQ(service.FetchSeasonData(status, 0, 0).text, shippedLeague(files->season, 0));
    ASSERT_NE(choice.Own(), nullptr);
    const qint64 pid = choice.Own()->ProcessId();
    EXPECT_GT(pid, 0);
    EXPECT_EQ(choice.KnownAddress(), own);
    EXPECT_EQ(choice.SiteAddress(), own);
    EXPECT_EQ(service.FetchLatestVersion(), QByteArray("2.0.6.1"));
    // No data for Regionalliga Süd: nothing newer, no reply code.
    EXPECT_EQ(service.FetchSeasonData(status, 5, 0).text, UnchangedMarker());
    EXPECT_EQ(choice.Own()->ProcessId(), pid); // one server for every request

    settings.WriteSetting(SecServer, "Host", "127.0.0.1:9");
    EXPECT_EQ(choice.RequestAddress(false), QByteArray("127.0.0.1:9"));
    EXPECT_EQ(choice.SiteAddress(), QByteArray("127.0.0.1:9"));
}

TEST_F(Own, APreferredPortInUseLeavesAFreeOne)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    OwnServer server(*OwnServer::FindBeside(kAppDir), taken.serverPort());
    const QByteArray address = server.Start(false);
    ASSERT_TRUE(address.startsWith("127.0.0.1:")) << address.constData();
    EXPECT_NE(address, "127.0.0.1:" + QByteArray::number(taken.serverPort()));
    PageFetcher fetcher(program, address, clock);
    EXPECT_EQ(DataService(fetcher).FetchLatestVersion(), QByteArray("2.0.6.1"));
    EXPECT_FALSE(taken.hasPendingConnections());
}

// Given up while it starts (the window closed): no server is left, and a
// later request may start one. A program that never listens fails once and
// for the rest of the run, and requests then go to the default address.
TEST_F(Own, AnAbandonedStartLeavesNoServerAndAFailedOneIsNotRetried)
{
    OwnServer server(*OwnServer::FindBeside(kAppDir), port);
    bool abandoned = false;
    QTimer::singleShot(0, [&] { abandoned = true; });
    EXPECT_EQ(server.Start(abandoned), QByteArray());
    EXPECT_EQ(server.ProcessId(), 0);
    EXPECT_EQ(server.Start(true), QByteArray());
    EXPECT_FALSE(server.Start(false).isEmpty());

    const Env env(nullptr);
    ServerChoice broken(settings, OwnServer::Files{QStringLiteral("/bin/true"), dir.path()}, port);
    EXPECT_EQ(broken.RequestAddress(false), DefaultServerAddress());
    EXPECT_EQ(broken.Own()->ProcessId(), 0);
    EXPECT_EQ(broken.RequestAddress(false), DefaultServerAddress());
}

// However the program that started it ends, its server ends with it.
TEST(OwnServerLife, EndsWithTheProgramThatStartedIt)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "kill -9" : "normal exit");
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KTF_OWN_SERVER_PORT"), QString::number(freePort()));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(KTF_OWN_SERVER_CHILD), {});
        ASSERT_TRUE(program.waitForReadyRead(60000)) << program.readAllStandardError().constData();
        const QList<QByteArray> line = program.readLine().trimmed().split(' ');
        ASSERT_EQ(line.size(), 2);
        const qint64 server = line[0].toLongLong();
        ASSERT_GT(server, 0);
        EXPECT_FALSE(endsWithin(server, 0)); // it runs
        if (killed)
            program.kill();
        else
            program.closeWriteChannel();
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), killed ? QProcess::CrashExit : QProcess::NormalExit);
        EXPECT_TRUE(endsWithin(server, 30000)) << "server " << server << " left behind";
    }
}
