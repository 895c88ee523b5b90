/*
 * Prints each named club's place after every match day up to C and the range of places it can
 * still reach on each later day. The whole position history is computed first, then a table with
 * deductions up to C feeds the reachable ranges.
 */
#include "cmd_history.h"

#include "cli_common.h"
#include "core/cp1252.h"
#include "core/position_history.h"
#include "core/table_engine.h"
#include "core/team_statistics.h"

#include <memory>

namespace ktf {

QByteArray HistoryCommandUsage() { return "ktf-cli history --league N [--day C] [--season DATEI]"; }

int RunHistoryCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                      SeasonState &state)
{
    int league = 0, day = -1;
    if (const int read = ReadLeagueAndDay(args, HistoryCommandUsage(), state, settings, clock, league, day))
        return read;

    const qint16 current = day == -1 ? CurrentMatchDay(state.Grid, league, true, clock)
                                     : static_cast<qint16>(day);
    auto history = std::make_unique<PositionHistory>();
    SilentUi ui;
    ComputePositionHistory(*history, state.Grid, state.MainTable, ui);
    qint16 upto = current;
    const LeagueTable table = ComputeTableWithDeductions(state.Grid, state.MainTable, upto, league, clock);

    QByteArray out;
    for (int slot = 0; slot < TeamCount(league); ++slot) {
        const Text &team = state.MainTable.row(league, slot)->Team;
        if (team.isEmpty())
            continue;
        out += QByteArray::number(slot) + '\t' + team + '\t';
        // One place per day from the history, e.g. C = 3 might give "1,2,1".
        for (int d = 1; d <= current; ++d)
            out += (d > 1 ? "," : "") + QByteArray::number(history->at(d, slot, league));
        out += '\t';
        // Column is the zero-based index of day C+1 onward; best and worst are zero-based too, so
        // best 0 and worst 2 print as "1-3".
        for (int column = current; column < MatchDayCount(league); ++column) {
            const PlacementRange r = PossiblePlacementRange(table, league, slot, current, column);
            out += (column > current ? "," : "") + QByteArray::number(r.best + 1) + '-' +
                   QByteArray::number(r.worst + 1);
        }
        out += '\n';
    }
    return WriteStandardOutput(fromCp1252(out).toUtf8());
}

} // namespace ktf
