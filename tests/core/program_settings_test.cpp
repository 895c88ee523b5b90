/*
 * Checks how LoadProgramSettings turns a settings file into a ProgramSettings, the six data
 * versions and the options it returns, and how SaveOptions and StartLeague use the same store.
 * Each test makes a fresh file in a temporary folder through Store, writes raw key texts, loads,
 * and compares both the fields and the keys written back. Unreadable values fall back to a default
 * or, for the proxy port, leave the field as it was, and the loader writes back only keys the file
 * lacks. Saving writes the options together and applies them to the settings even when the file
 * cannot be written.
 */
#include "core/program_settings.h"
#include "core/settings.h"
#include "tests/support/scratch_mount.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

// dir must stay declared before store: members are built in declaration order, and store's
// initialiser asks dir for the file path.
struct Store {
    QTemporaryDir dir;
    SettingsStore store{dir.filePath(QStringLiteral("s.ini"))};
};

} // namespace

TEST(ProgramSettings, FirstStartGivesTheDefaultsAndStoresThem)
{
    Store s;
    ProgramSettings settings;
    settings.ProxyEnabled = true; // whatever was there before is replaced
    // Nonzero versions show that a first start resets all six to 0 rather than leaving them.
    std::array<qint32, 6> versions{7, 7, 7, 7, 7, 7};
    LoadProgramSettings(s.store, settings, versions);
    EXPECT_FALSE(settings.ProxyEnabled);
    EXPECT_TRUE(settings.AutoDownload);
    EXPECT_TRUE(settings.AutoUpdate);
    EXPECT_EQ(settings.ServerTimeoutMs, 30000);
    EXPECT_EQ(settings.ClientId1, -1);
    EXPECT_TRUE(settings.ClientId.isEmpty());
    EXPECT_EQ(versions, (std::array<qint32, 6>{}));

    // The "<missing>" fallback tells an absent key from one stored as empty text, as the empty
    // port and id show.
    const auto read = [&](int section, const char *key) { return s.store.ReadSetting(section, key, "<missing>"); };
    EXPECT_EQ(read(SecStart, "autodl"), QByteArray("1"));
    EXPECT_EQ(read(SecStart, "autoup"), QByteArray("1"));
    EXPECT_EQ(read(SecProxy, "en"), QByteArray("0"));
    EXPECT_EQ(read(SecProxy, "Port"), QByteArray(""));
    // The timeout is stored as an index into the choice list, not in seconds: index 5 is 5 * (5 +
    // 1) = 30 seconds, the 30000 ms checked above.
    EXPECT_EQ(read(SecServer, "Timeout"), QByteArray("5"));
    EXPECT_EQ(read(SecStart, "id"), QByteArray(""));
    // The data versions and the other two identifiers are not written back.
    EXPECT_EQ(read(SecData, "11u0"), QByteArray("<missing>"));
    EXPECT_EQ(read(SecStart, "id0"), QByteArray("<missing>"));
    EXPECT_EQ(read(SecStart, "id1"), QByteArray("<missing>"));
    // Nor is the option of the start's league: only the user's change writes it.
    EXPECT_EQ(read(SecStart, kLastLeagueAtStartKey), QByteArray("<missing>"));
}

// The league a start shows, from the store and from a file read ahead alike.
TEST(ProgramSettings, StartLeague)
{
    // option is the stored start-league switch, last the stored "liga" value, and league the
    // expected result with 4 as fallback.
    const struct {
        const char *option; // nullptr: not stored
        const char *last;
        int league;
    } cases[] = {
        {nullptr, "2", 4}, {"0", "2", 4}, {"1", "2", 2}, {"1", "0", 0}, {"1", "5", 5},
        {"1", "6", 4},     {"1", "-1", 4}, {"1", "x", 4}, {"1", nullptr, 4}, {"ja", "2", 4},
    };
    // Only option "1" with a last league from 0 to 5 takes it; "0", "ja" or no option, and a last
    // value of 6, -1, "x" or none, each give the fallback 4.
    for (const auto &c : cases) {
        Store s;
        if (c.option)
            s.store.WriteSetting(SecStart, kLastLeagueAtStartKey, c.option);
        if (c.last)
            s.store.WriteSetting(SecStart, "liga", c.last);
        EXPECT_EQ(StartLeague(s.store, 4), c.league) << (c.option ? c.option : "-") << (c.last ? c.last : "-");
        // The overload on a snapshot of the file must give the same league as the live store for
        // every case.
        EXPECT_EQ(StartLeague(SettingsStore::ReadSnapshot(s.store.path()).values, 4), c.league);
    }
    EXPECT_EQ(StartLeague(SettingsValues(), 4), 4);
}

TEST(ProgramSettings, StoredValuesAreRead)
{
    Store s;
    s.store.WriteSetting(SecProxy, "en", "1");
    s.store.WriteSetting(SecProxy, "Address", "proxy.lan");
    s.store.WriteSetting(SecProxy, "Port", "8080");
    s.store.WriteSetting(SecProxy, "User", "fan");
    // The password goes in through WriteScrambled and must reach ProxyPassword as plain text.
    s.store.WriteScrambled(SecProxy, "Pass", "geheim");
    s.store.WriteSetting(SecStart, "autodl", "0");
    s.store.WriteSetting(SecStart, "autoup", "0");
    // Index 0 is 5 * 1 = 5 seconds, the 5000 ms checked below.
    s.store.WriteSetting(SecServer, "Timeout", "0");
    // Data version keys are "11u" plus the index; absent ones read as 0 and a negative value is
    // kept.
    s.store.WriteSetting(SecData, "11u2", "42");
    s.store.WriteSetting(SecData, "11u5", "-3");
    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    LoadProgramSettings(s.store, settings, versions);
    EXPECT_TRUE(settings.ProxyEnabled);
    EXPECT_EQ(settings.ProxyAddress, QByteArray("proxy.lan"));
    EXPECT_EQ(settings.ProxyPort, 8080);
    EXPECT_EQ(settings.ProxyUser, QByteArray("fan"));
    EXPECT_EQ(settings.ProxyPassword, QByteArray("geheim"));
    EXPECT_FALSE(settings.AutoDownload);
    EXPECT_FALSE(settings.AutoUpdate);
    EXPECT_EQ(settings.ServerTimeoutMs, 5000);
    EXPECT_EQ(versions, (std::array<qint32, 6>{0, 0, 42, 0, 0, -3}));
    // The password goes back scrambled, not plain.
    EXPECT_EQ(s.store.ReadScrambled(SecProxy, "Pass"), QByteArray("geheim"));
}

TEST(ProgramSettings, TimeoutListAndOddValues)
{
    // Choice i is 5 * (i + 1) seconds; index 11 gives 60 s and is accepted below, while 12 is
    // outside the list.
    for (int i = 0; i < kTimeoutChoices; ++i)
        EXPECT_EQ(TimeoutSeconds(i), 5 * (i + 1));

    struct Case { const char *timeout; int ms; const char *port; int portValue; };
    // For "41112", which does not fit a signed 16-bit value, the port becomes 41112 - 65536 =
    // -24424; "70000" does not fit 16 bits at all and leaves the port at 1.
    const Case cases[] = {
        {"11", 60000, "3128", 3128},
        {"12", 30000, "abc", 1},    // out of the list: the default; port kept
        {"x", 30000, "", 1},
        {"-1", 30000, "70000", 1},
        {"3", 20000, "41112", qint16(quint16(41112))}, // a high port keeps its bit pattern
    };
    for (const Case &c : cases) {
        Store s;
        s.store.WriteSetting(SecServer, "Timeout", c.timeout);
        s.store.WriteSetting(SecProxy, "Port", c.port);
        ProgramSettings settings;
        // Starting from 1 lets the cases see that unreadable port text leaves the field unchanged.
        settings.ProxyPort = 1;
        std::array<qint32, 6> versions{};
        LoadProgramSettings(s.store, settings, versions);
        EXPECT_EQ(settings.ServerTimeoutMs, c.ms) << c.timeout;
        EXPECT_EQ(settings.ProxyPort, c.portValue) << c.port;
        // The loader never rewrites port text it has read, odd or not.
        EXPECT_EQ(s.store.ReadSetting(SecProxy, "Port", ""), QByteArray(c.port)); // stored as typed
    }
}

// The options are written in one piece. When the settings file cannot be
// written, saving says so, yet the loader still hands the program what it read.
TEST(ProgramSettings, OptionsAreStoredInOneWriteAndAppliedEvenWhenItFails)
{
    // A 64 KiB scratch mount that can be switched read-only; where none can be made the test is
    // skipped.
    test::ScratchMount disk(64 * 1024);
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    SettingsStore store(disk.filePath(QStringLiteral("KTF1112.ini")));
    store.WriteSetting(SecProxy, "Port", "3128");
    store.WriteSetting(SecServer, "Timeout", "1");
    // Read-only before loading, so writing back the missing keys fails, as the absent autodl key
    // below shows.
    ASSERT_TRUE(disk.setReadOnly(true));

    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    // The returned options hold what was read, including the port as typed, and are what
    // SaveOptions takes back.
    const StoredOptions read = LoadProgramSettings(store, settings, versions);
    EXPECT_EQ(read.ProxyPortText, QByteArray("3128"));
    EXPECT_EQ(settings.ProxyPort, 3128);
    EXPECT_EQ(settings.ServerTimeoutMs, 10000);
    EXPECT_EQ(store.ReadSetting(SecStart, "autodl", "<missing>"), QByteArray("<missing>"));

    StoredOptions changed = read;
    changed.TimeoutIndex = 0;
    // The save fails, yet index 0 already reaches settings as 5000 ms while the file still holds
    // "1".
    EXPECT_FALSE(SaveOptions(store, changed, settings));
    EXPECT_EQ(settings.ServerTimeoutMs, 5000);
    EXPECT_EQ(store.ReadSetting(SecServer, "Timeout", ""), QByteArray("1"));

    ASSERT_TRUE(disk.setReadOnly(false));
    // Once writable, one save stores the changed index and also the autodl key the failed load
    // could not write.
    EXPECT_TRUE(SaveOptions(store, changed, settings));
    EXPECT_EQ(store.ReadSetting(SecServer, "Timeout", ""), QByteArray("0"));
    EXPECT_EQ(store.ReadSetting(SecStart, "autodl", ""), QByteArray("1"));
}

// The loader writes back only what the store lacks: a value it merely read,
// odd or not, stays as stored.
TEST(ProgramSettings, LoaderWritesBackOnlyMissingKeys)
{
    Store s;
    s.store.WriteSetting(SecServer, "Timeout", "x");
    s.store.WriteSetting(SecStart, "autodl", "2");
    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    LoadProgramSettings(s.store, settings, versions);
    // "x" is no index, so the timeout is the 30000 ms default; "2" is not taken as on for autodl.
    EXPECT_EQ(settings.ServerTimeoutMs, 30000);
    EXPECT_FALSE(settings.AutoDownload);
    EXPECT_EQ(s.store.ReadSetting(SecServer, "Timeout", ""), QByteArray("x"));
    EXPECT_EQ(s.store.ReadSetting(SecStart, "autodl", ""), QByteArray("2"));
    // autoup was absent, so the loader wrote its default.
    EXPECT_EQ(s.store.ReadSetting(SecStart, "autoup", ""), QByteArray("1"));
}
