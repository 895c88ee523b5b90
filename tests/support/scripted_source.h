#pragma once
// A data source that answers season data and deduction requests from a
// script and records them; once a script runs dry there is no connection.
#include "core/season_source.h"
#include "core/server_replies.h"

#include <QList>

namespace ktf::test {

class ScriptedSource final : public SeasonSource {
public:
    SeasonAnswer FetchSeasonData(StatusPort &status, int league, qint32 dataVersion) override
    {
        status.SetText("Download...");
        requests.append({league, dataVersion});
        if (answers.isEmpty())
            return {NoConnectionText(), {}};
        return {answers.takeFirst(), versions.isEmpty() ? std::nullopt : versions.takeFirst()};
    }
    // Deduction lines likewise; a dry script is a server not reached.
    QByteArray FetchDeductions(StatusPort &, int league) override
    {
        deductionRequests.append(league);
        return deductions.isEmpty() ? NoConnectionText() : deductions.takeFirst();
    }
    QList<QByteArray> answers;
    // The data version each answer carries, in step with `answers`.
    QList<std::optional<qint32>> versions;
    QList<std::pair<int, qint32>> requests;
    QList<QByteArray> deductions;
    QList<int> deductionRequests;
};

} // namespace ktf::test
