/*
 * Tests the incremental request-head parser. A RequestHead is fed bytes in any number of pieces
 * and reports Incomplete, Complete, Malformed or TooLarge, along with the target and Host once the
 * head is complete. Fed splits the same input into pieces of several sizes, so each case shows the
 * outcome does not depend on chunking. A second test checks Room, the count of bytes the head
 * still accepts, and that bytes after the first empty line are ignored.
 */
#include "server/request_head.h"

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// Feeds `bytes` in pieces of `step` bytes (all at once for 0).
RequestHead Fed(const QByteArray &bytes, qsizetype step)
{
    RequestHead head;
    if (step == 0) {
        head.Feed(bytes);
        return head;
    }
    // The last piece may be shorter, since mid stops at the end of the input.
    for (qsizetype at = 0; at < bytes.size(); at += step)
        head.Feed(bytes.mid(at, step));
    return head;
}

} // namespace

TEST(RequestHead, OutcomeDoesNotDependOnHowTheBytesArrive)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        RequestHead::State state;
        QByteArray target;
        QByteArray host;
    };
    // The cases set out these rules. Absolute-form targets keep only path and query, with "/" when
    // there is no path. The Host value loses surrounding spaces, so "  b " gives "b". For "just
    // fits" the head is 5 + (kMaxBytes - 20) + 13 = kMaxBytes - 2 bytes, under the limit.
    const Case cases[] = {
        {"CR LF", "GET /ktf/ HTTP/1.1\r\nHost: a:1\r\n\r\n", RequestHead::Complete, "/ktf/", "a:1"},
        {"LF only", "HEAD /ktf/?s=report HTTP/1.0\nhost:  b \n\n", RequestHead::Complete,
         "/ktf/?s=report", "b"},
        {"absolute form", "GET http://h:2/ktf/ud/news1112.php HTTP/1.1\r\n\r\n",
         RequestHead::Complete, "/ktf/ud/news1112.php", ""},
        {"absolute form without a path", "GET http://h:2 HTTP/1.1\r\n\r\n", RequestHead::Complete,
         "/", ""},
        // The first empty line ends the head, even when a CR LF CR LF follows later.
        {"mixed line ends", "GET /a HTTP/1.1\r\n\nHost: x\r\n\r\n", RequestHead::Complete, "/a", ""},
        {"no empty line yet", "GET /a HTTP/1.1\r\nHost: x\r\n", RequestHead::Incomplete, "", ""},
        {"CR at the end", "GET /a HTTP/1.1\r\n\r", RequestHead::Incomplete, "", ""},
        {"two spaces", "GET  /a HTTP/1.1\r\n\r\n", RequestHead::Malformed, "", ""},
        {"no version", "GET /a\r\n\r\n", RequestHead::Malformed, "", ""},
        {"not HTTP/1", "GET /a HTTP/2\r\n\r\n", RequestHead::Malformed, "", ""},
        {"relative target", "GET a HTTP/1.1\r\n\r\n", RequestHead::Malformed, "", ""},
        {"empty line first", "\r\n\r\nGET /a HTTP/1.1\r\n\r\n", RequestHead::Malformed, "", ""},
        {"too large", "GET /" + QByteArray(RequestHead::kMaxBytes, 'a') + " HTTP/1.1\r\n\r\n",
         RequestHead::TooLarge, "", ""},
        {"just fits", "GET /" + QByteArray(RequestHead::kMaxBytes - 20, 'a') + " HTTP/1.1\r\n\r\n",
         RequestHead::Complete, "/" + QByteArray(RequestHead::kMaxBytes - 20, 'a'), ""},
    };
    for (const Case &c : cases) {
        // Pieces of 1 split every CR from its LF; 0 feeds everything at once.
        for (const qsizetype step : {0, 1, 2, 3, 7}) {
            const RequestHead h = Fed(c.bytes, step);
            EXPECT_EQ(h.state(), c.state) << c.name << ", pieces of " << step;
            EXPECT_EQ(h.target(), c.target) << c.name << ", pieces of " << step;
            EXPECT_EQ(h.host(), c.host) << c.name << ", pieces of " << step;
        }
    }
}

TEST(RequestHead, TakesNoMoreThanItsRoomAndIgnoresBytesAfterTheHead)
{
    RequestHead head;
    EXPECT_EQ(head.Room(), RequestHead::kMaxBytes + 1);
    // The buffer holds a second request after the first head. Room drops to 0 all the same, and
    // feeding "more" later changes neither target nor request line.
    head.Feed("GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n");
    EXPECT_EQ(head.Room(), 0);
    head.Feed("more");
    EXPECT_EQ(head.target(), QByteArray("/a"));
    // The request line is the first line without its line end.
    EXPECT_EQ(head.requestLine(), QByteArray("GET /a HTTP/1.1"));
}
