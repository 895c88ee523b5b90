/*
 * Provides a test HTTP server on a free loopback port whose replies follow Scripts: timed byte
 * steps followed by closing, stalling or endless writing. A Chooser picks the Script for each
 * connection and each request head. ScriptedServer records every complete request head, so tests
 * can read request lines and headers. Each connection has its own head buffer. A script whose
 * waitForRequest is false starts at connect without reading a request.
 */
#include "scripted_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace ktf::test {

QByteArray HttpAnswer(const QByteArray &body, int status)
{
    // A complete response with Content-Length equal to the body size and Connection: close; the
    // reason phrase is always X.
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\n"
           "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

Script Answer(const QByteArray &body, int status)
{
    // One step at 0 ms, closing afterwards, and waiting for the request head first.
    return Script{{{0, HttpAnswer(body, status)}}, Script::After::Close, true};
}

ScriptedServer::ScriptedServer(Chooser chooser) : m_chooser(std::move(chooser))
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedServer::onNewConnection);
    // Port 0 lets the system pick a free port on the loopback address.
    m_server.listen(QHostAddress::LocalHost, 0);
}

// Every connection and every request gets the same script.
ScriptedServer::ScriptedServer(Script script)
    : ScriptedServer([script](const QByteArray &, int) { return script; })
{
}

QByteArray ScriptedServer::requestLine(int index) const
{
    const QByteArray head = m_heads.value(index);
    // Text before the first CR LF of the head at index; an index out of range gives an empty head
    // and so an empty line.
    return head.left(head.indexOf("\r\n"));
}

QByteArray ScriptedServer::header(int index, const QByteArray &name) const
{
    const QList<QByteArray> lines = m_heads.value(index).split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const qsizetype colon = line.indexOf(':');
        // Names match regardless of case, and the first matching line wins. The value starts two
        // bytes after the colon, skipping the colon and one following byte.
        if (colon > 0 && line.left(colon).toLower() == name.toLower())
            return line.mid(colon + 2);
    }
    return {};
}

void ScriptedServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        // Sockets delete themselves when they disconnect; the QPointer guards in run cope with
        // that.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Shared per connection so the readyRead lambda keeps the buffer and flag alive between
        // calls.
        auto head = std::make_shared<QByteArray>();
        auto started = std::make_shared<bool>(false);
        const auto onData = [this, socket, head, started] {
            // Once the script has started, further input is read and dropped so it cannot pile up.
            if (*started) {
                socket->readAll();
                return;
            }
            *head += socket->readAll();
            // Keep collecting until the blank line that ends the head has arrived, possibly over
            // several reads.
            if (!head->contains("\r\n\r\n"))
                return;
            *started = true;
            m_heads.append(*head);
            // The chooser gets the head and its index in m_heads.
            run(socket, m_chooser(*head, int(m_heads.size()) - 1));
        };
        connect(socket, &QTcpSocket::readyRead, this, onData);
        // Asking with an empty head and index -1 tells whether this connection should start its
        // script without waiting for a request.
        const Script first = m_chooser(QByteArray(), -1);
        if (!first.waitForRequest) {
            *started = true;
            run(socket, first);
        }
    }
}

void ScriptedServer::run(QTcpSocket *socket, const Script &script)
{
    QPointer<QTcpSocket> guard(socket);
    int at = 0;
    for (const Step &step : script.steps) {
        // Delays add up: steps with delays 0, 40 and 40 fire at 0, 40 and 80 ms.
        at += step.delayMs;
        QTimer::singleShot(at, socket, [guard, bytes = step.bytes] {
            if (guard)
                guard->write(bytes);
        });
    }
    // The after action is scheduled at the sum of all step delays.
    QTimer::singleShot(at, socket, [guard, after = script.after] {
        if (!guard)
            return;
        switch (after) {
        case Script::After::Close:
            guard->disconnectFromHost();
            break;
        case Script::After::Stall:
            // A stall leaves the connection open and silent.
            break;
        case Script::After::Endless: {
            // Keeps a little in flight until the client goes away.
            const QByteArray chunk(64 * 1024, 'x');
            guard->write(chunk);
            // Refills whenever less than 256 KiB is pending, so data keeps flowing with a bounded
            // backlog until the socket goes away.
            QObject::connect(guard, &QTcpSocket::bytesWritten, guard, [guard, chunk] {
                if (guard && guard->bytesToWrite() < 256 * 1024)
                    guard->write(chunk);
            });
            break;
        }
        }
    });
}

} // namespace ktf::test
