/*
 * Drives DataService against a ScriptedServer on this machine that answers every request with one
 * reply. Each test then checks the text DataService returns, the request path it sent, and the
 * status or message texts it reported. A Service bundles settings, a fixed clock, the server, a
 * PageFetcher pointed at that server with a fixed online switch, and the DataService over that
 * fetcher. Members are built in declaration order, so the server and its address exist before the
 * fetcher is made. The cases cover season data, deductions, a missing connection, version requests
 * and the startup version check.
 */
#include "scripted_server.h"

#include "net/data_service.h"
#include "net/page_fetcher.h"

#include "core/clock.h"
#include "core/cp1252.h"
#include "core/program_settings.h"
#include "core/scramble.h"
#include "core/server_replies.h"

#include <gtest/gtest.h>

using namespace ktf;
using namespace ktf::test;

namespace {

// Keeps every status text in order and drops progress values, so a test can compare the whole
// sequence of texts at once.
class RecordingStatus final : public StatusPort {
public:
    void SetText(const QByteArray &text) override { texts.append(text); }
    void SetMaxProgress(qint16) override {}
    void SetCurProgress(qint16) override {}
    QList<QByteArray> texts;
};

// Records the icon and text of each message, ignores the third argument, and does nothing for
// pending events.
class RecordingUi final : public UiPort {
public:
    void ShowMessage(MessageIcon icon, const QByteArray &text, const QByteArray &) override
    {
        messages.append({icon, text});
    }
    void ProcessPendingEvents() override {}
    QList<std::pair<MessageIcon, QByteArray>> messages;
};

// A data service whose server answers every request with `body`.
struct Service {
    explicit Service(const QByteArray &body, bool online = true)
        : server(Answer(body)), fetcher(settings, server.address(), clock, [online] { return online; })
    {
        settings.ServerTimeoutMs = 2000;
    }
    // Takes the second space-separated field of the first request line, e.g.
    // "/ktf/ud/gd1112.php?l=3&ui=3" from "GET /ktf/ud/gd1112.php?l=3&ui=3 HTTP/1.1". value(1)
    // gives an empty array if no request came.
    QByteArray path() const { return server.requestLine(0).split(' ').value(1); }

    ProgramSettings settings;
    FixedClock clock{QDate(2011, 10, 1)};
    ScriptedServer server;
    PageFetcher fetcher;
    DataService service{fetcher};
    RecordingStatus status;
};

} // namespace

TEST(DataService, SeasonDataSplitsOffTheVersion)
{
    // -1: the answer carries no version.
    struct Case { const char *name; QByteArray flipped; QByteArray expected; qint32 version; };
    const QByteArray records = "1|1308111530|0|7|2|1;||1|2||";
    const Case cases[] = {
        {"record text and version", records + "<>42", records, 42},
        {"no separator", records, records, -1},
        {"two separators", records + "<>42<>7", records, -1},
        {"version no number", records + "<>abc", records, -1},
        {"reply code before the separator", "1<>17", "1", 17},
        {"unchanged marker", UnchangedMarker(), UnchangedMarker(), -1},
        {"blocked marker", BlockedMarker(), BlockedMarker(), -1},
        {"blocked marker and more", BlockedMarker() + "<>5", BlockedMarker(), 5},
        // "\x8D" here is a raw CR in the answer: a line ended in CR LF.
        {"CR LF after the version", records + "<>42\x8D", records, 42},
        {"CR LF without a version", records + "\x8D", records, -1},
        {"CR LF in flipped form", records + "<>42\r", records, 42},
        {"only one CR is line end", records + "\r\x8D", records + "\r", -1},
        {"unchanged marker, CR LF", UnchangedMarker() + "\x8D", UnchangedMarker(), -1},
        {"byte order mark", "\xEF\xBB\xBF" + records + "<>42", records, 42},
        {"byte order mark, raw", FlipHighBit("\xEF\xBB\xBF") + records, records, -1},
    };
    for (const Case &c : cases) {
        // The body is the case text passed through FlipHighBit, then a newline and a second line.
        // No expected text contains that second line, so only the first line of the answer counts.
        Service s(FlipHighBit(c.flipped) + "\nignored");
        // Arguments 2 and 3 give l=3&ui=3: the path carries the first argument plus one and the
        // second as it is (0, 0 gives l=1&ui=0 further down).
        const SeasonAnswer answer = s.service.FetchSeasonData(s.status, 2, 3);
        EXPECT_EQ(answer.text, c.expected) << c.name;
        // value_or(-1) maps an absent version to the -1 the cases use for "no version".
        EXPECT_EQ(answer.version.value_or(-1), c.version) << c.name;
        EXPECT_EQ(s.path(), QByteArray("/ktf/ud/gd1112.php?l=3&ui=3")) << c.name;
        // Exactly one status text is set for each season fetch.
        EXPECT_EQ(s.status.texts, QList<QByteArray>{"Download..."}) << c.name;
    }
}

TEST(DataService, DeductionsTellNoneFromNotReached)
{
    // An empty body and a 404 page both give an empty text, while no connection gives
    // NoConnectionText. This lets callers tell "no deductions" from "server not reached".
    const struct {
        const char *name;
        Script script;
        bool online;
        QByteArray expected;
    } cases[] = {
        {"a line, CR LF", Answer(FlipHighBit("11|6|http://a.example/") + "\r\nmore"), true,
         "11|6|http://a.example/"},
        {"none", Answer(""), true, ""},
        {"server without the request",
         Answer("<html><body><h1>Seite nicht gefunden</h1></body></html>", 404), true, ""},
        {"closed without an answer", Script{}, true, NoConnectionText()},
        {"offline", Answer("x"), false, NoConnectionText()},
    };
    for (const auto &c : cases) {
        ScriptedServer server(c.script);
        ProgramSettings settings;
        settings.ServerTimeoutMs = 2000;
        FixedClock clock{QDate(2011, 10, 1)};
        // Copied into a local so the lambda captures a plain bool by value.
        const bool online = c.online;
        PageFetcher fetcher(settings, server.address(), clock, [online] { return online; });
        DataService service(fetcher);
        RecordingStatus status;
        // Argument 3 becomes l=4 in the path, the same plus one as for season data.
        EXPECT_EQ(service.FetchDeductions(status, 3), c.expected) << c.name;
        // Offline, no request is sent, so there is no request line to check.
        if (online) {
            EXPECT_EQ(server.requestLine(0).split(' ').value(1),
                      QByteArray("/ktf/ud/ded1112.php?l=4")) << c.name;
        }
    }
}

TEST(DataService, SeasonDataWithoutConnection)
{
    Service s("whatever", false);
    const SeasonAnswer answer = s.service.FetchSeasonData(s.status, 0, 0);
    EXPECT_EQ(answer.text, NoConnectionText());
    EXPECT_FALSE(answer.version);
    // Offline, the fetcher never opens a connection to the server at all.
    EXPECT_EQ(s.server.connections(), 0);
    // The no-connection text classifies to the connection message, so the UI can show that message
    // for it.
    EXPECT_EQ(ClassifySeasonReply(NoConnectionText()).message, ConnectionMessage());

    // An online server with any answer checks the path for the smallest arguments.
    Service first("x");
    first.service.FetchSeasonData(first.status, 0, 0);
    EXPECT_EQ(first.path(), QByteArray("/ktf/ud/gd1112.php?l=1&ui=0"));
}

TEST(DataService, VersionRequests)
{
    // Only the first line is kept and leading spaces are dropped. Trailing spaces are dropped as
    // well, but a trailing CR is not, so the spaces before it stay too: "  2.0.7  \r" gives "2.0.7
    // \r".
    Service latest("  2.0.7  \r\nmehr");
    EXPECT_EQ(latest.service.FetchLatestVersion(), QByteArray("2.0.7  \r"));
    EXPECT_EQ(latest.path(), QByteArray("/ktf/dl/fw1112.php?s=2"));

    Service trimmed("  2.0.7  \nmehr");
    EXPECT_EQ(trimmed.service.FetchLatestVersion(), QByteArray("2.0.7"));

    // The history comes back whole, every line and the final newline included.
    const QByteArray history = "2.0.6.1\nzweite Zeile\n";
    Service h(history);
    EXPECT_EQ(h.service.FetchVersionHistory(), history);
    EXPECT_EQ(h.path(), QByteArray("/ktf/dl/fw1112.php?s=1"));

    Service link("http://127.0.0.1/ktf/");
    EXPECT_EQ(link.service.FetchDownloadLink(), QByteArray("http://127.0.0.1/ktf/"));
    EXPECT_EQ(link.path(), QByteArray("/ktf/dl/fw1112.php?s=0"));

    // The reply is sent through FlipHighBit and comes back equal to cp of the plain text.
    Service news(FlipHighBit(cp(u8"Neuigkeit für alle")));
    EXPECT_EQ(news.service.FetchNewsLine(), cp(u8"Neuigkeit für alle"));
    EXPECT_EQ(news.path(), QByteArray("/ktf/ud/news1112.php"));
    // Offline, the news line is a fixed headline rather than the no-connection text.
    Service noNews("x", false);
    EXPECT_EQ(noNews.service.FetchNewsLine(), QByteArray("KTF - Die Kicktafel der Saison 2011 / 2012!"));
}

TEST(DataService, StartupVersionCheck)
{
    struct Case { QByteArray answer; bool online; bool opens; int messages; MessageIcon icon; const char8_t *text; };
    // The comparison is against 2.0.6.1. An equal answer opens nothing, 2.0.7 is newer, and 2.0.10
    // is not, because the comparison is textual. A CR LF after an equal version still counts as
    // newer, since the first line keeps its CR as in VersionRequests. Offline, an exclamation
    // message appears and nothing opens.
    const Case cases[] = {
        {"2.0.6.1", true, false, 0, MessageIcon::Information, u8""},
        {"2.0.7", true, true, 1, MessageIcon::Information, u8"Eine neue Version des Programms ist verfügbar."},
        {"2.0.10", true, false, 0, MessageIcon::Information, u8""},  // sorts before 2.0.6.1 as text
        {"2.0.6.1\r\n", true, true, 1, MessageIcon::Information, u8"Eine neue Version des Programms ist verfügbar."},
        {"3", false, false, 1, MessageIcon::Exclamation,
         u8"Konnte keine Verbindung zum Internet herstellen, um die aktuellste Version zu prüfen."},
    };
    for (const Case &c : cases) {
        Service s(c.answer, c.online);
        RecordingUi ui;
        // The return value tells whether a newer version was reported; a report comes with one
        // information message.
        EXPECT_EQ(s.service.CheckForNewVersion(ui), c.opens) << c.answer.constData();
        // ASSERT, so that index 0 below is only read when the count matches.
        ASSERT_EQ(ui.messages.size(), c.messages) << c.answer.constData();
        if (c.messages) {
            EXPECT_EQ(ui.messages[0].first, c.icon);
            EXPECT_EQ(ui.messages[0].second, cp(c.text));
        }
    }
    EXPECT_FALSE(IsNewerVersion("2.0.6.1", "2."));       // too short to count
    // The no-connection text is never taken for a newer version.
    EXPECT_FALSE(IsNewerVersion("2.0.6.1", NoConnectionText()));
    EXPECT_TRUE(IsNewerVersion("2.0.6.1", "2.0.6.2"));
}
