#include "data_server.h"

#include "http_connection.h"

#include <QDateTime>
#include <QTcpSocket>

#include <cstdio>

namespace ktf {

DataServer::DataServer(RequestRouter &router, std::function<void(const QByteArray &)> log,
                       QObject *parent)
    : QObject(parent), m_router(router), m_log(std::move(log))
{
    if (!m_log) {
        m_log = [](const QByteArray &line) {
            const QByteArray stamp = QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1();
            std::fprintf(stderr, "%s %s\n", stamp.constData(), line.constData());
        };
    }
    connect(&m_server, &QTcpServer::newConnection, this, &DataServer::onNewConnection);
}

bool DataServer::Listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void DataServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection())
        new HttpConnection(socket, m_router, m_log, this);
}

} // namespace ktf
