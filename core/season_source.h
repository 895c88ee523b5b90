#pragma once
// What the season data store needs from the data service: the season data and
// the point deductions of one league. The network layer implements it; tests
// replace it.
#include "server_replies.h"
#include "ui_ports.h"

#include <QByteArray>

#include <optional>

namespace ktf {

// A season data answer: NoConnectionText(), BlockedMarker() or the decoded
// record text (which may also be one of the other reply codes), and the data
// version the answer carried, if any. The version is the store's to keep: it
// is written only together with the data it belongs to.
struct SeasonAnswer {
    QByteArray text;
    std::optional<qint32> version;
};

class SeasonSource {
public:
    virtual ~SeasonSource() = default;
    // The league's season data for `dataVersion`; nothing is stored.
    virtual SeasonAnswer FetchSeasonData(StatusPort &status, int league, qint32 dataVersion) = 0;
    // The league's deduction line ("slot|points|link" records joined by ";"),
    // "" when the server has none or does not know the request, or
    // NoConnectionText() when the server was not reached (the stored line
    // then stays). A source without deductions never reaches a server.
    virtual QByteArray FetchDeductions(StatusPort &, int) { return NoConnectionText(); }
};

// A data server that is never reached: every request ends as NoConnectionText().
class UnreachableSource final : public SeasonSource {
public:
    SeasonAnswer FetchSeasonData(StatusPort &, int, qint32) override { return {NoConnectionText(), {}}; }
};

} // namespace ktf
