#include "net/server_address.h"

#include "core/settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

TEST(ServerAddress, EnvironmentOverSettingsOverDefault)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    // Cleared first so that a variable inherited from the shell cannot decide the first
    // expectation.
    qunsetenv("KTF_SERVER");
    EXPECT_EQ(ConfiguredServerAddress(store), QByteArray("127.0.0.1:41112"));
    store.WriteSetting(SecServer, "Host", "daten.example:8080");
    EXPECT_EQ(ConfiguredServerAddress(store), QByteArray("daten.example:8080"));
    qputenv("KTF_SERVER", "127.0.0.1:5000");
    EXPECT_EQ(ConfiguredServerAddress(store), QByteArray("127.0.0.1:5000"));
    EXPECT_FALSE(OwnServerSwitchedOff());
    // "none" names no server: the setting, else the default, and the own server is off.
    qputenv("KTF_SERVER", "none");
    EXPECT_TRUE(OwnServerSwitchedOff());
    EXPECT_EQ(ChosenServerAddress(store), QByteArray("daten.example:8080"));
    store.WriteSetting(SecServer, "Host", "");
    EXPECT_EQ(ChosenServerAddress(store), std::nullopt);
    EXPECT_EQ(ConfiguredServerAddress(store), QByteArray("127.0.0.1:41112"));
    // Unset again so that later tests in the same process see no override.
    qunsetenv("KTF_SERVER");
}
