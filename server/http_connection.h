#pragma once
// One client connection of the data server: reads one request head, answers
// it through the router and closes. Heads larger than 16 KiB, bytes that are
// not an HTTP request and clients that stay silent are answered or dropped
// without harm to the server. Its socket buffers no more than a head.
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

    // Still waiting for the whole request head.
    bool Waiting() const { return !m_answered; }
    // Not one byte received yet.
    bool Silent() const { return m_silent; }
    // When the last byte arrived (or the connection was accepted), on the
    // monotonic clock in milliseconds.
    qint64 LastActivity() const { return m_lastActivity; }
    // Closes the connection at once (its descriptor is free when this returns).
    void Drop();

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
    bool m_silent = true;
    qint64 m_lastActivity = 0;
};

} // namespace ktf
