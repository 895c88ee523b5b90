/*
 * Pins down the byte helpers: the fixed settings key, XorBytes with no key, a one-byte key and a
 * shifted start index, ScrambleText as a length-keeping self-inverse, and FlipHighBit.
 */
#include "core/cp1252.h"
#include "core/scramble.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace ktf;

TEST(Scramble, KeyIsTwentyOneWindows1252Bytes)
{
    EXPECT_EQ(SettingsKey().size(), 21);
    EXPECT_EQ(SettingsKey(), QByteArray("5k1wr&\xA7" "72)/p;T=H);!^4"));
}

TEST(Scramble, XorBytesCases)
{
    QByteArray abc("abc");
    XorBytes(abc, QByteArray());
    // With no key the bytes at indices 0, 1, 2 are XORed with 0xFF, 0xFE, 0xFD: 0x61 ^ 0xFF =
    // 0x9E.
    EXPECT_EQ(abc.toHex(' '), QByteArray("9e 9c 9e"));
    XorBytes(abc, QByteArray());
    EXPECT_EQ(abc, QByteArray("abc"));

    // One key character: the keyless result XOR that character's code once more.
    QByteArray keyed("abc");
    XorBytes(keyed, QByteArray("\x01"));
    EXPECT_EQ(keyed.toHex(' '), QByteArray("9f 9d 9f"));
    QByteArray zero("abc");
    XorBytes(zero, QByteArray(1, '\0'));
    EXPECT_EQ(zero.toHex(' '), QByteArray("9e 9c 9e"));

    // The index counts from the lower bound, the key from the first position.
    QByteArray shifted("a");
    // Lower bound 1 gives the one byte index 1's value: 0x61 ^ 0xFE = 0x9F.
    XorBytes(shifted, QByteArray(), 1);
    EXPECT_EQ(shifted.toHex(), QByteArray("9f"));
}

TEST(Scramble, ScrambleTextIsItsOwnInverseAndKeepsLength)
{
    EXPECT_EQ(ScrambleText(QByteArray()), QByteArray());
    QRandomGenerator rng(7);
    // Lengths on either side of the 21-byte key and of 256, plus one long text, with seeded random
    // bytes.
    for (int len : {1, 20, 21, 22, 255, 256, 257, 30000}) {
        QByteArray s(len, '\0');
        for (char &c : s)
            c = char(rng.bounded(256));
        const QByteArray once = ScrambleText(s);
        EXPECT_EQ(once.size(), len);
        EXPECT_NE(once, s);
        EXPECT_EQ(ScrambleText(once), s);
    }
}

TEST(Scramble, FlipHighBit)
{
    // Each byte gets 0x80 XORed in: 0x61 becomes 0xE1.
    EXPECT_EQ(FlipHighBit("abc"), QByteArray("\xE1\xE2\xE3"));
    EXPECT_EQ(FlipHighBit(FlipHighBit("abc")), QByteArray("abc"));
    EXPECT_EQ(FlipHighBit(QByteArray(1, '\0')), QByteArray("\x80"));
    EXPECT_EQ(FlipHighBit("\x80"), QByteArray(1, '\0'));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(FlipHighBit(FlipHighBit(all)), all);
    EXPECT_EQ(FlipHighBit(cp(u8".kw52h./pRte3j4/§")).size(), 17);
}
