#pragma once
// The data server: accepts connections on one address and port and hands
// each to an HttpConnection that answers through the router.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <functional>

namespace ktf {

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

private:
    void onNewConnection();

    RequestRouter &m_router;
    std::function<void(const QByteArray &)> m_log;
    QTcpServer m_server;
};

} // namespace ktf
