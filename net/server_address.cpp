#include "server_address.h"

#include "core/settings.h"

namespace ktf {

QByteArray DefaultServerAddress()
{
    return "127.0.0.1:" + QByteArray::number(kDefaultServerPort);
}

QByteArray ConfiguredServerAddress(const SettingsStore &store)
{
    const QByteArray env = qgetenv("KTF_SERVER").trimmed();
    if (!env.isEmpty())
        return env;
    const QByteArray stored = store.ReadSetting(SecServer, kServerHostKey, QByteArray()).trimmed();
    return stored.isEmpty() ? DefaultServerAddress() : stored;
}

QByteArray SiteUrl(const SettingsStore &store)
{
    return "http://" + ConfiguredServerAddress(store) + "/ktf/";
}

QByteArray FanClubAddress(const SettingsStore &store)
{
    const QByteArray configured = store.ReadSetting(SecServer, "FanClub", QByteArray()).trimmed();
    return configured.isEmpty() ? SiteUrl(store) + "?s=fanclub" : configured;
}

} // namespace ktf
