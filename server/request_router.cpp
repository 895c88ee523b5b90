#include "request_router.h"

#include "season_library.h"
#include "site_frame.h"

#include "core/cp1252.h"
#include "core/scramble.h"
#include "core/server_replies.h"
#include "core/version.h"

#include <QUrlQuery>
#include <QUrl>

namespace ktf {
namespace {

const QByteArray kPlain = kPlainText;

HttpAnswer notFound() { return SitePages::NotFound(); }

} // namespace

RequestRouter::RequestRouter(SeasonLibrary &library)
    : m_library(library), m_latestVersion(ProgramVersion()), m_pages(library)
{
}

QByteArray RequestRouter::VersionHistory()
{
    return cp(u8"Versionsgeschichte von KTF 11/12\n"
              u8"\n"
              u8"2.0.6.1 (05.08.2011)\n"
              u8"- Saison 2011/2012 mit sechs Ligen\n"
              u8"- Statistikfenster mit Positionsverlauf\n"
              u8"- Export als HTML und Übertragung per .ktf-Datei\n");
}

HttpAnswer RequestRouter::Route(const QByteArray &target, const QByteArray &host)
{
    const QUrl url = QUrl::fromEncoded(target, QUrl::TolerantMode);
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    const QUrlQuery query(url);
    const auto item = [&query](const char *key) {
        return query.queryItemValue(QString::fromLatin1(key)).toLatin1();
    };

    if (path == "/ktf/ud/gd1112.php")
        return seasonData(item("l"), item("ui"));
    if (path == "/ktf/ud/ded1112.php")
        return deductions(item("l"));
    if (path == "/ktf/ud/news1112.php")
        return {200, kPlain, FlipHighBit(m_library.news())};
    if (path == "/ktf/dl/fw1112.php")
        return versionService(item("s"), host);
    if (path == "/ktf/" || path == "/ktf")
        return m_pages.Page(url.query(QUrl::FullyEncoded).toLatin1());
    if (path == "/ktf/" + QByteArray(kSiteStyleSheetPath))
        return SitePages::StyleSheet();
    if (path.startsWith("/ktf/i/") || path.startsWith("/ktf/img/")) {
        const QByteArray png = m_pictures.Png(path.mid(5));
        if (!png.isEmpty())
            return {200, kPngImage, png};
    }
    return notFound();
}

void RequestRouter::RouteLater(const QByteArray &target, const QByteArray &host, QObject *context,
                               std::function<void(const HttpAnswer &)> answer)
{
    const QUrl url = QUrl::fromEncoded(target, QUrl::TolerantMode);
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path == "/ktf/" || path == "/ktf")
        m_pages.PageLater(url.query(QUrl::FullyEncoded).toLatin1(), context, std::move(answer));
    else
        answer(Route(target, host));
}

SeasonLibrary::League RequestRouter::leagueOf(const QByteArray &number)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok && n >= 1 && n <= 6 ? m_library.league(n - 1) : SeasonLibrary::League();
}

HttpAnswer RequestRouter::seasonData(const QByteArray &league, const QByteArray &clientVersion)
{
    bool numberOk = false;
    const int number = league.toInt(&numberOk);
    // Reply code 2 with stamp 0: a request that names none of the six leagues.
    if (!numberOk || number < 1 || number > 6)
        return {200, kPlain, FlipHighBit("2<>0")};
    const SeasonLibrary::League data = leagueOf(league);
    // A league without data (Regionalliga Süd has no public results) has
    // nothing newer to send: the program shows it empty and blames no
    // connection.
    if (!data.present)
        return {200, kPlain, FlipHighBit(UnchangedMarker())};
    bool versionOk = false;
    const qint64 known = clientVersion.toLongLong(&versionOk);
    if (versionOk && known == qint64(data.stamp))
        return {200, kPlain, FlipHighBit(UnchangedMarker())};
    return {200, kPlain, FlipHighBit(data.records + "<>" + QByteArray::number(data.stamp))};
}

HttpAnswer RequestRouter::deductions(const QByteArray &league)
{
    // A request that names none of the six leagues asks for nothing there is.
    bool ok = false;
    const int n = league.toInt(&ok);
    if (!ok || n < 1 || n > 6)
        return notFound();
    // An empty line: the league has no deductions.
    return {200, kPlain, FlipHighBit(leagueOf(league).deductions)};
}

HttpAnswer RequestRouter::versionService(const QByteArray &selector, const QByteArray &host)
{
    // The newest version ends with a bare line feed: a CR would become part
    // of the version the program compares.
    if (selector == "2")
        return {200, kPlain, m_latestVersion + '\n'};
    if (selector == "1")
        return {200, kPlain, VersionHistory()};
    if (selector == "0") {
        // The Host header is the client's word; only a plain ASCII host[:port]
        // is echoed (no control, space or high byte reaches the address).
        bool plain = !host.isEmpty();
        for (char c : host) {
            const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            plain = plain && (alnum || QByteArrayView(".-:[]").contains(c));
        }
        const QByteArray authority = plain ? host : QByteArrayLiteral("127.0.0.1");
        return {200, kPlain, "http://" + authority + "/ktf/"};
    }
    return notFound();
}

} // namespace ktf
