#include "client_platform.h"

#include "core/cp1252.h"

#include <QNetworkInterface>
#include <QSysInfo>

namespace ktf {

QByteArray QtClientPlatform::AdapterAddress() const
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsLoopBack) || !flags.testFlag(QNetworkInterface::IsUp))
            continue;
        // Tunnels and the like have no six-byte hardware address; skip them.
        const QByteArray bytes = QByteArray::fromHex(nic.hardwareAddress().toLatin1());
        if (bytes.size() == 6)
            return FormatAdapterAddress(bytes);
    }
    return FormatAdapterAddress(QByteArray());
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
