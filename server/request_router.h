#pragma once
// What the data server answers to each request: the season data and the
// point deductions of a league, the news line, the version service and two
// small web pages. Everything else is a page saying "Seite nicht gefunden".
#include "season_library.h"

#include <QByteArray>

namespace ktf {


// Every body the server sends is Windows-1252, as the program reads it.
inline constexpr char kPlainText[] = "text/plain; charset=windows-1252";
inline constexpr char kHtmlText[] = "text/html; charset=windows-1252";

struct HttpAnswer {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

class RequestRouter {
public:
    explicit RequestRouter(SeasonLibrary &library);

    // `target` is the request target in origin form (path and query);
    // `host` the request's Host header, used for the download address.
    HttpAnswer Route(const QByteArray &target, const QByteArray &host);

    static QByteArray VersionHistory();

    // The newest program version the version service reports; by default
    // the program's own.
    void SetLatestVersion(const QByteArray &version) { m_latestVersion = version; }

private:
    HttpAnswer seasonData(const QByteArray &league, const QByteArray &clientVersion);
    // League "1".."6" of a request, or an absent league.
    SeasonLibrary::League leagueOf(const QByteArray &number);
    HttpAnswer deductions(const QByteArray &league);
    HttpAnswer versionService(const QByteArray &selector, const QByteArray &host);

    SeasonLibrary &m_library;
    QByteArray m_latestVersion;
};

} // namespace ktf
