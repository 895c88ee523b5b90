#pragma once
// Where the requests of one run go: the data server the user named
// (KTF_SERVER, else "Server"/"Host"), else the program's own server beside
// it, started at the first request, else the default address. A server that
// is merely running somewhere is not used unless it is named.
#include "own_server.h"
#include "server_location.h"

#include <memory>
#include <optional>

namespace ktf {

class SettingsStore;

class ServerChoice final : public ServerLocation {
public:
    // `own`: the program's own server, when one lies beside the program.
    ServerChoice(const SettingsStore &settings, std::optional<OwnServer::Files> own,
                 quint16 preferredPort);
    // As the programs wire it: the own server beside the running program on
    // the preferred port.
    explicit ServerChoice(const SettingsStore &settings);

    QByteArray RequestAddress(const bool &abandoned) override;
    // The own server counts as on this machine before it runs.
    QByteArray KnownAddress() const override;
    // The server whose web site the links opened in the browser show: the
    // own server while it runs, else the configured one.
    QByteArray SiteAddress() const;
    // The own server, once a request has started it; null before.
    const OwnServer *Own() const { return m_server.get(); }

private:
    // True when requests go to the own server (nothing named, one found, not
    // switched off).
    bool ownServerInUse() const;

    const SettingsStore &m_settings;
    std::optional<OwnServer::Files> m_own;
    quint16 m_preferredPort;
    std::unique_ptr<OwnServer> m_server;
};

} // namespace ktf
