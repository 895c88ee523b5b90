// ktf-cli table --league N [--day D] [--season FILE] [--deductions FILE]: the
// table of a league after match day D (default: the current one), with its
// point deductions (the stored ones, or those of the file), tab-separated, UTF-8.
#include "cmd_table.h"

#include "cli_common.h"
#include "core/cp1252.h"
#include "core/deductions.h"
#include "core/table_engine.h"

#include <QCommandLineParser>

namespace ktf {
namespace {

// The table's lines in UTF-8.
QByteArray tableLines(const LeagueTable &t, int league)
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
    return fromCp1252(out).toUtf8();
}

} // namespace

QByteArray TableCommandUsage()
{
    return "ktf-cli table --league N [--day D] [--season DATEI] [--deductions DATEI]";
}

int RunTableCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                    SeasonState &state)
{
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("day"), QString(), QStringLiteral("D")},
                  {QStringLiteral("season"), QString(), QStringLiteral("FILE")},
                  {QStringLiteral("deductions"), QString(), QStringLiteral("FILE")}});
    if (!ParseCommandArgs(p, args, 0, TableCommandUsage()))
        return CliUsage;
    int league = 0;
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    if (const int loaded =
            LoadLeagueForCommand(state, settings, clock, league, p.value(QStringLiteral("season"))))
        return loaded;
    int dayNumber = -1; // the current match day, as the table computes it
    if (const int read = ReadMatchDayOption(p, state.Grid, league, dayNumber))
        return read;
    // A deduction file replaces the stored deductions (a season file has none of its own).
    const QString deductions = p.value(QStringLiteral("deductions"));
    if (!deductions.isEmpty()) {
        QByteArray line;
        if (!ReadFirstLine(deductions, line))
            return UsageError("Datei nicht lesbar: " + toCp1252(deductions));
        ApplyDeductions(state.MainTable, league, line);
    }
    qint16 day = static_cast<qint16>(dayNumber);
    ComputeTable(state.MainTable, state.Grid, league, day, clock);
    return WriteStandardOutput(tableLines(state.MainTable, league));
}

} // namespace ktf
