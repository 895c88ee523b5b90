#include "http_get.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace ktf {
namespace {

// How often a waiting call looks whether it has been abandoned.
constexpr int kAbandonCheckMs = 50;

// The system's own proxy configuration, except for a server on this machine,
// which no proxy could reach on our behalf.
class SystemProxyFactory final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        const QHostAddress address(host);
        if (host == u"localhost" || (!address.isNull() && address.isLoopback()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

} // namespace

HttpGetResult StackHttpGet(const HttpGetRequest &request)
{
    QNetworkAccessManager nam;
    nam.setAutoDeleteReplies(false);
    if (request.proxyEnabled) {
        nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromLatin1(request.proxyAddress),
                                   request.proxyPort, QString::fromLatin1(request.proxyUser),
                                   QString::fromLatin1(request.proxyPassword)));
    } else {
        nam.setProxyFactory(new SystemProxyFactory);
    }
    // The proxy credentials are offered to whatever proxy asks, once per call.
    bool credentialsOffered = false;
    QObject::connect(&nam, &QNetworkAccessManager::proxyAuthenticationRequired,
                     [&](const QNetworkProxy &, QAuthenticator *auth) {
                         if (credentialsOffered)
                             return;
                         credentialsOffered = true;
                         auth->setUser(QString::fromLatin1(request.proxyUser));
                         auth->setPassword(QString::fromLatin1(request.proxyPassword));
                     });

    QNetworkRequest get(request.url);
    get.setRawHeader("User-Agent", request.userAgent);
    get.setRawHeader("Connection", "Keep-Alive");
    get.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    get.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Bounds the connection, the sending and every wait for data.
    get.setTransferTimeout(request.timeoutMs);

    HttpGetResult result;
    bool tooLarge = false;
    std::unique_ptr<QNetworkReply> reply(nam.get(get));
    reply->setReadBufferSize(64 * 1024);
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        if (result.answer.size() + chunk.size() > request.maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        result.answer += chunk;
    };
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (!tooLarge)
            take();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A server that keeps dripping below the time-out still ends the call.
    QTimer overall;
    overall.setSingleShot(true);
    QObject::connect(&overall, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    overall.start(request.timeoutMs * request.overallTimeouts);
    // An abandoned call is looked for while the loop waits, so that it ends
    // well before any time-out.
    bool abandoned = false;
    QTimer watch;
    if (request.abandoned) {
        QObject::connect(&watch, &QTimer::timeout, reply.get(), [&] {
            if (*request.abandoned && !abandoned) {
                abandoned = true;
                reply->abort();
            }
        });
        watch.start(kAbandonCheckMs);
    }
    if (!reply->isFinished() && !(request.abandoned && *request.abandoned))
        loop.exec();
    overall.stop();
    watch.stop();
    // Abandoned, or the loop ended from outside (the application quitting
    // while a request runs): what arrived may be any part of the answer and
    // must not be taken for the whole.
    if (abandoned || (request.abandoned && *request.abandoned) || !reply->isFinished()) {
        reply->abort();
        result.failed = true;
        result.answer.clear();
        return result;
    }
    // An aborted reply is closed; what it had was taken as it came.
    if (!tooLarge && reply->isOpen())
        take();
    // A failure after some bytes arrived keeps what was read; the HTTP status
    // itself is not examined.
    result.failed = tooLarge;
    result.answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    return result;
}

} // namespace ktf
