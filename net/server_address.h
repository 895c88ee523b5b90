#pragma once
// Where the data server is: the environment variable KTF_SERVER (host:port)
// over the settings key "Server"/"Host" over the project's own server on
// this machine.
#include "core/server_port.h"

#include <QByteArray>

namespace ktf {

class SettingsStore;

QByteArray DefaultServerAddress(); // "127.0.0.1:41112"

// The "Server" key under which the options window stores the address a user
// chose; empty or missing means the default.
inline constexpr char kServerHostKey[] = "Host";

QByteArray ConfiguredServerAddress(const SettingsStore &store);

// The program's web site on that server: "http://" + address + "/ktf/". The
// home page, and where exported HTML links to and loads its images from.
QByteArray SiteUrl(const SettingsStore &store);

// The featured club's fan club site: the setting "Server"/"FanClub" when it
// is set, otherwise the fan club page of the program's web site.
QByteArray FanClubAddress(const SettingsStore &store);

} // namespace ktf
