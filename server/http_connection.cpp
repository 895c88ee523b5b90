/*
 * Serves one HTTP request per connection. The constructor hooks the socket's signals and starts an
 * idle timer, onReadyRead feeds bytes into m_head until the head is complete, too large or
 * malformed, answer hands a GET or HEAD target to the router, and send writes the whole response
 * and closes. Once m_answered is set, any further bytes are drained and dropped. The object
 * deletes itself when the socket disconnects.
 */
#include "http_connection.h"

#include "request_router.h"

#include "core/cp1252.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace ktf {
namespace {

// Reason phrase for the status line; any status not listed reads Error.
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, RequestRouter &router,
                               std::function<void(const QByteArray &)> log, QObject *parent)
    : QObject(parent), m_socket(socket), m_router(router), m_log(std::move(log))
{
    socket->setParent(this);
    // The socket keeps no more than a head; a client sending more just waits.
    socket->setReadBufferSize(RequestHead::kMaxBytes + 1);
    // Acceptance counts as activity, so a client that never sends ages from this point.
    m_lastActivity = QDeadlineTimer::current().deadline();
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
    });
    m_idle.setSingleShot(true);
    // Expiry aborts the socket, which ends in disconnected and so in deleteLater.
    connect(&m_idle, &QTimer::timeout, m_socket, &QTcpSocket::abort);
    m_idle.start(kIdleMs);
    // Handles bytes that arrived before the connections were made, instead of waiting for a
    // readyRead that may not come.
    onReadyRead();
}

void HttpConnection::onReadyRead()
{
    if (m_answered) {
        m_socket->readAll(); // one request per connection; the rest is ignored
        return;
    }
    // Reads no more than the head still has room for; the rest stays in the socket's small buffer.
    const QByteArray bytes = m_socket->read(m_head.Room());
    if (!bytes.isEmpty()) {
        m_silent = false;
        m_lastActivity = QDeadlineTimer::current().deadline();
    }
    m_head.Feed(bytes);
    switch (m_head.state()) {
    case RequestHead::Incomplete:
        return;
    case RequestHead::TooLarge:
        send(431, kPlainText, "Anfrage zu lang\n", true);
        return;
    case RequestHead::Malformed:
        send(400, kPlainText, cp(u8"Ungültige Anfrage\n"), true);
        return;
    case RequestHead::Complete:
        answer();
        return;
    }
}

void HttpConnection::Drop()
{
    m_idle.stop();
    // Set before the abort so any read that still arrives is drained instead of parsed.
    m_answered = true;
    m_socket->abort();
    deleteLater();
}

void HttpConnection::answer()
{
    const QByteArray &method = m_head.method();
    if (method != "GET" && method != "HEAD") {
        send(405, kPlainText, "Nur GET\n", true);
        return;
    }
    // The whole head is in: nothing more is read, whatever the answer waits for.
    m_answered = true;
    // HEAD gets the same status and headers as GET, only without the body.
    const bool withBody = method == "GET";
    m_router.RouteLater(m_head.target(), m_head.host(), this,
                        [this, withBody](const HttpAnswer &a) {
                            // A client that left while its page was computed gets nothing.
                            if (m_socket->state() == QAbstractSocket::ConnectedState)
                                send(a.status, a.contentType, a.body, withBody);
                        });
}

void HttpConnection::send(int status, const QByteArray &contentType, const QByteArray &body, bool withBody)
{
    m_answered = true;
    // Restarted so that a client which never reads the answer is aborted after kIdleMs.
    m_idle.start(kIdleMs);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    // The length is the body's even for HEAD, where no body follows.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (withBody)
        out += body;
    m_socket->write(out);
    m_socket->disconnectFromHost();
    if (m_log) {
        // Control and high bytes of a hostile request line are not echoed raw.
        QByteArray line = m_head.requestLine().left(200);
        for (char &c : line) {
            if (uchar(c) < 0x20 || uchar(c) >= 0x7F)
                c = '?';
        }
        m_log(m_socket->peerAddress().toString().toLatin1() + " \"" + line + "\" " +
              QByteArray::number(status) + ' ' + QByteArray::number(withBody ? body.size() : 0));
    }
}

} // namespace ktf
