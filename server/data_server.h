#pragma once
// The data server: accepts connections on one address and port and hands
// each to an HttpConnection that answers through the router. It holds no
// more connections than its limit, which stays below the process's
// descriptor limit: at the limit, the connection that has been silent the
// longest while waiting for its request makes room for the new one, so
// clients that hold connections open without asking cannot lock others out.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <QList>

#include <functional>

namespace ktf {

class HttpConnection;
class RequestRouter;

class DataServer : public QObject {
    Q_OBJECT
public:
    // `log` receives one line per request; without it they go to stderr.
    explicit DataServer(RequestRouter &router, std::function<void(const QByteArray &)> log = {},
                        QObject *parent = nullptr);

    bool Listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    // At most 1024, and a quarter of the descriptors (24 to 64) kept free for
    // everything else the process opens.
    static int DefaultConnectionLimit();
    void SetConnectionLimit(int limit) { m_limit = limit; }
    qsizetype connectionCount() const { return m_connections.size(); }
    // Open connections that have not sent a byte yet.
    qsizetype silentCount() const;

private:
    void onNewConnection();
    // Drops the waiting connection that has been silent the longest; false
    // when every connection is already being answered.
    bool dropIdlest();

    RequestRouter &m_router;
    std::function<void(const QByteArray &)> m_log;
    QTcpServer m_server;
    QList<HttpConnection *> m_connections;
    int m_limit = DefaultConnectionLimit();
    static constexpr int kAcceptBurst = 8;
    bool m_drainScheduled = false;
};

} // namespace ktf
