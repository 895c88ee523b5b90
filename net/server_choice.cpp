/*
 * Decides at each call where a request goes. The own server beside the program is used only when
 * one was found, KTF_SERVER is not "none" and no address is chosen; otherwise the configured
 * address is returned. The OwnServer object is made at the first RequestAddress that needs it and
 * kept in m_server, which KnownAddress and SiteAddress only read, never start.
 */
#include "server_choice.h"

#include "server_address.h"

#include <QCoreApplication>

namespace ktf {

ServerChoice::ServerChoice(const SettingsStore &settings, std::optional<OwnServer::Files> own,
                           quint16 preferredPort)
    : m_settings(settings), m_own(std::move(own)), m_preferredPort(preferredPort)
{
}

ServerChoice::ServerChoice(const SettingsStore &settings)
    : ServerChoice(settings, OwnServer::FindBeside(QCoreApplication::applicationDirPath()),
                   OwnServer::PreferredPort())
{
}

bool ServerChoice::ownServerInUse() const
{
    // Evaluated anew on every call, so a changed setting or environment applies to the next
    // request.
    return m_own && !OwnServerSwitchedOff() && !ChosenServerAddress(m_settings);
}

QByteArray ServerChoice::RequestAddress(const bool &abandoned)
{
    if (!ownServerInUse())
        return ConfiguredServerAddress(m_settings);
    // Made once; later requests reuse the same object and call Start on it again.
    if (!m_server)
        m_server = std::make_unique<OwnServer>(*m_own, m_preferredPort);
    const QByteArray address = m_server->Start(abandoned);
    // A server that cannot be started leaves the default address, as
    // without one; a request given up is given up.
    return address.isEmpty() && !abandoned ? DefaultServerAddress() : address;
}

QByteArray ServerChoice::KnownAddress() const
{
    if (!ownServerInUse())
        return ConfiguredServerAddress(m_settings);
    const QByteArray running = m_server ? m_server->Address() : QByteArray();
    return running.isEmpty() ? "127.0.0.1:" + QByteArray::number(m_preferredPort) : running;
}

QByteArray ServerChoice::SiteAddress() const
{
    // Never starts the server; while it is not running the configured address is shown.
    const QByteArray running = m_server && ownServerInUse() ? m_server->Address() : QByteArray();
    return running.isEmpty() ? ConfiguredServerAddress(m_settings) : running;
}

} // namespace ktf
