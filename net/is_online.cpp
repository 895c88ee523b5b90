#include "is_online.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace ktf {
namespace {

bool isLocalHost(const QByteArray &serverAddress)
{
    QByteArray host = serverAddress;
    if (host.startsWith('[')) {
        host = host.mid(1, host.indexOf(']') - 1);
    } else if (host.count(':') == 1) {
        host = host.left(host.indexOf(':'));
    }
    if (host == "localhost")
        return true;
    const QHostAddress addr(QString::fromLatin1(host));
    return !addr.isNull() && addr.isLoopback();
}

} // namespace

bool IsOnline(const QByteArray &serverAddress)
{
    if (isLocalHost(serverAddress))
        return true;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsLoopBack) || !flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        if (!nic.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace ktf
