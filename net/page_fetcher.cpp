#include "page_fetcher.h"

#include "client_token.h"
#include "is_online.h"

#include "core/program_settings.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace ktf {
namespace {

const QByteArray kNotFoundMarker = QByteArrayLiteral("Seite nicht gefunden");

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

// Header values travel between CR LF pairs; a token byte that would end the
// line (an identifier holding a character that flips to CR, LF or NUL) is
// replaced so the request stays well-formed.
QByteArray headerSafe(QByteArray value)
{
    for (char &c : value) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = '?';
    }
    return value;
}

} // namespace

PageFetcher::PageFetcher(const ProgramSettings &settings, QByteArray serverAddress,
                         const Clock &clock, OnlineCheck online)
    : PageFetcher(settings, AddressSource([address = std::move(serverAddress)] { return address; }),
                  clock, std::move(online))
{
}

PageFetcher::PageFetcher(const ProgramSettings &settings, AddressSource serverAddress,
                         const Clock &clock, OnlineCheck online)
    : m_settings(settings), m_serverAddress(std::move(serverAddress)), m_clock(clock),
      m_online(std::move(online))
{
}

bool PageFetcher::IsOnline() const
{
    return m_online ? m_online() : ktf::IsOnline(m_serverAddress());
}

QByteArray PageFetcher::FetchPage(const QByteArray &path, bool firstLineOnly,
                                  const QByteArray &fallback, bool *reached)
{
    if (reached)
        *reached = false;
    try {
        if (!IsOnline())
            return fallback;
        bool failed = false;
        bool answered = false;
        QByteArray answer = fetch(path, failed, answered);
        if (reached)
            *reached = answered && !failed;
        if (failed)
            answer.clear();
        return PageText(std::move(answer), firstLineOnly, fallback);
    } catch (...) {
        // Nothing may reach the caller but a text.
        return fallback;
    }
}

QByteArray PageFetcher::PageText(QByteArray answer, bool firstLineOnly, const QByteArray &fallback)
{
    if (firstLineOnly) {
        const qsizetype lf = answer.indexOf('\n');
        if (lf >= 0)
            answer.truncate(lf);
    }
    if (answer.size() < 2 || answer.contains(kNotFoundMarker))
        return fallback;
    return answer;
}

QByteArray PageFetcher::fetch(const QByteArray &path, bool &failed, bool &answered)
{
    const QByteArray object = path.startsWith('/') ? path : '/' + path;
    const QUrl url = QUrl::fromEncoded("http://" + m_serverAddress() + object, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) {
        failed = true;
        return {};
    }
    const int timeoutMs = m_settings.ServerTimeoutMs > 0 ? m_settings.ServerTimeoutMs : 30000;

    QNetworkAccessManager nam;
    nam.setAutoDeleteReplies(false);
    if (m_settings.ProxyEnabled) {
        nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromLatin1(m_settings.ProxyAddress),
                                   static_cast<quint16>(m_settings.ProxyPort),
                                   QString::fromLatin1(m_settings.ProxyUser),
                                   QString::fromLatin1(m_settings.ProxyPassword)));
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
                         auth->setUser(QString::fromLatin1(m_settings.ProxyUser));
                         auth->setPassword(QString::fromLatin1(m_settings.ProxyPassword));
                     });

    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", headerSafe(ClientToken(m_settings, m_clock)));
    request.setRawHeader("Connection", "Keep-Alive");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Bounds the connection, the sending and every wait for data.
    request.setTransferTimeout(timeoutMs);

    QByteArray answer;
    bool tooLarge = false;
    std::unique_ptr<QNetworkReply> reply(nam.get(request));
    reply->setReadBufferSize(64 * 1024);
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        if (answer.size() + chunk.size() > kMaxAnswerBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        answer += chunk;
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
    overall.start(timeoutMs * kOverallTimeouts);
    if (!reply->isFinished())
        loop.exec();
    overall.stop();
    // An aborted reply is closed; what it had was taken as it came.
    if (!tooLarge && reply->isOpen())
        take();
    // A failure after some bytes arrived keeps what was read; the HTTP status
    // itself is not examined.
    failed = tooLarge;
    answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    return answer;
}

} // namespace ktf
