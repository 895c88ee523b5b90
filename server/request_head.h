#pragma once
// The head of one HTTP request (request line and header fields up to the
// blank line) as it arrives in pieces. Kept apart from the socket, so that
// every byte sequence a client may send can be checked on its own.
#include <QByteArray>

namespace ktf {

class RequestHead {
public:
    static constexpr int kMaxBytes = 16 * 1024;

    enum State {
        Incomplete, // waiting for the blank line
        Complete,   // method, target and host are set
        TooLarge,   // no blank line within kMaxBytes
        Malformed,  // not an HTTP/1.x request line with an origin or absolute target
    };

    // Takes the next bytes; only up to Room() of them are kept. Bytes after a
    // decided head are ignored.
    State Feed(const QByteArray &bytes);
    // How many more bytes the head may take before it is too large.
    qsizetype Room() const;

    State state() const { return m_state; }
    // The request line as sent (without its line end), also for a bad request.
    const QByteArray &requestLine() const { return m_requestLine; }
    const QByteArray &method() const { return m_method; }
    // Path and query; an absolute target (as sent to a proxy) is cut to them.
    const QByteArray &target() const { return m_target; }
    // The Host header's value, empty when there is none.
    const QByteArray &host() const { return m_host; }

private:
    void decide();

    State m_state = Incomplete;
    QByteArray m_buffer;
    qsizetype m_scanFrom = 0;
    QByteArray m_requestLine;
    QByteArray m_method;
    QByteArray m_target;
    QByteArray m_host;
};

} // namespace ktf
