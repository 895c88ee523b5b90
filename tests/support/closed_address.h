#pragma once
// A loopback address nobody listens on.
#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>

namespace ktf::test {

inline QByteArray ClosedAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return "127.0.0.1:" + QByteArray::number(port);
}

} // namespace ktf::test
