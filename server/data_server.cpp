#include "data_server.h"

#include "http_connection.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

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
    m_server.setMaxPendingConnections(kAcceptBurst);
    connect(&m_server, &QTcpServer::newConnection, this, &DataServer::onNewConnection);
    // Out of descriptors after all (the listener stops accepting): make room
    // and accept again, at once when a connection could be dropped.
    connect(&m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        m_log("accept failed: " + m_server.errorString().toLatin1());
        QTimer::singleShot(dropIdlest() ? 0 : 100, this, [this] { m_server.resumeAccepting(); });
    });
}

int DataServer::DefaultConnectionLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    const auto descriptors = static_cast<long long>(limit.rlim_cur);
    const long long reserve = std::clamp(descriptors / 4, 24LL, 64LL);
    return int(std::clamp(descriptors - reserve, 8LL, 1024LL));
}

qsizetype DataServer::silentCount() const
{
    return std::count_if(m_connections.begin(), m_connections.end(),
                         [](const HttpConnection *c) { return c->Silent(); });
}

bool DataServer::dropIdlest()
{
    HttpConnection *idlest = nullptr;
    // Silent connections first, then the one whose last byte is the oldest.
    const auto key = [](const HttpConnection *c) { return std::pair(!c->Silent(), c->LastActivity()); };
    for (HttpConnection *c : m_connections) {
        if (c->Waiting() && (!idlest || key(c) < key(idlest)))
            idlest = c;
    }
    if (!idlest)
        return false;
    m_connections.removeOne(idlest);
    idlest->Drop();
    return true;
}

bool DataServer::Listen(const QHostAddress &address, quint16 port)
{
    // A burst of connections waits in the system's queue instead of being
    // refused and retried a second later.
    m_server.setListenBacklogSize(1024);
    return m_server.listen(address, port);
}

void DataServer::onNewConnection()
{
    // The listener accepts while fewer than kAcceptBurst connections are
    // pending. Taking them over only after the event loop has turned lets
    // the connections of the previous burst read what their clients have
    // sent, so a flood of silent connections cannot push a client that has
    // asked out before its request is read.
    if (m_drainScheduled)
        return;
    m_drainScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_drainScheduled = false;
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            if (m_connections.size() >= m_limit)
                dropIdlest();
            auto *connection = new HttpConnection(socket, m_router, m_log, this);
            m_connections.append(connection);
            connect(connection, &QObject::destroyed, this,
                    [this, connection] { m_connections.removeOne(connection); });
        }
    });
}

} // namespace ktf
