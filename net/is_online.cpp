#include "is_online.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

// Read from the system's interface list directly: the start asks this every
// time, and the network library is loaded only for a request.

namespace ktf {
namespace {

// An IPv4 or IPv6 address (with or without a zone) in 127.0.0.0/8 or ::1,
// also as an IPv4-mapped IPv6 address.
bool isLoopbackAddress(const QByteArray &host)
{
    in_addr v4{};
    if (inet_aton(host.constData(), &v4))
        return (ntohl(v4.s_addr) >> 24) == 127;
    const qsizetype zone = host.indexOf('%');
    in6_addr v6{};
    if (inet_pton(AF_INET6, (zone < 0 ? host : host.left(zone)).constData(), &v6) != 1)
        return false;
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

} // namespace

bool IsLocalServer(const QByteArray &serverAddress)
{
    QByteArray host = serverAddress;
    if (host.startsWith('[')) {
        host = host.mid(1, host.indexOf(']') - 1);
    } else if (host.count(':') == 1) {
        host = host.left(host.indexOf(':'));
    }
    return host == "localhost" || isLoopbackAddress(host);
}

bool IsOnline(const QByteArray &serverAddress)
{
    if (IsLocalServer(serverAddress))
        return true;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool online = false;
    for (const ifaddrs *i = list; i && !online; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        const int family = i->ifa_addr ? i->ifa_addr->sa_family : AF_UNSPEC;
        online = !(flags & IFF_LOOPBACK) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                 (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return online;
}

} // namespace ktf
