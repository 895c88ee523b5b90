#pragma once
// Where the data server is: the environment variable KTF_SERVER (host:port)
// over the settings key "Server"/"Host" over the project's own server on
// this machine. KTF_SERVER=none names no server and switches the program's
// own server off.
#include "core/server_port.h"

#include <QByteArray>

#include <optional>

namespace ktf {

class SettingsStore;

QByteArray DefaultServerAddress(); // "127.0.0.1:41112"

// The "Server" key under which the options window stores the address a user
// chose; empty or missing means the default.
inline constexpr char kServerHostKey[] = "Host";

QByteArray ConfiguredServerAddress(const SettingsStore &store);
// The data server a user named: KTF_SERVER (unless "none") over the setting;
// nullopt when neither names one, so that the program's own server is used.
std::optional<QByteArray> ChosenServerAddress(const SettingsStore &store);
// KTF_SERVER=none: the program's own data server is switched off.
bool OwnServerSwitchedOff();

// The program's web site on that server: "http://" + address + "/ktf/". The
// home page, and where exported HTML links to and loads its images from.
QByteArray SiteUrl(const SettingsStore &store);
// The same for a server address.
QByteArray SiteUrlOf(const QByteArray &serverAddress);

// The featured club's fan club site: the setting "Server"/"FanClub" when it
// is set, otherwise the fan club page of the program's web site.
QByteArray FanClubAddress(const SettingsStore &store);
// The same with the program's web site at `siteUrl`.
QByteArray FanClubAddress(const SettingsStore &store, const QByteArray &siteUrl);

} // namespace ktf
