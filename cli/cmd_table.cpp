// ktf-cli table --league N [--day D] [--season FILE]: the table of a league
// after match day D (default: the current one), tab-separated, UTF-8.
#include "cmd_table.h"

#include "cli_common.h"
#include "console_ports.h"
#include "core/table_engine.h"

namespace ktf {
namespace {

void printTable(const LeagueTable &t, int league)
{
    QByteArray out;
    for (int rank = 1; rank <= kTeamSlots; ++rank) {
        const int slot = t.slotAtRank(league, rank);
        const TableRow *r = t.row(league, slot);
        if (!r || r->Team.isEmpty())
            continue;
        const qint16 fields[] = {r->Games,    r->Won,          r->Drawn,    r->Lost,
                                 r->GoalsFor, r->GoalsAgainst, r->GoalDiff, r->Points};
        out += QByteArray::number(rank) + '\t' + QByteArray::number(slot) + '\t' + r->Team;
        for (qint16 v : fields)
            out += '\t' + QByteArray::number(v);
        out += '\n';
    }
    WriteUtf8(stdout, out);
}

} // namespace

QByteArray TableCommandUsage() { return "ktf-cli table --league N [--day D] [--season DATEI]"; }

int RunTableCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                    SeasonState &state)
{
    int league = 0, dayNumber = -1;
    if (const int read =
            ReadLeagueAndDay(args, TableCommandUsage(), state, settings, clock, league, dayNumber))
        return read;
    qint16 day = static_cast<qint16>(dayNumber);
    ComputeTable(state.MainTable, state.Grid, league, day, clock);
    printTable(state.MainTable, league);
    return CliOk;
}

} // namespace ktf
