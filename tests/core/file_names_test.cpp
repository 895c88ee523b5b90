// File names as bytes and as text: every string of bytes comes back whole,
// and a UTF-8 name reads as its characters.
#include "core/file_names.h"

#include <gtest/gtest.h>

using namespace ktf;

TEST(FileNames, EveryByteStringComesBackWhole)
{
    const QByteArray cases[] = {
        "plain.ktf",
        "my\\data.ktf",
        "\xC3\xA4\xE2\x82\xAC.ktf",             // ä€: UTF-8
        "\xF0\x9F\x98\x80\xF0\x90\x8A\x80",     // characters beyond U+FFFF
        "a\xFF" "b",                            // never UTF-8
        "\xC3(",                                // a cut sequence
        "\xE2\x82",                             // cut at the end
        "\xC0\xAF",                             // an overlong "/"
        "\xED\xB2\x80",                         // an encoded surrogate
        "\xF4\x90\x80\x80",                     // above U+10FFFF
        "\xEF\xBF\xBD",                         // a real U+FFFD
        "\x80\xBF\xFE",
    };
    for (const QByteArray &bytes : cases)
        EXPECT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes) << bytes.toHex().toStdString();
}

TEST(FileNames, Utf8ReadsAsItsCharactersAndBadBytesStayApart)
{
    EXPECT_EQ(DecodeFileName("\xC3\xA4\xE2\x82\xAC"), QStringLiteral(u"ä€"));
    EXPECT_EQ(EncodeFileName(QStringLiteral(u"ä€\\")), QByteArray("\xC3\xA4\xE2\x82\xAC\\"));
    // Two names that differ in one bad byte are two texts, and neither is U+FFFD.
    const QString ff = DecodeFileName("a\xFF"), fe = DecodeFileName("a\xFE");
    EXPECT_NE(ff, fe);
    EXPECT_FALSE(ff.contains(QChar(0xFFFD)));
    EXPECT_EQ(DecodeFileName("a\xFF").size(), 2);
}

// In a message a byte that is no UTF-8 shows as an escape, so that the user
// can tell which file is meant; the rest reads as Windows-1252.
TEST(FileNames, MessagesShowBadBytesAsEscapes)
{
    const struct {
        QByteArray bytes;
        QByteArray shown;
    } cases[] = {
        {"plain.ktf", "plain.ktf"},
        {"a\xFF" "b.ktf", "a\\xFF" "b.ktf"},
        {"\xC3\xA4" "a\x80\xFE", "\xE4" "a\\x80\\xFE"},
        {"\xE2\x82", "\\xE2\\x82"},            // a cut sequence
        {"\xE2\x82\xAC\xC5\x82", "\x80?"},    // the euro sign, and a character the code page lacks
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileNameText(DecodeFileName(c.bytes)), c.shown) << c.bytes.toHex().toStdString();
}
