// ktf-server as a program: started on a free port, asked through the
// program's own data service, stopped with a signal.
#include "net/data_service.h"
#include "net/page_fetcher.h"

#include "core/clock.h"
#include "core/program_settings.h"
#include "core/server_replies.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ktf;

namespace {

// A StatusPort that discards every text and progress value, for FetchSeasonData.
class NullStatus final : public StatusPort {
public:
    void SetText(const QByteArray &) override {}
    void SetMaxProgress(qint16) override {}
    void SetCurProgress(qint16) override {}
};

// A running ktf-server; its address is read from its first line.
struct ServerProcess {
    // `descriptors` > 0 lowers the server's limit of open descriptors; `more`
    // are further arguments.
    explicit ServerProcess(const QString &dataDir, int descriptors = 0, const QStringList &more = {})
    {
        if (descriptors > 0) {
            // The modifier runs in the child before the server program starts, so only the server
            // gets the lower soft limit; the hard limit stays as it was.
            process.setChildProcessModifier([descriptors] {
                rlimit limit{};
                ::getrlimit(RLIMIT_NOFILE, &limit);
                limit.rlim_cur = rlim_t(descriptors);
                ::setrlimit(RLIMIT_NOFILE, &limit);
            });
        }
        // Port 0 lets the system pick a free port. The server's first line on standard output
        // names the address it listens on.
        process.start(QStringLiteral(KTF_SERVER_EXE),
                      QStringList{QStringLiteral("--data"), dataDir, QStringLiteral("--port"), QStringLiteral("0")} + more);
        // If no line comes within 20 seconds, or it lacks the prefix, address stays empty; the
        // tests assert it is not.
        if (process.waitForReadyRead(20000)) {
            const QByteArray line = process.readLine().trimmed();
            // 13 is the length of "listening on ".
            if (line.startsWith("listening on "))
                address = line.mid(13);
        }
    }
    ~ServerProcess()
    {
        // Tests that stop the server themselves leave nothing to kill here.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(20000);
        }
    }
    QProcess process;
    QByteArray address;
};

// Starts the server for a run that is expected to end, and returns its exit code with standard
// error in err.
int runToExit(const QStringList &args, QByteArray *err)
{
    QProcess p;
    p.start(QStringLiteral(KTF_SERVER_EXE), args);
    p.waitForFinished(20000);
    *err = p.readAllStandardError();
    return p.exitCode();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A season folder with one record of league 0.
bool writeOneRecord(const QTemporaryDir &dir)
{
    QFile f(dir.filePath(QStringLiteral("league0.txt")));
    // Match day 1 of league 0, home slot 0 against slot 7, result 3 to 1.
    return f.open(QIODevice::WriteOnly) && f.write("1|0508112030|0|7|3|1") > 0;
}

quint16 portOf(const QByteArray &address)
{
    // The port is what follows the last colon.
    return quint16(address.mid(address.lastIndexOf(':') + 1).toUInt());
}

// The server's whole answer to `bytes` sent on a connection of their own.
QByteArray exchangeWith(quint16 port, const QByteArray &bytes)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(10000))
        return QByteArray("<no connection>");
    s.write(bytes);
    QByteArray answer;
    // Reading stops when the server closes the connection or sends nothing for ten seconds.
    while (s.waitForReadyRead(10000))
        answer += s.readAll();
    return answer;
}

} // namespace

TEST(ServerProcess, ServesTheRealSeason)
{
    // The build supplies this folder. Without league0.txt in it the test is skipped.
    const QString dir = QStringLiteral(KTF_SEASON_DATA_DIR);
    if (!QFile::exists(dir + QStringLiteral("/league0.txt")))
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    ServerProcess server(dir);
    ASSERT_FALSE(server.address.isEmpty());

    QTemporaryDir tmp;
    SettingsStore store(tmp.filePath(QStringLiteral("s.ini")));
    ProgramSettings settings;
    settings.ServerTimeoutMs = 10000;
    SystemClock clock;
    PageFetcher fetcher(settings, server.address, clock);
    DataService service(fetcher);
    NullStatus status;

    // Leagues 0 to 4 have files. The text comes back byte for byte with a positive version, and
    // asking again with that version gets UnchangedMarker.
    for (int league = 0; league < 5; ++league) {
        const SeasonAnswer answer = service.FetchSeasonData(status, league, 0);
        EXPECT_EQ(answer.text, readFile(dir + QStringLiteral("/league%1.txt").arg(league))) << league;
        ASSERT_TRUE(answer.version) << league;
        EXPECT_GT(*answer.version, 0) << league;
        EXPECT_EQ(service.FetchSeasonData(status, league, *answer.version).text, UnchangedMarker());
    }
    // Regionalliga Süd has no file: nothing newer, whatever version is asked.
    for (const qint32 version : {0, 9}) {
        // Version 0 or 9 makes no difference for a league without a file.
        const SeasonAnswer none = service.FetchSeasonData(status, 5, version);
        EXPECT_EQ(none.text, UnchangedMarker());
        EXPECT_FALSE(none.version);
        EXPECT_EQ(ClassifySeasonReply(none.text).result, SeasonUnchanged);
        EXPECT_TRUE(ClassifySeasonReply(none.text).message.isEmpty());
    }

    EXPECT_EQ(service.FetchLatestVersion(), QByteArray("2.0.6.1"));
    EXPECT_FALSE(service.FetchNewsLine().isEmpty());
    // An unknown path gives back the caller's fallback.
    EXPECT_EQ(fetcher.FetchPage("/gibt/es/nicht", false, "fallback"), QByteArray("fallback"));

    ::kill(pid_t(server.process.processId()), SIGTERM);
    // After SIGTERM the server exits normally with status 0. Its access log on standard error
    // records the request line and status.
    ASSERT_TRUE(server.process.waitForFinished(20000));
    EXPECT_EQ(server.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.process.exitCode(), 0);
    const QByteArray log = server.process.readAllStandardError();
    // The client asks for league 0 with l=1, since URL league numbers start at 1.
    EXPECT_TRUE(log.contains("\"GET /ktf/ud/gd1112.php?l=1&ui=0 HTTP/1.1\" 200")) << log.constData();
}

TEST(ServerProcess, WrongDataStopsWithStatusTwo)
{
    QByteArray err;
    // A folder that does not exist ends the server with status 2.
    EXPECT_EQ(runToExit({QStringLiteral("--data"), QStringLiteral("/nonexistent/ktf"), QStringLiteral("--port"), QStringLiteral("0")}, &err), 2);
    EXPECT_TRUE(err.contains("not a directory")) << err.constData();

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("league2.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Slot 20 is past the 20 clubs of league 2, numbered 0 to 19, so the file fails the check and
    // the server stops naming it.
    f.write("1|2307111400|0|20|1|1");
    f.close();
    EXPECT_EQ(runToExit({QStringLiteral("--data"), dir.path(), QStringLiteral("--port"), QStringLiteral("0")}, &err), 2);
    EXPECT_TRUE(err.contains("league2.txt")) << err.constData();
}

TEST(ServerProcess, WrongOptionsStopWithAGermanLine)
{
    const struct {
        QStringList args;
        QByteArray line;
    } cases[] = {
        {{QStringLiteral("--prot"), QStringLiteral("0")},
         "ktf-server: Unbekannte Angabe '--prot'. (Aufruf: ktf-server --help)\n"},
        {{QStringLiteral("--port")}, "ktf-server: Nach '--port' fehlt der Wert. (Aufruf: ktf-server --help)\n"},
        {{QStringLiteral("--port"), QStringLiteral("x")}, "ktf-server: --port: keine Portnummer: x\n"},
        {{QStringLiteral("--bind"), QStringLiteral("nirgends")}, "ktf-server: --bind: keine Adresse: nirgends\n"},
    };
    // Each wrong option ends with status 2. The German line is the last thing on standard error.
    for (const auto &c : cases) {
        QByteArray err;
        EXPECT_EQ(runToExit(c.args, &err), 2) << c.line.constData();
        EXPECT_TRUE(err.endsWith(c.line)) << err.constData(); // after Qt's own warnings, if any
    }
}

// FIFOs in the data folder are skipped: the server starts and answers.
TEST(ServerProcess, KeepsServingBesideAFifo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeOneRecord(dir));
    // Two FIFOs exist before start; ded0.txt becomes one only after the server runs.
    for (const char *name : {"league1.txt", "news.txt"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QLatin1String(name))).constData(), 0600), 0);
    ServerProcess server(dir.path());
    ASSERT_FALSE(server.address.isEmpty()) << server.process.readAllStandardError().constData();
    const quint16 port = portOf(server.address);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("ded0.txt"))).constData(), 0600), 0);
    // The news FIFO, league1.txt as l=2, league 0 as l=1 and the deductions FIFO of league 0 must
    // each get a 200 answer.
    for (const char *target : {"/ktf/ud/news1112.php", "/ktf/ud/gd1112.php?l=2&ui=0",
                               "/ktf/ud/gd1112.php?l=1&ui=0", "/ktf/ud/ded1112.php?l=1"}) {
        const QByteArray answer = exchangeWith(port, "GET " + QByteArray(target) + " HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << target << ": " << answer.constData();
    }
}

// Without --data the server serves share/ktf/season-2011-12 of its own
// prefix, as installed; a copy of the program in a scratch prefix shows both sides.
TEST(ServerProcess, WithoutDataServesTheSeasonOfItsPrefix)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    const QString exe = prefix.filePath(QStringLiteral("bin/ktf-server"));
    // The copy in a scratch prefix looks for its season under that prefix.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KTF_SERVER_EXE), exe));

    // Without --data and without a season under the prefix, the server ends with status 2 and
    // names the folder it expected.
    QProcess missing;
    missing.start(exe, {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(missing.waitForFinished(20000));
    EXPECT_EQ(missing.exitCode(), 2);
    const QString demo = prefix.filePath(QStringLiteral("share/ktf/season-2011-12"));
    EXPECT_TRUE(QString::fromLocal8Bit(missing.readAllStandardError()).contains(demo));

    // With one record in that folder the same command starts and listens.
    ASSERT_TRUE(QDir().mkpath(demo));
    const QByteArray season = "1|0508112030|0|7|3|1";
    QFile f(demo + QStringLiteral("/league0.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(season);
    f.close();
    QProcess server;
    server.start(exe, {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(server.waitForReadyRead(20000));
    const QByteArray line = server.readLine().trimmed();
    ASSERT_TRUE(line.startsWith("listening on ")) << line.constData();
    // terminate sends SIGTERM; the server exits with status 0, and its standard error names the
    // folder it served.
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(20000));
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_TRUE(server.readAllStandardError().contains(demo.toLocal8Bit()));
}

// Started as a program's own server: it ends when the pipe on its standard
// input closes, and only then (something written to it changes nothing).
TEST(ServerProcess, WithEndWithStdinItEndsWhenItsInputCloses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeOneRecord(dir));
    ServerProcess server(dir.path(), 0, {QStringLiteral("--end-with-stdin")});
    ASSERT_FALSE(server.address.isEmpty());
    // Bytes on standard input do not end the server; it still answers and keeps running.
    server.process.write("egal\n");
    const QByteArray answer = exchangeWith(portOf(server.address), "GET /ktf/ud/news1112.php HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.constData();
    EXPECT_EQ(server.process.state(), QProcess::Running);
    // Closing the write end gives the server end of file on its standard input, and it exits
    // normally with status 0.
    server.process.closeWriteChannel();
    ASSERT_TRUE(server.process.waitForFinished(20000));
    EXPECT_EQ(server.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.process.exitCode(), 0);
}

TEST(ServerProcess, SurvivesHostileClientsAndStopsOnSigint)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeOneRecord(dir));
    ServerProcess server(dir.path());
    ASSERT_FALSE(server.address.isEmpty());
    const quint16 port = portOf(server.address);
    const auto exchange = [port](const QByteArray &bytes) { return exchangeWith(port, bytes); };
    // The length is given so that the leading NUL does not cut the bytes short.
    const QByteArray bad = exchange(QByteArray("\x00\x01\x02 nonsense\r\n\r\n", 17));
    // The 400 answer has a Windows-1252 body and names that charset in its header.
    EXPECT_TRUE(bad.startsWith("HTTP/1.1 400"));
    EXPECT_TRUE(bad.contains("charset=windows-1252\r\n")) << bad.constData();
    EXPECT_TRUE(bad.endsWith("\r\n\r\nUng\xFCltige Anfrage\n")) << bad.constData();
    // POST is refused with 405.
    EXPECT_TRUE(exchange("POST /ktf/ HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 405"));
    // 20000 bytes without a line end are more than a head may hold, so the answer is 431.
    EXPECT_TRUE(exchange(QByteArray(20000, 'a')).startsWith("HTTP/1.1 431"));
    // An absolute-form target through a proxy-style request is served like its path.
    const QByteArray viaProxy = exchange("GET http://127.0.0.1/ktf/dl/fw1112.php?s=2 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(viaProxy.endsWith("\r\n\r\n2.0.6.1\n")) << viaProxy.constData();

    ::kill(pid_t(server.process.processId()), SIGINT);
    // SIGINT also ends the server with status 0.
    ASSERT_TRUE(server.process.waitForFinished(20000));
    EXPECT_EQ(server.process.exitCode(), 0);
}

TEST(ServerProcess, AnswersWhileSilentConnectionsExceedItsDescriptors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeOneRecord(dir));
    // The server's soft limit is lowered to 64 open descriptors.
    ServerProcess server(dir.path(), 64);
    ASSERT_FALSE(server.address.isEmpty());
    const quint16 port = portOf(server.address);

    // Twice as many connections that never ask as the server has descriptors.
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    // Each connection only waits for the handshake and never sends a byte.
    for (int i = 0; i < 128; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(silent.back()->waitForConnected(10000));
    }
    // A client that asks is answered in each of three rounds, even with all the silent connections
    // open.
    for (int round = 0; round < 3; ++round) {
        const QByteArray answer = exchangeWith(port, "GET /ktf/dl/fw1112.php?s=2 HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(answer.endsWith("\r\n\r\n2.0.6.1\n")) << "round " << round << ": " << answer.constData();
    }
}

// --latest-version makes the version service report another newest version,
// so that the update offer can be seen against this server.
TEST(ServerProcess, ReportsTheNewestVersionItIsGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeOneRecord(dir));
    // The version service reports 2.0.7 instead of its own newest version.
    ServerProcess server(dir.path(), 0, {QStringLiteral("--latest-version"), QStringLiteral("2.0.7")});
    ASSERT_FALSE(server.address.isEmpty());

    QTemporaryDir tmp;
    SettingsStore store(tmp.filePath(QStringLiteral("s.ini")));
    ProgramSettings settings;
    // A fixed clock makes the date the client sees the same on every run.
    const FixedClock clock(QDate(2011, 10, 1));
    PageFetcher fetcher(settings, server.address, clock);
    DataService service(fetcher);
    EXPECT_EQ(service.FetchLatestVersion(), QByteArray("2.0.7"));
    SilentUi ui;
    // CheckForNewVersion returns true when run against this server.
    EXPECT_TRUE(service.CheckForNewVersion(ui));

    QByteArray err;
    // An empty value for --latest-version ends the server with status 2, and the message names the
    // option.
    EXPECT_EQ(runToExit({QStringLiteral("--data"), dir.path(), QStringLiteral("--port"),
                         QStringLiteral("0"), QStringLiteral("--latest-version"), QString()},
                        &err),
              2);
    EXPECT_TRUE(err.contains("--latest-version")) << err.constData();
}
