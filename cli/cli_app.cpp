#include "cli_app.h"

#include "cli_common.h"
#include "cmd_history.h"
#include "cmd_html.h"
#include "cmd_print.h"
#include "console_ports.h"
#include "core/client_id.h"
#include "core/cp1252.h"
#include "core/program_settings.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/server_replies.h"
#include "core/table_engine.h"
#include "net/client_platform.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "net/server_address.h"

#include <QCommandLineParser>
#include <QFile>

namespace ktf {
namespace {

const QByteArray kUsage = "Aufruf: ktf-cli table --league N [--day D] [--season DATEI] | "
                          "ktf-cli download --league N [--force] | " +
                          HtmlCommandUsage() + " | " + PrintCommandUsage() + " | " +
                          HistoryCommandUsage();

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

CliApp::CliApp(const Clock &clock, SettingsStore &settings, SeasonState &state)
    : m_clock(clock), m_settings(settings), m_state(state)
{
}

int CliApp::run(const QStringList &args)
{
    if (args.value(0) == QLatin1String("html"))
        return RunHtmlCommand(args.mid(1), m_clock, m_settings, m_state);
    if (args.value(0) == QLatin1String("print"))
        return RunPrintCommand(args.mid(1), m_clock, m_settings, m_state);
    if (args.value(0) == QLatin1String("history"))
        return RunHistoryCommand(args.mid(1), m_clock, m_settings, m_state);
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption league(QStringLiteral("league"), QString(), QStringLiteral("N"));
    const QCommandLineOption day(QStringLiteral("day"), QString(), QStringLiteral("D"));
    const QCommandLineOption season(QStringLiteral("season"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption force(QStringLiteral("force"));
    p.addOptions({league, day, season, force});
    if (!p.parse(QStringList{QStringLiteral("ktf-cli")} + args))
        return UsageError("Fehlerhafte Angabe (" + toCp1252(p.errorText()) + ") - " + kUsage);

    const QStringList commands = p.positionalArguments();
    if (commands.size() != 1)
        return UsageError(kUsage);
    const QString command = commands[0];
    const bool isTable = command == QLatin1String("table");
    if (!isTable && command != QLatin1String("download"))
        return UsageError("Unbekannter Befehl - " + kUsage);
    if (isTable ? p.isSet(force) : p.isSet(day) || p.isSet(season))
        return UsageError("Option passt nicht zum Befehl - " + kUsage);

    int leagueIndex = 0;
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, leagueIndex))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    if (!isTable)
        return download(leagueIndex, p.isSet(force));

    int dayNumber = -1;
    if (p.isSet(day) && !ReadNumberOption(p, QStringLiteral("day"), 1, kMatchDays, dayNumber))
        return UsageError("--day braucht einen Spieltag von 1 bis 38");
    return table(leagueIndex, static_cast<qint16>(dayNumber), p.value(season));
}

int CliApp::table(int league, qint16 day, const QString &seasonFile)
{
    if (const int loaded = LoadLeagueForCommand(m_state, m_settings, m_clock, league, seasonFile))
        return loaded;
    ComputeTable(m_state.MainTable, m_state.Grid, league, day, m_clock);
    printTable(m_state.MainTable, league);
    return CliOk;
}

int CliApp::download(int league, bool force)
{
    // The program's start-up up to its downloads: settings and data versions
    // from the store, then the client identifiers every request carries.
    ProgramSettings program;
    LoadProgramSettings(m_settings, program, m_state.DataVersion);
    EnsureClientIds(m_settings, program, QtClientPlatform());
    PageFetcher fetcher(program, ConfiguredServerAddress(m_settings), m_clock);
    DataService network(fetcher, m_settings, m_state.DataVersion);

    SilentStatus status;
    ConsoleUi ui;
    SeasonStore store(m_state, m_settings, network, ui, m_clock);
    // Like the program: a forced download is the start-up's automatic one and
    // sends the league's data version; otherwise the stored copy comes first
    // and a download asks for everything (version 0).
    const qint32 version = force ? m_state.DataVersion[league] : 0;
    // Success means usable data in memory and the same data in the store; a
    // copy that could not be saved has already been reported.
    return store.LoadSeasonData(status, league, force, version) && store.HoldsStoredCopy(league)
               ? CliOk
               : CliNoData;
}

} // namespace ktf
