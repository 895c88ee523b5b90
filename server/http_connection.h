#pragma once
// One client connection of the data server: reads one request head, answers
// it through the router and closes. Heads larger than 16 KiB, bytes that are
// not an HTTP request and clients that stay silent are answered or dropped
// without harm to the server.
#include "request_head.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace ktf {

class RequestRouter;

class HttpConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdleMs = 30000;

    HttpConnection(QTcpSocket *socket, RequestRouter &router,
                   std::function<void(const QByteArray &)> log, QObject *parent = nullptr);

private:
    void onReadyRead();
    void answer();
    void send(int status, const QByteArray &contentType, const QByteArray &body, bool withBody);

    QTcpSocket *m_socket;
    RequestRouter &m_router;
    std::function<void(const QByteArray &)> m_log;
    RequestHead m_head;
    QTimer m_idle;
    bool m_answered = false;
};

} // namespace ktf
