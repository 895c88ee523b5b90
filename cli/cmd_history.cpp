#include "cmd_history.h"

#include "cli_app.h"
#include "console_ports.h"
#include "core/position_history.h"
#include "core/table_engine.h"
#include "core/team_statistics.h"

#include <memory>

namespace ktf {

int RunHistory(const SeasonState &season, int league, qint16 day, const Clock &clock)
{
    const qint16 current = day == -1 ? CurrentMatchDay(season.Grid, league, true, clock) : day;
    auto history = std::make_unique<PositionHistory>();
    SilentUi ui;
    ComputePositionHistory(*history, season.Grid, ui);
    const LeagueTable table = ComputeTableAt(season.Grid, current, league, clock);

    QByteArray out;
    for (int slot = 0; slot < TeamCount(league); ++slot) {
        const Text &team = season.MainTable.row(league, slot)->Team;
        if (team.isEmpty())
            continue;
        out += QByteArray::number(slot) + '\t' + team + '\t';
        for (int d = 1; d <= current; ++d)
            out += (d > 1 ? "," : "") + QByteArray::number(history->at(d, slot, league));
        out += '\t';
        for (int column = current; column < MatchDayCount(league); ++column) {
            const PlacementRange r = PossiblePlacementRange(table, league, slot, current, column);
            out += (column > current ? "," : "") + QByteArray::number(r.best + 1) + '-' +
                   QByteArray::number(r.worst + 1);
        }
        out += '\n';
    }
    WriteUtf8(stdout, out);
    return CliOk;
}

} // namespace ktf
