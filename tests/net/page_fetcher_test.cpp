/*
 * Tests PageFetcher::FetchPage against a ScriptedServer on this machine. The tests cover what the
 * answer becomes, when the fallback text replaces it, how the time-out bounds waiting, how Abandon
 * ends requests, and what the request line and User-Agent token carry, with and without a proxy. A
 * Fixture builds a fresh PageFetcher for each fetch from its settings, its fixed clock and a
 * switchable online flag. It returns FetchPage's result with kFallback as the fallback.
 */
#include "scripted_server.h"

#include "net/page_fetcher.h"

#include "core/clock.h"
#include "core/program_settings.h"
#include "core/scramble.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace ktf;
using namespace ktf::test;

namespace {

// Returned for every failed fetch; a distinct text makes a fallback easy to tell apart from any
// answer.
const QByteArray kFallback = "Verbindung konnte nicht hergestellt werden.";

struct Fixture {
    ProgramSettings settings;
    FixedClock clock{QDateTime(QDate(2011, 8, 5), QTime(20, 30))};
    bool online = true;

    // A short time-out keeps the stall cases quick; tests that need longer raise it.
    Fixture() { settings.ServerTimeoutMs = 400; }

    QByteArray fetch(const QByteArray &server, const QByteArray &path = "/ktf/dl/fw1112.php?s=1",
                     bool firstLine = false)
    {
        // The lambda reads online when it is called, so changing f.online between fetches takes
        // effect.
        PageFetcher fetcher(settings, server, clock, [this] { return online; });
        return fetcher.FetchPage(path, firstLine, kFallback);
    }
};

// A status line with only a Content-Length header, so a body can follow later or be cut short;
// head(100) promises 100 bytes.
QByteArray head(qsizetype length) { return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n"; }

} // namespace

TEST(FetchPage, AnswersAndFallbacks)
{
    struct Case { const char *name; Script script; bool firstLine; QByteArray expected; };
    const QByteArray lines = "2.0.6.1\r\nzweite Zeile\ndritte";
    // Answers under two bytes, empty bodies, not-found pages and unreadable replies all give the
    // fallback. The status code alone decides nothing (a 500 body passes), bytes pass unchanged,
    // and a body cut short keeps what arrived.
    const Case cases[] = {
        {"whole answer", Answer(lines), false, lines},
        {"first line keeps the CR", Answer(lines), true, "2.0.6.1\r"},
        {"no status check", Answer("Interner Fehler", 500), false, "Interner Fehler"},
        {"NUL and high bytes pass", Answer(QByteArray("a\0b\xFF\x80", 5)), false, QByteArray("a\0b\xFF\x80", 5)},
        {"one byte", Answer("x"), false, kFallback},
        {"empty body", Answer(""), false, kFallback},
        {"first line of one byte", Answer("x\nlonger second line"), true, kFallback},
        {"not-found marker inside", Answer("<p>Fehler: Seite nicht gefunden!</p>", 404), false, kFallback},
        {"closed without a word", Script{{}, Script::After::Close}, false, kFallback},
        {"not HTTP at all", Script{{{0, QByteArray("\x00\x01\xFEgarbage\r\n\r\nmore", 18)}}}, false, kFallback},
        {"closed before the body", Script{{{0, head(100)}}}, false, kFallback},
        {"closed mid-body keeps what came", Script{{{0, head(100) + "teil"}}}, false, "teil"},
    };
    for (const Case &c : cases) {
        ScriptedServer server(c.script);
        Fixture f;
        EXPECT_EQ(f.fetch(server.address(), "/p", c.firstLine), c.expected) << c.name;
    }
}

TEST(FetchPage, TimeoutBoundsEveryWaitButNotASteadyDrip)
{
    const QByteArray body = "tropfenweise angekommen";
    // A stall before any answer and a stall after the head give up after the time-out.
    for (const Script &stall : {Script{{}, Script::After::Stall},
                                Script{{{0, head(body.size())}}, Script::After::Stall},
                                Script{{}, Script::After::Stall, false}}) {
        ScriptedServer server(stall);
        Fixture f;
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(f.fetch(server.address()), kFallback);
        // At least 350 ms of the 400 ms time-out must pass; 5000 ms is a loose upper bound.
        EXPECT_GE(t.elapsed(), 350);
        EXPECT_LT(t.elapsed(), 5000);
    }
    // A stall after part of the body keeps that part.
    {
        // Unlike a stall before any body, this part of the body is returned instead of the
        // fallback.
        ScriptedServer server(Script{{{0, head(body.size()) + "tropfen"}}, Script::After::Stall});
        Fixture f;
        EXPECT_EQ(f.fetch(server.address()), QByteArray("tropfen"));
    }
    // Bytes that keep coming, each well within the time-out, make the whole answer.
    Script drip{{{0, head(body.size())}}};
    // Each of the 23 body bytes comes 40 ms after the one before, so the whole body takes about
    // 920 ms, though no single wait comes near the time-out.
    for (char c : body)
        drip.steps.append({40, QByteArray(1, c)});
    ScriptedServer server(drip);
    Fixture f;
    // A 400 ms time-out would leave too little overall room for the 920 ms drip, given the bound
    // seen in EndlessDripEndsAfterTwoTimeouts.
    f.settings.ServerTimeoutMs = 1500;
    EXPECT_EQ(f.fetch(server.address()), body);
}

// The program closing: the stalled request ends at its next look, and later
// ones fail without a connection, long before any time-out.
TEST(FetchPage, AbandonedRequestsEndAtOnce)
{
    // The server sends a head and part of the body, then stalls. With a 30 s time-out, only
    // Abandon can end the fetch early.
    ScriptedServer server(Script{{{0, head(100) + "ein Teil"}}, Script::After::Stall});
    Fixture f;
    f.settings.ServerTimeoutMs = 30000;
    PageFetcher fetcher(f.settings, server.address(), f.clock, [] { return true; });
    // Abandon runs 100 ms in, while FetchPage is still waiting, so FetchPage must process events
    // during its wait.
    QTimer::singleShot(100, [&fetcher] { fetcher.Abandon(); });
    QElapsedTimer t;
    t.start();
    // Even with part of the body in hand, an abandoned request returns the fallback, unlike a
    // stall that ends by time-out.
    EXPECT_EQ(fetcher.FetchPage("/ktf/ud/gd1112.php?l=1&ui=0", true, kFallback), kFallback);
    EXPECT_EQ(fetcher.FetchPage("/ktf/ud/news1112.php", false, kFallback), kFallback);
    EXPECT_LT(t.elapsed(), 5000);
    // A single connection: the request after Abandon never connects.
    EXPECT_EQ(server.connections(), 1);
}

TEST(FetchPage, EndlessDripEndsAfterTwoTimeouts)
{
    Script drip{{{0, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nab"}}};
    // 200 bytes at 20 ms each take 4 s, and each gap is far below the 300 ms time-out. So only an
    // overall limit can end the fetch within 2 s.
    for (int i = 0; i < 200; ++i)
        drip.steps.append({20, "c"});
    drip.after = Script::After::Stall;
    ScriptedServer server(drip);
    Fixture f;
    f.settings.ServerTimeoutMs = 300;
    QElapsedTimer t;
    t.start();
    const QByteArray answer = f.fetch(server.address());
    EXPECT_LT(t.elapsed(), 2000);
    // What arrived before the cut is kept.
    EXPECT_TRUE(answer.startsWith("abc")) << answer.constData();
}

TEST(FetchPage, HugeAnswerIsAFailure)
{
    // There is no Content-Length and the stream never ends. With a 20 s time-out, the test expects
    // the fallback rather than any of the streamed bytes.
    ScriptedServer server(Script{{{0, "HTTP/1.1 200 OK\r\n\r\n"}}, Script::After::Endless});
    Fixture f;
    f.settings.ServerTimeoutMs = 20000;
    EXPECT_EQ(f.fetch(server.address()), kFallback);
}

TEST(FetchPage, RefusedConnectionAndOffline)
{
    QByteArray closed;
    {
        // The probe takes a free port and closes at the end of this scope, leaving an address
        // where nothing listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closed = "127.0.0.1:" + QByteArray::number(probe.serverPort());
    }
    Fixture f;
    EXPECT_EQ(f.fetch(closed), kFallback);

    ScriptedServer server(Answer("wird nie gesendet"));
    f.online = false;
    EXPECT_EQ(f.fetch(server.address()), kFallback);
    // Offline, no connection is made.
    EXPECT_EQ(server.connections(), 0);
}

TEST(FetchPage, RequestCarriesTheTokenAndHeaders)
{
    ScriptedServer server(Answer("ok!"));
    Fixture f;
    f.settings.ClientId = "00-1A-2B-3C-4D-5E";
    f.settings.ClientId0 = "werkbank";
    f.settings.ClientId1 = 18;
    ASSERT_EQ(f.fetch(server.address(), "/ktf/dl/fw1112.php?s=2"), QByteArray("ok!"));
    ASSERT_EQ(server.heads().size(), 1);
    EXPECT_EQ(server.requestLine(0), QByteArray("GET /ktf/dl/fw1112.php?s=2 HTTP/1.1"));
    EXPECT_EQ(server.header(0, "Connection"), QByteArray("Keep-Alive"));

    // The User-Agent header is passed back through FlipHighBit to read the token fields.
    const QByteArray token = FlipHighBit(server.header(0, "User-Agent"));
    const QByteArray time = QByteArray::number(UnixTime(f.clock.now()));
    EXPECT_EQ(time, QByteArray("1312569000")); // 2011-08-05 20:30 read as UTC, minus two hours
    qsizetype at = 0;
    // field checks the expected bytes at the running offset and moves past them; the final check
    // makes sure nothing follows the last field.
    const auto field = [&](const QByteArray &expected) {
        EXPECT_EQ(token.mid(at, expected.size()), expected) << "at " << at;
        at += expected.size();
    };
    // Field order is the fixed prefix, the Unix time, ClientId1, ClientId, one separator byte,
    // then ClientId0, with nothing else between them.
    field("KTF1112-");
    field(time);
    field("18");
    field("00-1A-2B-3C-4D-5E");
    field("\xB0");
    field("werkbank");
    EXPECT_EQ(at, token.size());
}

TEST(FetchPage, TokenBytesCannotBreakTheRequest)
{
    // Š and the undefined 0x8D flip to LF and CR; they must not end the header line.
    ScriptedServer server(Answer("ok!"));
    Fixture f;
    f.settings.ClientId0 = "a\x8A\x8D\x80z";
    ASSERT_EQ(f.fetch(server.address()), QByteArray("ok!"));
    const QByteArray token = FlipHighBit(server.header(0, "User-Agent"));
    // The three bytes between a and z each arrive as the same byte as FlipHighBit of "?", while a
    // and z pass unchanged.
    EXPECT_TRUE(token.endsWith(QByteArray("\xB0") + "a" + FlipHighBit("???") + "z")) << token.toHex().constData();
}

TEST(FetchPage, ExplicitProxyGetsTheAbsoluteRequestAndCredentials)
{
    // The proxy answers 407 with a Basic challenge until a request carries Proxy-Authorization,
    // and only then answers with the page. The fetcher must therefore retry with the credentials.
    ScriptedServer proxy([](const QByteArray &head, int) {
        if (head.contains("Proxy-Authorization:"))
            return Answer("über den Proxy");
        return Script{{{0, "HTTP/1.1 407 Proxy Authentication Required\r\n"
                           "Proxy-Authenticate: Basic realm=\"ktf\"\r\nContent-Length: 0\r\n\r\n"}}};
    });
    Fixture f;
    f.settings.ProxyEnabled = true;
    f.settings.ProxyAddress = "127.0.0.1";
    f.settings.ProxyPort = static_cast<qint16>(proxy.port());
    f.settings.ProxyUser = "fan";
    f.settings.ProxyPassword = "geheim";
    // The data server address is never contacted directly: only the proxy listens.
    EXPECT_EQ(f.fetch("127.0.0.1:9", "/ktf/ud/news1112.php"), QByteArray("über den Proxy"));
    ASSERT_FALSE(proxy.heads().isEmpty());
    // The last recorded request is the retry that carries the credentials.
    const int last = int(proxy.heads().size()) - 1;
    // Through a proxy, the request line names the full URL, including the data server's address.
    EXPECT_EQ(proxy.requestLine(last), QByteArray("GET http://127.0.0.1:9/ktf/ud/news1112.php HTTP/1.1"));
    EXPECT_EQ(proxy.header(last, "Proxy-Authorization"), "Basic " + QByteArray("fan:geheim").toBase64());
}
