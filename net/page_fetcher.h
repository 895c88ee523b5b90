#pragma once
// FetchPage: the program's only way of talking to the data server. One HTTP
// GET of a path, read as Windows-1252 bytes, with every failure turned into
// the caller's fallback text. The call blocks but runs a local event loop, so
// pending window events are handled while it waits.
#include <QByteArray>

#include <functional>

namespace ktf {

class Clock;
class ServerLocation;
struct ProgramSettings;

class PageFetcher {
public:
    // Whether the machine counts as online; no connection is tried when not.
    using OnlineCheck = std::function<bool()>;

    // Anything larger than any real answer is a failure, not something to keep.
    static constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;
    // However the server drips, one call ends after this many time-outs.
    static constexpr int kOverallTimeouts = 2;

    // The data server's address (host:port), asked anew at every call.
    using AddressSource = std::function<QByteArray()>;

    // `settings` is read at every call, so changes apply to the next request.
    // Without `online`, IsOnline(serverAddress) decides.
    PageFetcher(const ProgramSettings &settings, QByteArray serverAddress, const Clock &clock,
                OnlineCheck online = {});
    // The address is looked up at every call, so that a server address the
    // user changes applies to the next request as well.
    PageFetcher(const ProgramSettings &settings, AddressSource serverAddress, const Clock &clock,
                OnlineCheck online = {});
    // Each request asks `server` where to go (which may start the
    // program's own server); the online test asks it without starting anything.
    PageFetcher(const ProgramSettings &settings, ServerLocation &server, const Clock &clock,
                OnlineCheck online = {});

    // The answer (only the text before the first line feed when `firstLineOnly`),
    // or `fallback` when offline, on any failure, for answers shorter than two
    // characters and for answers containing "Seite nicht gefunden".
    // `reached`, when given, tells whether the server answered at all (an HTTP
    // status arrived), so that a caller can tell "nothing there" from "no
    // connection" where both end as the fallback.
    QByteArray FetchPage(const QByteArray &path, bool firstLineOnly, const QByteArray &fallback,
                         bool *reached = nullptr);

    // Ends the request under way at its next look and makes every later one
    // fail at once, as without a connection: the program is closing.
    void Abandon() { m_abandoned = true; }

    // Where requests go, without starting a server.
    QByteArray serverAddress() const { return m_serverAddress(); }
    // Whether the machine counts as online for this server (no request is made).
    bool IsOnline() const;

    // What FetchPage makes of the bytes a request delivered (empty after a
    // failure): the first line when asked for, the fallback for answers
    // shorter than two characters or holding "Seite nicht gefunden".
    static QByteArray PageText(QByteArray answer, bool firstLineOnly, const QByteArray &fallback);

private:
    // The answer's bytes; nullopt-like failure is reported through `failed`.
    QByteArray fetch(const QByteArray &path, bool &failed, bool &answered);

    const ProgramSettings &m_settings;
    AddressSource m_serverAddress;
    std::function<QByteArray(const bool &abandoned)> m_requestAddress;
    const Clock &m_clock;
    OnlineCheck m_online;
    bool m_abandoned = false;
};

} // namespace ktf
