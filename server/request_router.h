#pragma once
// What the data server answers to each request: the season data and the
// point deductions of a league, the news line, the version service, and the
// program's web site with the pictures its HTML export points at. Everything
// else is a page saying "Seite nicht gefunden".
#include "http_answer.h"
#include "season_library.h"
#include "site_pages.h"
#include "site_pictures.h"

#include <QByteArray>

#include <functional>

namespace ktf {

class RequestRouter {
public:
    explicit RequestRouter(SeasonLibrary &library);

    // `target` is the request target in origin form (path and query);
    // `host` the request's Host header, used for the download address.
    HttpAnswer Route(const QByteArray &target, const QByteArray &host);
    // The same for a connection: a page that needs a forecast not computed
    // yet is answered once the worker has it, other requests at once.
    // `answer` runs on this thread, unless `context` is gone by then.
    void RouteLater(const QByteArray &target, const QByteArray &host, QObject *context,
                    std::function<void(const HttpAnswer &)> answer);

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
    SitePages m_pages;
    SitePictures m_pictures;
};

} // namespace ktf
