#pragma once
// One HTTP GET through the network stack. The stack lives in a library of its
// own: the main program loads it at its first request instead of at every
// start, while the command-line tool and the tests link it. Each program
// links one of the two ways of reaching it: http_linked or http_loaded.
#include <QByteArray>
#include <QUrl>

namespace ktf {

struct HttpGetRequest {
    QUrl url;
    QByteArray userAgent;
    // Bounds the connection, the sending and every wait for data; the whole
    // call ends after `overallTimeouts` of these.
    int timeoutMs = 30000;
    int overallTimeouts = 2;
    // Anything larger is a failure.
    qint64 maxBytes = 0;
    // An HTTP proxy of the user's; without it, the system's proxy settings.
    bool proxyEnabled = false;
    QByteArray proxyAddress;
    quint16 proxyPort = 0;
    QByteArray proxyUser;
    QByteArray proxyPassword;
    // When given and it turns true, the call ends at once as a failure.
    const bool *abandoned = nullptr;
};

struct HttpGetResult {
    // What arrived; after a failure part of an answer may be here.
    QByteArray answer;
    // The answer was too large, or the call was abandoned.
    bool failed = false;
    // The server answered at all (an HTTP status arrived).
    bool answered = false;
};

using HttpGetFunction = HttpGetResult (*)(const HttpGetRequest &);

// The stack's GET, or nullptr when the stack cannot be had: a request then
// fails as it does without a connection.
HttpGetFunction NetworkHttpGet();

// The GET itself, in the stack's library.
HttpGetResult StackHttpGet(const HttpGetRequest &request);

} // namespace ktf
