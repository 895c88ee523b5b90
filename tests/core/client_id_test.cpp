/*
 * Checks that a system version maps to the expected numeric code, that adapter addresses and
 * computer names are brought into their fixed forms, and that EnsureClientIds fills the three
 * client ids. A fresh store gets all three determined through the platform and written scrambled
 * under the start section. A later start loads them with LoadProgramSettings, and EnsureClientIds
 * then leaves the platform alone. A stored code is kept as it is, and only an empty one is
 * determined again.
 */
#include "core/client_id.h"
#include "core/program_settings.h"
#include "core/settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

TEST(ClientId, SystemCodeTable)
{
    // Each row's first six fields go into SystemVersion in declaration order, and code is the
    // value SystemCode must return for it.
    struct Case { int p, major, minor; const char *sp; int type; quint32 suite; int code; };
    // The rows pin the boundaries: a stored text matches after trimming and in any case, 4.3 with
    // the first value 1 falls through to 99, and 5.0 with type 3 splits on whether the suite holds
    // 2 as well as 128.
    const Case cases[] = {
        {0, 3, 1, "", 0, 0, 0},
        {1, 4, 0, "A", 0, 0, 1},
        {1, 4, 0, " b\t", 0, 0, 2}, // trimmed and compared in upper case
        {1, 4, 0, "C", 0, 0, 2},
        {1, 4, 0, "", 0, 0, 3},
        {1, 4, 10, "a", 0, 0, 5},
        {1, 4, 10, "", 0, 0, 4},
        {1, 4, 90, "A", 0, 0, 6},
        {1, 4, 3, "", 0, 0, 99},
        {2, 3, 51, "", 1, 0, 7},
        {2, 4, 0, "Service Pack 6", 1, 0, 8},
        {2, 4, 0, "Service Pack 6", 2, 0, 9},
        {2, 4, 0, "Service Pack 5", 1, 0, 10},
        {2, 4, 0, "", 1, 0, 10},
        {2, 5, 0, "", 1, 0, 11},
        {2, 5, 0, "", 3, 2 | 128, 12},
        {2, 5, 0, "", 3, 128, 13},
        {2, 5, 0, "", 3, 0, 14},
        {2, 5, 1, "", 1, 512, 15},
        {2, 5, 1, "", 1, 0, 16},
        {2, 5, 1, "", 2, 512, 17},
        {2, 5, 2, "", 1, 0, 17},
        {2, 6, 1, "", 1, 0, 18},
        {2, 10, 0, "", 1, 0, 18},
        {3, 6, 1, "", 0, 0, 18},
    };
    for (const Case &c : cases) {
        const SystemVersion v{c.p, c.major, c.minor, QByteArray(c.sp), c.type, c.suite};
        // The message names the failing row, because a loop would otherwise report only the
        // expected and the actual code.
        EXPECT_EQ(SystemCode(v), c.code) << c.p << ' ' << c.major << '.' << c.minor << " '" << c.sp << "'";
    }
    // An unreadable version gives the same 99 as a version that matches no row.
    EXPECT_EQ(SystemCode(std::nullopt), 99);
}

TEST(ClientId, AdapterAddressAndComputerNameForms)
{
    // Six bytes become upper-case hex pairs joined by hyphens.
    EXPECT_EQ(FormatAdapterAddress(QByteArray::fromHex("001a2b3c4d5e")), QByteArray("00-1A-2B-3C-4D-5E"));
    // Any input that is not exactly six bytes, whether empty or five bytes long, gives the
    // all-zero form rather than a shorter text.
    EXPECT_EQ(FormatAdapterAddress(QByteArray()), QByteArray("00-00-00-00-00-00"));
    EXPECT_EQ(FormatAdapterAddress(QByteArray::fromHex("0102030405")), QByteArray("00-00-00-00-00-00"));
    // Names are cut to their first 15 characters, so "a-very-long-host-name" keeps
    // "a-very-long-hos".
    EXPECT_EQ(ClipComputerName("a-very-long-host-name"), QByteArray("a-very-long-hos"));
    EXPECT_EQ(ClipComputerName("short"), QByteArray("short"));
}

namespace {

// Counts every call to any of its three methods in one counter, so a test can prove that no lookup
// happened. The counter is mutable because the overrides are const.
class FakePlatform final : public ClientPlatform {
public:
    QByteArray AdapterAddress() const override { ++calls; return "00-00-00-00-00-00"; }
    QByteArray ComputerName() const override { ++calls; return "werkbank"; }
    std::optional<SystemVersion> ReadSystemVersion() const override
    {
        ++calls;
        // Platform 2, version 6.1, type 1 and suite 0 fall on the table row that gives code 18,
        // which the tests below expect.
        return SystemVersion{2, 6, 1, {}, 1, 0};
    }
    mutable int calls = 0;
};

} // namespace

TEST(ClientId, MissingIdsAreDeterminedOnceAndStoredScrambled)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    FakePlatform platform;
    ProgramSettings settings;
    // The store file does not exist yet, so all three ids are missing and are all determined.
    EnsureClientIds(store, settings, platform);
    EXPECT_EQ(settings.ClientId, QByteArray("00-00-00-00-00-00"));
    EXPECT_EQ(settings.ClientId0, QByteArray("werkbank"));
    EXPECT_EQ(settings.ClientId1, 18);
    EXPECT_EQ(store.ReadScrambled(SecStart, "id"), QByteArray("00-00-00-00-00-00"));
    EXPECT_EQ(store.ReadScrambled(SecStart, "id0"), QByteArray("werkbank"));
    EXPECT_EQ(store.ReadScrambled(SecStart, "id1"), QByteArray("18"));
    // The raw stored text differs from the plain name, which shows that the scrambled write was
    // used.
    EXPECT_NE(store.ReadSetting(SecStart, "id0", ""), QByteArray("werkbank")); // not plain

    // A later start reads them back and asks the platform for nothing.
    ProgramSettings later;
    // Needed only as the out parameter of LoadProgramSettings and not checked here.
    std::array<qint32, 6> versions{};
    LoadProgramSettings(store, later, versions);
    // Reset after loading, so that only calls made by EnsureClientIds are counted.
    platform.calls = 0;
    EnsureClientIds(store, later, platform);
    EXPECT_EQ(platform.calls, 0);
    EXPECT_EQ(later.ClientId1, 18);
    EXPECT_EQ(later.ClientId0, QByteArray("werkbank"));
}

TEST(ClientId, StoredCodeStaysAndEmptyCodeIsDeterminedAgain)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    FakePlatform platform;
    store.WriteScrambled(SecStart, "id", "00-1A-2B-3C-4D-5E");
    store.WriteScrambled(SecStart, "id0", "alt");
    // Code 16 is stored, while the fake platform would give 18; the first half checks that the
    // stored code wins.
    store.WriteScrambled(SecStart, "id1", "16");
    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    LoadProgramSettings(store, settings, versions);
    EnsureClientIds(store, settings, platform);
    EXPECT_EQ(settings.ClientId1, 16);
    EXPECT_EQ(store.ReadScrambled(SecStart, "id1"), QByteArray("16"));
    EXPECT_EQ(settings.ClientId, QByteArray("00-1A-2B-3C-4D-5E"));

    // A raw empty value loads as -1, which EnsureClientIds treats as missing, so it asks the
    // platform and stores 18.
    store.WriteSetting(SecStart, "id1", "");
    LoadProgramSettings(store, settings, versions);
    EXPECT_EQ(settings.ClientId1, -1);
    EnsureClientIds(store, settings, platform);
    EXPECT_EQ(settings.ClientId1, 18);
    EXPECT_EQ(store.ReadScrambled(SecStart, "id1"), QByteArray("18"));
}
