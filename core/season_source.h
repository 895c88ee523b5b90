#pragma once
// What the season data store needs from the data service: the season data and
// the point deductions of one league. The network layer implements it; tests
// replace it.
#include "server_replies.h"
#include "ui_ports.h"

#include <QByteArray>

namespace ktf {

class SeasonSource {
public:
    virtual ~SeasonSource() = default;
    // Returns NoConnectionText(), BlockedMarker(), or the decoded record text
    // (which may also be one of the other reply codes). When the answer carries
    // a new data version, the source stores it (in memory and in the settings).
    virtual QByteArray FetchSeasonData(StatusPort &status, int league, qint32 dataVersion) = 0;
    // The league's deduction line ("slot|points|link" records joined by ";"),
    // "" when the server has none or does not know the request, or
    // NoConnectionText() when the server was not reached (the stored line
    // then stays). A source without deductions never reaches a server.
    virtual QByteArray FetchDeductions(StatusPort &, int) { return NoConnectionText(); }
};

// A data server that is never reached: every request ends as NoConnectionText().
class UnreachableSource final : public SeasonSource {
public:
    QByteArray FetchSeasonData(StatusPort &, int, qint32) override { return NoConnectionText(); }
};

} // namespace ktf
