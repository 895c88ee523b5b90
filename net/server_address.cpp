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
    const QByteArray stored = store.ReadSetting(SecServer, "Host", QByteArray()).trimmed();
    return stored.isEmpty() ? DefaultServerAddress() : stored;
}

ServerEndpoint SplitServerAddress(const QByteArray &address)
{
    ServerEndpoint ep;
    QByteArray host = address.trimmed();
    QByteArray port;
    if (host.startsWith('[')) {
        const qsizetype close = host.indexOf(']');
        if (close > 0) {
            if (host.mid(close + 1).startsWith(':'))
                port = host.mid(close + 2);
            host = host.mid(1, close - 1);
        }
    } else if (host.count(':') == 1) {
        port = host.mid(host.indexOf(':') + 1);
        host = host.left(host.indexOf(':'));
    }
    ep.host = QString::fromLatin1(host);
    bool ok = false;
    const uint p = port.toUInt(&ok);
    if (ok && p > 0 && p <= 65535)
        ep.port = quint16(p);
    return ep;
}

} // namespace ktf
