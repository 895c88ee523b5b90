#include "cmd_history.h"

#include "cli_common.h"
#include "console_ports.h"
#include "core/cp1252.h"
#include "core/position_history.h"
#include "core/table_engine.h"
#include "core/team_statistics.h"

#include <QCommandLineParser>

#include <memory>

namespace ktf {

QByteArray HistoryCommandUsage() { return "ktf-cli history --league N [--day C] [--season DATEI]"; }

int RunHistoryCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                      SeasonState &state)
{
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("day"), QString(), QStringLiteral("C")},
                  {QStringLiteral("season"), QString(), QStringLiteral("FILE")}});
    if (!p.parse(QStringList{QStringLiteral("ktf-cli")} + args) || !p.positionalArguments().isEmpty())
        return UsageError("Fehlerhafte Angabe (" + toCp1252(p.errorText()) + ") - Aufruf: " +
                          HistoryCommandUsage());
    int league = 0;
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    int day = -1;
    if (p.isSet(QStringLiteral("day")) &&
        !ReadNumberOption(p, QStringLiteral("day"), 1, kMatchDays, day))
        return UsageError("--day braucht einen Spieltag von 1 bis 38");
    if (const int loaded =
            LoadLeagueForCommand(state, settings, clock, league, p.value(QStringLiteral("season"))))
        return loaded;

    const qint16 current = day == -1 ? CurrentMatchDay(state.Grid, league, true, clock)
                                     : static_cast<qint16>(day);
    auto history = std::make_unique<PositionHistory>();
    SilentUi ui;
    ComputePositionHistory(*history, state.Grid, ui);
    const LeagueTable table = ComputeTableAt(state.Grid, current, league, clock);

    QByteArray out;
    for (int slot = 0; slot < TeamCount(league); ++slot) {
        const Text &team = state.MainTable.row(league, slot)->Team;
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
