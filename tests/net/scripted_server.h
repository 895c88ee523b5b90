#pragma once
// A test HTTP server on 127.0.0.1 that answers each connection with a script:
// bytes written after delays, then close, stall or an endless stream. It
// records every request head it receives. It lives in the test's thread; the
// fetch's own event loop drives it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <functional>

namespace ktf::test {

struct Step {
    int delayMs = 0;
    QByteArray bytes;
};

struct Script {
    enum class After { Close, Stall, Endless };
    QList<Step> steps;
    After after = After::Close;
    bool waitForRequest = true; // false: start writing as soon as connected
};

// A complete HTTP/1.1 answer with the given body.
QByteArray HttpAnswer(const QByteArray &body, int status = 200);
Script Answer(const QByteArray &body, int status = 200);

class ScriptedServer : public QObject {
    Q_OBJECT
public:
    // The script for the n-th request (0-based) with its head.
    using Chooser = std::function<Script(const QByteArray &head, int index)>;

    explicit ScriptedServer(Chooser chooser);
    explicit ScriptedServer(Script script);

    quint16 port() const { return m_server.serverPort(); }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(port()); }
    int connections() const { return m_connections; }
    const QList<QByteArray> &heads() const { return m_heads; }
    // The value of a header of the n-th request, raw bytes.
    QByteArray header(int index, const QByteArray &name) const;
    QByteArray requestLine(int index) const;

private:
    void onNewConnection();
    void run(class QTcpSocket *socket, const Script &script);

    Chooser m_chooser;
    QTcpServer m_server;
    int m_connections = 0;
    QList<QByteArray> m_heads;
};

} // namespace ktf::test
