/*
 * Reads the start-up, proxy, server and client-identifier settings from the store and range-checks
 * each value, falling back to a default when it fails. It then hands them to the program-wide
 * settings. Every number goes through `decimal`, which accepts a trimmed base-10 integer and
 * yields nothing otherwise, and check boxes, port, time-out index, identifiers and data versions
 * all build on it. LoadProgramSettings reads the versions, options and identifiers, writes back
 * only the keys the store lacks, and then applies the options. SaveOptions writes every option
 * entry in one batch and applies them whether or not that write succeeded.
 */
#include "program_settings.h"

#include "settings.h"

#include <optional>

namespace ktf {
namespace {

// Surrounding whitespace is ignored, so " 7 " reads as 7, while "", "abc" and "1.5" give no value.
std::optional<qint64> decimal(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool checkBox(const SettingsStore &store, int section, const char *key, const char *fallback)
{
    return CheckBoxOn(store.ReadSetting(section, key, fallback));
}

// With the option off, "liga" is not looked at; with it on, "3" gives 3, while "6", "-1" or
// unreadable text give `usual`.
int startLeague(const QByteArray &option, const QByteArray &last, int usual)
{
    if (!CheckBoxOn(option))
        return usual;
    const qint64 league = decimal(last).value_or(-1);
    return league >= 0 && league <= 5 ? int(league) : usual;
}

QByteArray checkBoxText(bool on) { return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0"); }

} // namespace

// "1" and " 1 " are on; "0", "2", "" and "yes" are off.
bool CheckBoxOn(const QByteArray &text) { return decimal(text).value_or(0) == 1; }

std::optional<quint16> ProxyPortNumber(const QByteArray &text)
{
    const auto port = decimal(text);
    // "65535" gives 65535; "65536", "-1" or an empty text give nothing.
    if (port && *port >= 0 && *port <= 65535)
        return quint16(*port);
    return std::nullopt;
}

// The option reads as "0" when the key is absent, so a first start uses `usual`.
int StartLeague(const SettingsStore &store, int usual)
{
    return startLeague(store.ReadSetting(SecStart, kLastLeagueAtStartKey, "0"),
                       store.ReadSetting(SecStart, "liga", QByteArray()), usual);
}

int StartLeague(const SettingsValues &values, int usual)
{
    const auto section = values.find(SettingsSection(SecStart));
    if (section == values.end())
        return usual;
    // A missing key reads as empty text, which counts as off, the same as the store variant's "0"
    // default.
    const auto value = [&](const QByteArray &key) {
        const auto found = section->second.find(key);
        return found == section->second.end() ? QByteArray() : found->second;
    };
    return startLeague(value(kLastLeagueAtStartKey), value("liga"), usual);
}

int TimeoutSeconds(int index)
{
    // Index 0 gives 5 s and 11 gives 60 s; any other index falls back to index 5, that is 30 s.
    return index >= 0 && index < kTimeoutChoices ? (index + 1) * 5
                                                 : (kDefaultTimeoutIndex + 1) * 5;
}

StoredOptions ReadStoredOptions(const SettingsStore &store)
{
    StoredOptions o;
    o.ProxyEnabled = checkBox(store, SecProxy, "en", "0");
    o.AutoDownload = checkBox(store, SecStart, "autodl", "1");
    o.AutoUpdate = checkBox(store, SecStart, "autoup", "1");
    o.ProxyAddress = store.ReadSetting(SecProxy, "Address", QByteArray());
    o.ProxyPortText = store.ReadSetting(SecProxy, "Port", QByteArray());
    o.ProxyUser = store.ReadSetting(SecProxy, "User", QByteArray());
    o.ProxyPassword = store.ReadScrambled(SecProxy, "Pass");
    // A missing key reads as "5", the default index itself; a number outside 0..11 or unreadable
    // text also ends at index 5.
    const qint64 index = decimal(store.ReadSetting(SecServer, "Timeout", "5")).value_or(-1);
    o.TimeoutIndex = index >= 0 && index < kTimeoutChoices ? int(index) : kDefaultTimeoutIndex;
    return o;
}

QList<SettingsEntry> OptionEntries(const StoredOptions &o, const QByteArray &clientId)
{
    // Only "id" is written here, not "id0" or "id1", so saving the options re-stores the current
    // ClientId alongside them.
    return {
        {SecStart, "autodl", checkBoxText(o.AutoDownload)},
        {SecStart, "autoup", checkBoxText(o.AutoUpdate)},
        ScrambledEntry(SecStart, "id", clientId),
        {SecProxy, "en", checkBoxText(o.ProxyEnabled)},
        {SecProxy, "Address", o.ProxyAddress},
        {SecProxy, "Port", o.ProxyPortText},
        {SecProxy, "User", o.ProxyUser},
        ScrambledEntry(SecProxy, "Pass", o.ProxyPassword),
        {SecServer, "Timeout", QByteArray::number(o.TimeoutIndex)},
    };
}

void ApplyOptions(const StoredOptions &o, ProgramSettings &settings)
{
    // Ports up to 65535 are real ports; they are kept in the 16-bit field as
    // their bit pattern and read back unsigned by the HTTP fetch.
    if (const auto port = ProxyPortNumber(o.ProxyPortText))
        settings.ProxyPort = static_cast<qint16>(*port);
    settings.ProxyAddress = o.ProxyAddress;
    settings.ProxyUser = o.ProxyUser;
    settings.ProxyPassword = o.ProxyPassword;
    settings.ProxyEnabled = o.ProxyEnabled;
    settings.AutoDownload = o.AutoDownload;
    settings.AutoUpdate = o.AutoUpdate;
    // Index 2, for example, gives 15 s, kept as 15000 ms.
    settings.ServerTimeoutMs = TimeoutSeconds(o.TimeoutIndex) * 1000;
}

bool SaveOptions(SettingsStore &store, const StoredOptions &o, ProgramSettings &settings)
{
    const bool stored = store.WriteSettings(OptionEntries(o, settings.ClientId));
    ApplyOptions(o, settings);
    return stored;
}

qint32 StoredDataVersion(const SettingsStore &store, int league)
{
    const qint64 v = decimal(store.ReadSetting(SecData, DataVersionKey(league), "0")).value_or(0);
    return v >= INT32_MIN && v <= INT32_MAX ? qint32(v) : 0;
}

StoredOptions LoadProgramSettings(SettingsStore &store, ProgramSettings &settings,
                                  std::array<qint32, 6> &dataVersion)
{
    for (int league = 0; league < 6; ++league)
        dataVersion[league] = StoredDataVersion(store, league);
    const StoredOptions options = ReadStoredOptions(store);
    settings.ClientId = store.ReadScrambled(SecStart, "id");
    settings.ClientId0 = store.ReadScrambled(SecStart, "id0");
    const QByteArray id1 = store.ReadScrambled(SecStart, "id1");
    const qint64 code = decimal(id1).value_or(-1);
    // A stored code that is no 16-bit number counts as missing, so that the
    // start-up determines it anew.
    settings.ClientId1 = !id1.isEmpty() && code >= -32768 && code <= 32767 ? qint16(code) : qint16(-1);
    // Only what is missing is written back (the defaults on the first
    // start): another process may have stored new values since they were
    // read here, and those must not be overwritten with older ones.
    store.WriteMissingSettings(OptionEntries(options, settings.ClientId));
    // The options are applied after the write-back, so the settings hold what was read, not what
    // another process might have written meanwhile.
    ApplyOptions(options, settings);
    return options;
}

} // namespace ktf
