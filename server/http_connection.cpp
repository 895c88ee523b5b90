#include "http_connection.h"

#include "request_router.h"

#include "core/cp1252.h"

#include <QTcpSocket>

namespace ktf {
namespace {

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

// The value of a header in a request head (case-insensitive name).
QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Absolute-form targets (as sent to a proxy) are cut to path and query.
QByteArray originForm(const QByteArray &target)
{
    if (target.startsWith('/'))
        return target;
    const qsizetype scheme = target.indexOf("://");
    if (scheme < 0)
        return {};
    const qsizetype slash = target.indexOf('/', scheme + 3);
    return slash < 0 ? QByteArrayLiteral("/") : target.mid(slash);
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, RequestRouter &router,
                               std::function<void(const QByteArray &)> log, QObject *parent)
    : QObject(parent), m_socket(socket), m_router(router), m_log(std::move(log))
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
    });
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, m_socket, &QTcpSocket::abort);
    m_idle.start(kIdleMs);
    onReadyRead();
}

void HttpConnection::onReadyRead()
{
    if (m_answered) {
        m_socket->readAll(); // one request per connection; the rest is ignored
        return;
    }
    m_head += m_socket->read(kMaxHeadBytes + 1 - m_head.size());
    qsizetype end = m_head.indexOf("\r\n\r\n");
    if (end < 0)
        end = m_head.indexOf("\n\n");
    if (end < 0) {
        if (m_head.size() > kMaxHeadBytes)
            send(431, kPlainText, "Anfrage zu lang\n", true);
        return;
    }
    m_head.truncate(end);
    const qsizetype eol = m_head.indexOf('\n');
    m_requestLine = (eol < 0 ? m_head : m_head.left(eol)).trimmed();
    const QList<QByteArray> parts = m_requestLine.split(' ');
    const QByteArray target = parts.size() == 3 ? originForm(parts[1]) : QByteArray();
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.") || target.isEmpty()) {
        send(400, kPlainText, cp(u8"Ungültige Anfrage\n"), true);
        return;
    }
    answer(parts[0], target, m_head);
}

void HttpConnection::answer(const QByteArray &method, const QByteArray &target, const QByteArray &head)
{
    if (method != "GET" && method != "HEAD") {
        send(405, kPlainText, "Nur GET\n", true);
        return;
    }
    const HttpAnswer a = m_router.Route(target, headerValue(head, "host"));
    send(a.status, a.contentType, a.body, method == "GET");
}

void HttpConnection::send(int status, const QByteArray &contentType, const QByteArray &body, bool withBody)
{
    m_answered = true;
    m_idle.start(kIdleMs);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (withBody)
        out += body;
    m_socket->write(out);
    m_socket->disconnectFromHost();
    if (m_log) {
        // Control and high bytes of a hostile request line are not echoed raw.
        QByteArray line = m_requestLine.left(200);
        for (char &c : line) {
            if (uchar(c) < 0x20 || uchar(c) >= 0x7F)
                c = '?';
        }
        m_log(m_socket->peerAddress().toString().toLatin1() + " \"" + line + "\" " +
              QByteArray::number(status) + ' ' + QByteArray::number(withBody ? body.size() : 0));
    }
}

} // namespace ktf
