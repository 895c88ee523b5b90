#include "client_platform.h"

#include "core/cp1252.h"

#include <QStringList>
#include <QSysInfo>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

namespace ktf {

QByteArray QtClientPlatform::AdapterAddress() const
{
    // The hardware address of the first interface that is up and no loopback,
    // in the order of the interfaces' indexes. Tunnels and the like have no
    // six-byte hardware address; they are skipped.
    QByteArray found;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) == 0) {
        int foundIndex = 0;
        for (const ifaddrs *i = list; i; i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET || (i->ifa_flags & IFF_LOOPBACK) ||
                !(i->ifa_flags & IFF_UP))
                continue;
            const auto *link = reinterpret_cast<const sockaddr_ll *>(i->ifa_addr);
            if (link->sll_halen == 6 && (found.isEmpty() || link->sll_ifindex < foundIndex)) {
                found = QByteArray(reinterpret_cast<const char *>(link->sll_addr), 6);
                foundIndex = link->sll_ifindex;
            }
        }
        freeifaddrs(list);
    }
    return FormatAdapterAddress(found);
}

QByteArray QtClientPlatform::ComputerName() const
{
    return ClipComputerName(toCp1252(QSysInfo::machineHostName()));
}

std::optional<SystemVersion> QtClientPlatform::ReadSystemVersion() const
{
    // This platform has no version record of the kind the code table knows.
    // Platform id 3 matches none of its rows and so always gives the code 18,
    // whatever kernel runs; the kernel version is kept only for completeness.
    SystemVersion v;
    v.platformId = 3;
    const QStringList parts = QSysInfo::kernelVersion().split(u'.');
    v.major = parts.value(0).toInt();
    v.minor = parts.value(1).toInt();
    return v;
}

} // namespace ktf
