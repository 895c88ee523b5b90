/*
 * Turns a request path into one HTTP GET to the data server and then into text, with offline
 * state, abandonment, any failure and any exception all ending as the caller's fallback. The three
 * constructors differ only in where the address comes from: fixed bytes, a function asked at every
 * call, or a ServerLocation asked through RequestAddress for requests and KnownAddress for the
 * online test. FetchPage checks online state, fetch builds the request from the current settings
 * and calls the stack's GET, and PageText cuts and screens the bytes.
 */
#include "page_fetcher.h"

#include "client_token.h"
#include "http_get.h"
#include "is_online.h"
#include "server_location.h"

#include "core/program_settings.h"

#include <QUrl>

namespace ktf {
namespace {

const QByteArray kNotFoundMarker = QByteArrayLiteral("Seite nicht gefunden");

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

// The fixed address is moved into a lambda, so the address source always returns the same bytes.
PageFetcher::PageFetcher(const ProgramSettings &settings, QByteArray serverAddress,
                         const Clock &clock, OnlineCheck online)
    : PageFetcher(settings, AddressSource([address = std::move(serverAddress)] { return address; }),
                  clock, std::move(online))
{
}

// Here the request address ignores the abandoned flag and asks the same source as the online test.
PageFetcher::PageFetcher(const ProgramSettings &settings, AddressSource serverAddress,
                         const Clock &clock, OnlineCheck online)
    : m_settings(settings), m_serverAddress(std::move(serverAddress)),
      m_requestAddress([this](const bool &) { return m_serverAddress(); }), m_clock(clock),
      m_online(std::move(online))
{
}

// `server` is held by reference and must outlive this fetcher.
PageFetcher::PageFetcher(const ProgramSettings &settings, ServerLocation &server,
                         const Clock &clock, OnlineCheck online)
    : m_settings(settings), m_serverAddress([&server] { return server.KnownAddress(); }),
      m_requestAddress([&server](const bool &abandoned) { return server.RequestAddress(abandoned); }),
      m_clock(clock), m_online(std::move(online))
{
}

bool PageFetcher::IsOnline() const
{
    // A given check wins; otherwise a loopback server counts as online without looking at the
    // interfaces.
    return m_online ? m_online() : ktf::IsOnline(m_serverAddress());
}

QByteArray PageFetcher::FetchPage(const QByteArray &path, bool firstLineOnly,
                                  const QByteArray &fallback, bool *reached)
{
    // Reset first, so every early return reports "not reached".
    if (reached)
        *reached = false;
    try {
        if (m_abandoned || !IsOnline())
            return fallback;
        bool failed = false;
        bool answered = false;
        QByteArray answer = fetch(path, failed, answered);
        if (reached)
            *reached = answered && !failed;
        // Partial bytes are dropped; the empty answer then falls under PageText's size rule and
        // yields the fallback.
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
    // A one-byte answer such as "0" also yields the fallback.
    if (answer.size() < 2 || answer.contains(kNotFoundMarker))
        return fallback;
    return answer;
}

QByteArray PageFetcher::fetch(const QByteArray &path, bool &failed, bool &answered)
{
    // "ktf/x.php" becomes "/ktf/x.php", so host and path cannot run together.
    const QByteArray object = path.startsWith('/') ? path : '/' + path;
    HttpGetRequest request;
    // The flag goes by reference, so an Abandon during the address lookup is still seen.
    const QByteArray address = m_requestAddress(m_abandoned);
    if (address.isEmpty()) {
        failed = true;
        return {};
    }
    request.url = QUrl::fromEncoded("http://" + address + object, QUrl::TolerantMode);
    const HttpGetFunction get = NetworkHttpGet();
    // A null GET means the network library could not be had, which is treated like no connection.
    if (!request.url.isValid() || request.url.host().isEmpty() || !get) {
        failed = true;
        return {};
    }
    request.userAgent = headerSafe(ClientToken(m_settings, m_clock));
    // A setting of zero or less gives 30000 ms; with two overall time-outs, a dripping server ends
    // the call after 60000 ms.
    request.timeoutMs = m_settings.ServerTimeoutMs > 0 ? m_settings.ServerTimeoutMs : 30000;
    request.overallTimeouts = kOverallTimeouts;
    request.maxBytes = kMaxAnswerBytes;
    request.proxyEnabled = m_settings.ProxyEnabled;
    request.proxyAddress = m_settings.ProxyAddress;
    request.proxyPort = static_cast<quint16>(m_settings.ProxyPort);
    request.proxyUser = m_settings.ProxyUser;
    request.proxyPassword = m_settings.ProxyPassword;
    // The stack polls this flag every 50 ms while it waits.
    request.abandoned = &m_abandoned;
    HttpGetResult result = get(request);
    failed = result.failed;
    answered = result.answered;
    return std::move(result.answer);
}

} // namespace ktf
