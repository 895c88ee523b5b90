/*
 * Checks that the adapter address is six dash-separated pairs of uppercase hex digits and reads
 * the same twice, that the computer name fits 15 characters, and that the system code is 18.
 */
#include "net/client_platform.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace ktf;

TEST(QtClientPlatform, ReadingsHaveTheStoredFormsAndStayTheSame)
{
    const QtClientPlatform platform;
    const QByteArray address = platform.AdapterAddress();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2}-){5}[0-9A-F]{2}$"))
                    .match(QString::fromLatin1(address)).hasMatch()) << address.constData();
    EXPECT_EQ(platform.AdapterAddress(), address);
    EXPECT_LE(platform.ComputerName().size(), 15);
    EXPECT_EQ(SystemCode(platform.ReadSystemVersion()), 18);
}
