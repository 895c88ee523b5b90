/*
 * Picks the data server address: a non-empty KTF_SERVER other than "none", then the stored server
 * setting, then loopback on the default port. Site and fan-club URLs are built from that address.
 */
#include "server_address.h"

#include "core/settings.h"

namespace ktf {

QByteArray DefaultServerAddress()
{
    return "127.0.0.1:" + QByteArray::number(kDefaultServerPort);
}

QByteArray ConfiguredServerAddress(const SettingsStore &store)
{
    return ChosenServerAddress(store).value_or(DefaultServerAddress());
}

std::optional<QByteArray> ChosenServerAddress(const SettingsStore &store)
{
    const QByteArray env = qgetenv("KTF_SERVER").trimmed();
    // KTF_SERVER set to "none" is never taken as an address; the stored setting decides instead.
    if (!env.isEmpty() && !OwnServerSwitchedOff())
        return env;
    const QByteArray stored = store.ReadSetting(SecServer, kServerHostKey, QByteArray()).trimmed();
    // A blank or whitespace-only stored value counts as no choice.
    return stored.isEmpty() ? std::nullopt : std::optional<QByteArray>(stored);
}

bool OwnServerSwitchedOff() { return qgetenv("KTF_SERVER").trimmed() == "none"; }

QByteArray SiteUrl(const SettingsStore &store) { return SiteUrlOf(ConfiguredServerAddress(store)); }

QByteArray SiteUrlOf(const QByteArray &serverAddress) { return "http://" + serverAddress + "/ktf/"; }

QByteArray FanClubAddress(const SettingsStore &store) { return FanClubAddress(store, SiteUrl(store)); }

QByteArray FanClubAddress(const SettingsStore &store, const QByteArray &siteUrl)
{
    const QByteArray configured = store.ReadSetting(SecServer, "FanClub", QByteArray()).trimmed();
    // A stored FanClub value replaces the site-based address.
    return configured.isEmpty() ? siteUrl + "?s=fanclub" : configured;
}

} // namespace ktf
