// ktf-soak: a soak of ktf-server. Starts the server on the demo season (or a
// given folder) with a small descriptor limit and sends it a number of
// well-formed requests from parallel clients, while other threads drip
// requests byte by byte, read answers slowly, leave connections half open or
// silent, reset them, and open more silent connections than the server has
// descriptors. Every well-formed answer is compared with what the server's
// own router gives for the same request. At the end the server must still
// answer, and its memory is reported.
//   ktf-soak --server PATH [--requests N] [--clients N] [--server-fds N]
//            [--flood N] [--data DIR] [--server-log FILE]
// Exit status 0 when no well-formed request failed and the server answered
// afterwards, 1 otherwise, 2 for wrong options.
#include "server/demo_season.h"
#include "server/request_router.h"
#include "server/season_library.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Every well-formed request must be answered within this time, however the
// other connections behave. The floods hold their connections longer.
constexpr auto kAnswerWithin = 10s;
// Tenths of a second a flood round holds its connections: 120 waits of 100 ms, the twelve seconds
// named below.
constexpr int kFloodHoldTenths = 120;
// Once this many well-formed requests have failed, the client threads stop taking new ones; the
// run still reports and exits with 1.
constexpr long kGiveUpAfter = 100;

// Defaults until ParseOptions overwrites them; it also rejects an empty server path, non-positive
// requests or clients, fewer than 32 server descriptors and a negative flood.
struct Options {
    QString server;
    QString data;
    QString serverLog = QStringLiteral("/dev/null");
    long requests = 100000;
    int clients = 8;
    int serverFds = 256;
    int flood = 600;
};

// One target with the status and body the router gave it; Verify compares a received answer
// against these.
struct Expected {
    QByteArray target;
    int status;
    QByteArray body;
};

// What every well-formed request must get back, from the server's own router.
QList<Expected> ExpectedAnswers(const QString &dataDir, const QByteArray &host)
{
    // The router is loaded from the same folder the server was started on, so both work from the
    // same season; a folder that cannot be read ends the run with status 2.
    ktf::SeasonLibrary library;
    QString error;
    if (!library.Load(dataDir, &error)) {
        std::fprintf(stderr, "ktf-soak: %s\n", qPrintable(error));
        std::exit(2);
    }
    ktf::RequestRouter router(library);
    QList<QByteArray> targets = {"/ktf/ud/news1112.php",   "/ktf/dl/fw1112.php?s=2",
                                 "/ktf/dl/fw1112.php?s=1", "/ktf/dl/fw1112.php?s=0",
                                 "/ktf/",                  "/ktf/?s=report",
                                 "/ktf/gibt-es-nicht",
                                 // The league pages, a view, the cross table, a club,
                                 // a forecast (computed off the server's loop at first)
                                 // and parameters that name no page.
                                 "/ktf/?l=1", "/ktf/?l=5&d=10", "/ktf/?l=2&d=15&v=cross",
                                 "/ktf/?l=3&d=5&c=2", "/ktf/?l=4&d=12&v=form&k=4",
                                 "/ktf/?l=5&d=20&v=forecast", "/ktf/?l=6", "/ktf/?l=7",
                                 "/ktf/?s=xyz", "/ktf/ktf.css"};
    // For each league 1 to 6 there are two season-data requests, one with ui=0 and one with the
    // stamp the library holds for it (index l - 1).
    for (int l = 1; l <= 6; ++l) {
        const QByteArray league = QByteArray::number(l);
        targets.append("/ktf/ud/gd1112.php?l=" + league + "&ui=0");
        const ktf::SeasonLibrary::League data = library.league(l - 1);
        targets.append("/ktf/ud/gd1112.php?l=" + league + "&ui=" + QByteArray::number(data.stamp));
    }
    QList<Expected> out;
    for (const QByteArray &t : targets) {
        // Each target is routed with the same Host value the clients send, so the recorded body
        // can be compared byte for byte.
        const ktf::HttpAnswer a = router.Route(t, host);
        out.append({t, a.status, a.body});
    }
    return out;
}

QByteArray RequestFor(const QByteArray &target, const QByteArray &host)
{
    // ReadAll only succeeds when the server closes, so an exchange completes only if the server
    // ends the connection within the deadline.
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nUser-Agent: ktf-soak\r\nConnection: Keep-Alive\r\n\r\n";
}

// In non-blocking mode connect may return EINPROGRESS, which counts as success: the descriptor is
// handed back before the handshake is done. Any other failure returns -1.
int Connect(quint16 port, bool blocking = true)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const QByteArray &bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into an error return instead of SIGPIPE, and zero or a negative count fails.
        const ssize_t n = ::send(fd, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

// Reads until the server closes; `chunk` bytes per read, `pause` between reads.
bool ReadAll(int fd, QByteArray &out, Clock::time_point deadline, size_t chunk = 65536,
             std::chrono::milliseconds pause = 0ms)
{
    char buf[65536];
    for (;;) {
        // The time left is worked out again before each read, so slow reads with pauses all count
        // against the one deadline; a poll timeout or poll error returns false.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            return false;
        // Reads at most min(chunk, 65536) bytes, e.g. the slow reader's chunk of 64 gives 64-byte
        // reads.
        const ssize_t n = ::recv(fd, buf, std::min(chunk, sizeof buf), 0);
        if (n < 0) {
            // The error text goes in front of what was read, so the failure message shows it.
            out.prepend(QByteArray(std::strerror(errno)) + ": ");
            return false;
        }
        // Zero means the peer closed: the only way this returns true.
        if (n == 0)
            return true;
        out.append(buf, n);
        if (pause.count())
            std::this_thread::sleep_for(pause);
    }
}

// Checks a whole HTTP answer against the expected status and body.
QByteArray Verify(const QByteArray &answer, const Expected &e)
{
    // The head ends at the first blank line; without one the answer was cut short.
    const qsizetype end = answer.indexOf("\r\n\r\n");
    if (end < 0)
        return "no complete answer (" + QByteArray::number(answer.size()) + " bytes)";
    const QByteArray head = answer.left(end);
    const QByteArray body = answer.mid(end + 4);
    // The second space-separated field of the first line is the status, e.g. "HTTP/1.1 200 OK"
    // gives 200.
    const QList<QByteArray> status = head.left(head.indexOf("\r\n")).split(' ');
    if (status.size() < 2 || status[1].toInt() != e.status)
        return "status line " + head.left(head.indexOf("\r\n"));
    // The stated length must equal the bytes received after the head, e.g. a 1234-byte body needs
    // "Content-Length: 1234".
    if (!head.contains("\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"))
        return "Content-Length does not match the body";
    if (body != e.body)
        return "body differs";
    // An empty result means the answer matched.
    return {};
}

// Counters are atomic because every worker thread updates them; only the failure list needs the
// mutex.
struct Stats {
    std::atomic<long> ok{0};
    std::atomic<long> failed{0};
    std::atomic<long> slowOk{0};
    std::atomic<long> halfOpen{0};
    std::atomic<long> floodConnections{0};
    std::atomic<long> floodRounds{0};
    std::atomic<long long> worstMs{0};
    std::mutex mutex;
    QList<QByteArray> failures; // the first few, for the report

    // Every failure is counted, but only the first ten messages are kept.
    void fail(const QByteArray &what)
    {
        ++failed;
        std::lock_guard lock(mutex);
        if (failures.size() < 10)
            failures.append(what);
    }
};

// One well-formed request; the answer must be exactly the expected one.
bool Exchange(quint16 port, const QByteArray &host, const Expected &e, Stats &stats,
              std::chrono::milliseconds dripPause = 0ms, size_t readChunk = 65536,
              std::chrono::milliseconds readPause = 0ms)
{
    const auto start = Clock::now();
    // The deadline starts before connecting, so a dripped request uses up part of it: about 100
    // bytes at 20 ms each take roughly two of the ten seconds.
    const auto deadline = start + kAnswerWithin;
    const int fd = Connect(port);
    if (fd < 0) {
        stats.fail("connect: " + QByteArray(std::strerror(errno)));
        return false;
    }
    const QByteArray request = RequestFor(e.target, host);
    bool sent = true;
    if (dripPause.count()) {
        // One byte per send with a pause after each, stopping at the first failed send.
        for (qsizetype i = 0; sent && i < request.size(); ++i) {
            sent = SendAll(fd, request.mid(i, 1));
            std::this_thread::sleep_for(dripPause);
        }
    } else {
        sent = SendAll(fd, request);
    }
    QByteArray answer;
    const bool read = sent && ReadAll(fd, answer, deadline, readChunk, readPause);
    ::close(fd);
    // Only the first problem is reported; an empty text means the exchange succeeded.
    const QByteArray problem = !sent ? QByteArray("send failed")
                               : !read ? "no whole answer within 10 s: " + answer.left(60)
                                       : Verify(answer, e);
    if (!problem.isEmpty()) {
        stats.fail(e.target + ": " + problem);
        return false;
    }
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // Lock-free maximum: a failed compare_exchange_weak reloads worst, and the loop ends once the
    // swap succeeds or another thread has stored a larger time.
    long long worst = stats.worstMs.load();
    while (ms > worst && !stats.worstMs.compare_exchange_weak(worst, ms)) {}
    return true;
}

pid_t StartServer(const Options &o, const QString &dataDir, quint16 &port)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    const QByteArray exe = o.server.toLocal8Bit();
    const QByteArray data = dataDir.toLocal8Bit();
    const QByteArray log = o.serverLog.toLocal8Bit();
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(o.serverFds);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::dup2(out[1], 1);
        const int err = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::close(out[0]);
        ::execl(exe.constData(), exe.constData(), "--data", data.constData(), "--port", "0",
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    QByteArray line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    while (::poll(&p, 1, 20000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(out[0]);
    const qsizetype colon = line.lastIndexOf(':');
    port = line.startsWith("listening on ") && colon > 0 ? quint16(line.mid(colon + 1).toUInt()) : 0;
    return pid;
}

// Scans /proc/<pid>/status for a line "field:" and returns its number in kB, or -1 when the file
// or the field is missing; atol skips the spaces after the colon.
long StatusKb(pid_t pid, const char *field)
{
    FILE *f = std::fopen(QByteArray("/proc/" + QByteArray::number(pid) + "/status").constData(), "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':')
            kb = std::atol(line + n + 1);
    }
    std::fclose(f);
    return kb;
}

int OpenDescriptors(pid_t pid)
{
    int n = 0;
    // Counts the entries of /proc/<pid>/fd through a shell pipe; -1 when no count can be read, 0
    // when the pipe cannot be opened.
    if (FILE *p = ::popen(QByteArray("ls /proc/" + QByteArray::number(pid) + "/fd 2>/dev/null | wc -l").constData(), "r")) {
        if (std::fscanf(p, "%d", &n) != 1)
            n = -1;
        ::pclose(p);
    }
    return n;
}

bool ParseOptions(const QStringList &args, Options &o)
{
    // Starts after the program name; every option takes a value, so a last option without one, an
    // unknown option or a value that is not a number fails.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i + 1 >= args.size())
            return false;
        const QString v = args[++i];
        bool ok = true;
        if (a == u"--server")
            o.server = v;
        else if (a == u"--data")
            o.data = v;
        else if (a == u"--server-log")
            o.serverLog = v;
        else if (a == u"--requests")
            o.requests = v.toLong(&ok);
        else if (a == u"--clients")
            o.clients = v.toInt(&ok);
        else if (a == u"--server-fds")
            o.serverFds = v.toInt(&ok);
        else if (a == u"--flood")
            o.flood = v.toInt(&ok);
        else
            return false;
        if (!ok)
            return false;
    }
    return !o.server.isEmpty() && o.requests > 0 && o.clients > 0 && o.serverFds >= 32 && o.flood >= 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Options o;
    // Wrong options give status 2, a server that does not start gives 1.
    if (!ParseOptions(app.arguments(), o)) {
        std::fprintf(stderr, "usage: ktf-soak --server PATH [--requests N] [--clients N] "
                             "[--server-fds N] [--flood N] [--data DIR] [--server-log FILE]\n");
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);
    // The flood needs more descriptors than the server has.
    rlimit own{};
    ::getrlimit(RLIMIT_NOFILE, &own);
    // The soft limit is raised to the hard one so that the flood's connections, 600 by default
    // against the server's 256, do not run out of this process's own descriptors first.
    own.rlim_cur = own.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &own);

    // The temporary folder lives until main returns, so the demo data outlives the server.
    QTemporaryDir tmp;
    QString dataDir = o.data;
    if (dataDir.isEmpty()) {
        dataDir = tmp.filePath(QStringLiteral("demo"));
        QString error;
        if (!ktf::DemoSeason().WriteAll(dataDir, &error)) {
            std::fprintf(stderr, "ktf-soak: %s\n", qPrintable(error));
            return 2;
        }
    }
    quint16 port = 0;
    const pid_t server = StartServer(o, dataDir, port);
    if (server <= 0 || port == 0) {
        std::fprintf(stderr, "ktf-soak: the server did not start\n");
        return 1;
    }
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
    // Computed only once the server is up, because the Host value carries the port it chose.
    const QList<Expected> expected = ExpectedAnswers(dataDir, host);

    Stats stats;
    std::atomic<bool> loadRunning{true};
    std::atomic<long> next{0};
    // Written only by the sampler thread and read after it has been joined.
    long peakRssKb = 0;
    int peakFds = 0;

    std::vector<std::thread> threads;
    // Memory and descriptors of the server, sampled while the load runs.
    threads.emplace_back([&] {
        while (loadRunning) {
            // A -1 from a failed read never lowers the maxima.
            peakRssKb = std::max(peakRssKb, StatusKb(server, "VmRSS"));
            peakFds = std::max(peakFds, OpenDescriptors(server));
            std::this_thread::sleep_for(100ms);
        }
    });
    // Slow writers and slow readers: well-formed, only slow.
    for (int mode = 0; mode < 2; ++mode) {
        threads.emplace_back([&, mode] {
            // Fixed seeds repeat the same target sequence on every run; mode 0 drips 20 ms per
            // byte, mode 1 reads 64 bytes at a time with 2 ms pauses. Their failures count toward
            // the exit status too.
            std::mt19937 rng(42u + unsigned(mode));
            while (loadRunning) {
                const Expected &e = expected[qsizetype(rng() % expected.size())];
                const bool ok = mode == 0 ? Exchange(port, host, e, stats, 20ms)
                                          : Exchange(port, host, e, stats, 0ms, 64, 2ms);
                if (ok)
                    ++stats.slowOk;
            }
        });
    }
    // Half-open, silent and reset connections.
    threads.emplace_back([&] {
        std::mt19937 rng(7);
        const QByteArray request = RequestFor(expected.first().target, host);
        while (loadRunning) {
            const int fd = Connect(port);
            if (fd < 0)
                continue;
            // One of three behaviours at random, each on a fresh connection.
            switch (rng() % 3) {
            case 0: { // half a head, then no more writing
                // Half the request, then the write side shut; whatever the server sends is read
                // for up to 5 s.
                SendAll(fd, request.left(request.size() / 2));
                ::shutdown(fd, SHUT_WR);
                QByteArray ignored;
                ReadAll(fd, ignored, Clock::now() + 5s);
                break;
            }
            case 1: // connected and silent for a while
                std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 1500));
                break;
            default: { // the whole request, then a reset instead of reading
                SendAll(fd, request);
                // Lingering on with a zero timeout makes the close below send a reset instead of a
                // normal close.
                const linger l{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                break;
            }
            }
            ::close(fd);
            ++stats.halfOpen;
        }
    });
    // Descriptor exhaustion: more silent connections than the server may hold,
    // kept for twelve seconds, again and again.
    if (o.flood > 0) {
        // Non-blocking connects keep the thread from waiting on each handshake. Each round opens
        // up to flood connections, holds them twelve seconds, closes them and pauses one second;
        // loadRunning is checked between the 100 ms waits, so stopping waits at most about that
        // long.
        threads.emplace_back([&] {
            while (loadRunning) {
                std::vector<int> held;
                for (int i = 0; i < o.flood && loadRunning; ++i) {
                    const int fd = Connect(port, false);
                    if (fd >= 0)
                        held.push_back(fd);
                }
                // Only connections that were opened count.
                stats.floodConnections += long(held.size());
                ++stats.floodRounds;
                for (int i = 0; i < kFloodHoldTenths && loadRunning; ++i)
                    std::this_thread::sleep_for(100ms);
                for (int fd : held)
                    ::close(fd);
                for (int i = 0; i < 10 && loadRunning; ++i)
                    std::this_thread::sleep_for(100ms);
            }
        });
    }

    // The well-formed load itself.
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < o.clients; ++c) {
        // Each client takes the next index from the shared counter, so every request number is
        // sent exactly once; request i uses target i modulo the 29 expected ones, e.g. request 30
        // uses target 1.
        clients.emplace_back([&] {
            // A server that fails again and again is not waited for to the end.
            for (long i = next++; i < o.requests && stats.failed < kGiveUpAfter; i = next++) {
                if (Exchange(port, host, expected[qsizetype(i % expected.size())], stats))
                    ++stats.ok;
            }
        });
    }
    for (std::thread &t : clients)
        t.join();
    // The rate uses only this time and the count of well-formed answers.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The side threads run until the clients are done, then are stopped and joined.
    loadRunning = false;
    for (std::thread &t : threads)
        t.join();

    // After the load: every request answered again, within the server's idle limit.
    const auto after = Clock::now();
    bool answersAgain = true;
    for (const Expected &e : expected)
        answersAgain = Exchange(port, host, e, stats) && answersAgain;
    const double againMs = std::chrono::duration<double, std::milli>(Clock::now() - after).count();
    // VmHWM is the kernel's peak resident size over the server's whole life, besides the values
    // sampled every 100 ms.
    const long hwmKb = StatusKb(server, "VmHWM");
    const long endRssKb = StatusKb(server, "VmRSS");
    const int endFds = OpenDescriptors(server);

    ::kill(server, SIGTERM);
    int status = 0;
    ::waitpid(server, &status, 0);
    // A clean exit means the server ended normally with status 0 after SIGTERM.
    const bool cleanExit = WIFEXITED(status) && WEXITSTATUS(status) == 0;

    std::printf("well-formed requests: %ld by %d clients in %.1f s = %.0f requests/s, %ld failed\n",
                stats.ok.load(), o.clients, seconds, double(stats.ok.load()) / seconds,
                stats.failed.load());
    std::printf("slow requests answered: %ld; half-open, silent or reset connections: %ld\n",
                stats.slowOk.load(), stats.halfOpen.load());
    std::printf("descriptor floods: %ld rounds, %ld silent connections (server limit %d descriptors)\n",
                stats.floodRounds.load(), stats.floodConnections.load(), o.serverFds);
    std::printf("slowest well-formed answer: %lld ms\n", stats.worstMs.load());
    std::printf("server memory: peak %ld KiB (VmHWM), %ld KiB sampled under load, %ld KiB at the end\n",
                hwmKb, peakRssKb, endRssKb);
    std::printf("server descriptors: at most %d sampled under load, %d at the end\n", peakFds, endFds);
    std::printf("answers again after the load: %s (%.0f ms for %lld requests); clean exit: %s\n",
                answersAgain ? "yes" : "no", againMs, static_cast<long long>(expected.size()),
                cleanExit ? "yes" : "no");
    for (const QByteArray &f : stats.failures)
        std::printf("  failure: %s\n", f.constData());
    // 0 only if nothing failed, including the slow exchanges, the server answered again and it
    // exited cleanly.
    return stats.failed == 0 && answersAgain && cleanExit ? 0 : 1;
}
