/*
 * Checks that the fixed server reply markers are single-byte Windows-1252 text, and that
 * ClassifySeasonReply turns each kind of reply text into a result, a message and an icon.
 */
#include "core/cp1252.h"
#include "core/server_replies.h"

#include <gtest/gtest.h>

using namespace ktf;

TEST(ServerReplies, MarkersAreWindows1252)
{
    // These lengths, and the bytes at the checked positions, hold only if each character takes one
    // byte; in UTF-8 the non-ASCII characters would take two.
    EXPECT_EQ(BlockedMarker().size(), 15);
    EXPECT_EQ(UnchangedMarker().size(), 17);
    EXPECT_EQ(BlockedMarker()[2], '\xE4');
    EXPECT_EQ(UnchangedMarker()[16], '\xA7');
}

TEST(ServerReplies, ClassificationInTableOrder)
{
    struct Case { QByteArray text; SeasonResult result; bool message; const char8_t *startsWith; };
    // "1" and "2" give failure messages while "12" is new data, so the text is compared as a whole
    // and not by its first digit. An empty startsWith always matches, which covers the rows that
    // expect no message.
    const Case cases[] = {
        {BlockedMarker(), SeasonFailed, true, u8"Sie benutzen eine Software"},
        {NoConnectionText(), SeasonFailed, true, u8"Konnte keine Verbindung zum Server herstellen."},
        {UnchangedMarker(), SeasonUnchanged, false, u8""},
        {"1", SeasonFailed, true, u8"Die Seite ist zur Zeit nicht erreichbar.\r\n\r\nBitte versuchen Sie es zu einem späteren Zeitpunkt."},
        {"2", SeasonFailed, true, u8"Konnte keine Verbindung"},
        {"", SeasonFailed, true, u8"Konnte keine Verbindung"},
        {"1|0508112030|0|7|3|1", SeasonNewData, false, u8""},
        {"12", SeasonNewData, false, u8""},
    };
    for (const Case &c : cases) {
        const SeasonReply r = ClassifySeasonReply(c.text);
        EXPECT_EQ(r.result, c.result) << c.text.toStdString();
        EXPECT_EQ(!r.message.isEmpty(), c.message) << c.text.toStdString();
        EXPECT_TRUE(r.message.startsWith(cp(c.startsWith))) << c.text.toStdString();
        if (c.message) {
            EXPECT_EQ(r.icon, MessageIcon::Exclamation);
        }
    }
    // The no-connection message goes on past the prefix that the table checks.
    EXPECT_TRUE(ClassifySeasonReply(NoConnectionText()).message.endsWith(cp(u8"Bitte haben Sie daher Verständnis.")));
}
