// ktf-cli table --league N [--day D] [--season FILE]: the table of a league
// after match day D (default: the current one), tab-separated, UTF-8.
#include "cli_args.h"
#include "cli_command.h"
#include "console_ports.h"
#include "core/cp1252.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/server_replies.h"
#include "core/table_engine.h"

#include <QFile>

namespace ktf {
namespace {

// The season record text of a file as the data server sends it: its first
// line, without a byte order mark, a CR at its end or a data version after "<>".
bool readSeasonFile(const QString &path, QByteArray &text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    text = f.readLine();
    if (text.isEmpty() && f.error() != QFileDevice::NoError)
        return false;
    if (text.endsWith('\n'))
        text.chop(1);
    text = StripLineMarks(text);
    const qsizetype version = text.indexOf("<>");
    if (version >= 0)
        text.truncate(version);
    return true;
}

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

int RunTableCommand(CliContext &c, const QStringList &args)
{
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("day"), QString(), QStringLiteral("D")},
                  {QStringLiteral("season"), QString(), QStringLiteral("FILE")}});
    if (!ParseCommandArgs(p, args, 0))
        return CliUsage;
    int league = 0;
    if (!ReadNumber(p, QStringLiteral("league"), 0, kLeagueCount - 1, league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    int dayNumber = -1;
    if (p.isSet(QStringLiteral("day")) &&
        !ReadNumber(p, QStringLiteral("day"), 1, kMatchDays, dayNumber))
        return UsageError("--day braucht einen Spieltag von 1 bis 38");

    SilentStatus status;
    SilentUi ui; // the command says in its own one line why a copy is unusable
    const QString seasonFile = p.value(QStringLiteral("season"));
    if (!seasonFile.isEmpty()) {
        QByteArray text;
        if (!readSeasonFile(seasonFile, text))
            return UsageError("Datei nicht lesbar: " + toCp1252(seasonFile));
        ParseSeasonRecords(c.state.Grid, c.state.MainTable, text, league, status, ui);
    } else {
        UnreachableSource offline; // the table command never downloads
        SeasonStore store(c.state, c.settings, offline, ui, c.clock);
        if (c.settings.ReadSetting(SecData, SeasonStore::StoredDataKey(league), {}).isEmpty())
            return UsageError(cp(u8"Keine gespeicherten Daten für Liga ") + QByteArray::number(league));
        if (!store.LoadStoredSeasonData(status, league))
            return UsageError("Gespeicherte Daten von Liga " + QByteArray::number(league) +
                              " sind fehlerhaft");
    }
    qint16 day = static_cast<qint16>(dayNumber);
    ComputeTable(c.state.MainTable, c.state.Grid, league, day, c.clock);
    printTable(c.state.MainTable, league);
    return CliOk;
}

} // namespace ktf
