// ktf-cli cross --league N [--day D] [--season FILE]: the cross table of a
// league after match day D (default: the current one). A head line of the
// club names, then per home club its name and "h:a" against every club, all
// in slot order; empty where not played up to D, "-" on the diagonal.
#include "cmd_cross.h"

#include "cli_common.h"
#include "core/cp1252.h"
#include "console_ports.h"
#include "core/cross_table.h"
#include "core/table_engine.h"

namespace ktf {

QByteArray CrossCommandUsage() { return "ktf-cli cross --league N [--day D] [--season DATEI]"; }

int RunCrossCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                    SeasonState &state)
{
    int league = 0, day = -1;
    if (const int read = ReadLeagueAndDay(args, CrossCommandUsage(), state, settings, clock, league, day))
        return read;
    if (day == -1)
        day = CurrentMatchDay(state.Grid, league, false, clock);
    const CrossTable cross = ComputeCrossTable(state.Grid, league, day);

    QList<int> clubs;
    const QList<Text> names = DefaultTeamList(league);
    for (int s = 0; s < kTeamSlots && s < names.size(); ++s)
        if (!names[s].isEmpty())
            clubs.append(s);
    QByteArray out;
    for (int s : clubs)
        out += '\t' + names[s];
    out += '\n';
    for (int home : clubs) {
        out += names[home];
        for (int away : clubs)
            out += '\t' + (home == away ? Text("-") : CrossCellText(cross.at(home, away)));
        out += '\n';
    }
    return WriteStandardOutput(fromCp1252(out).toUtf8());
}

} // namespace ktf
