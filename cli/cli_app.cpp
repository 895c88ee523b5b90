#include "cli_app.h"

#include "cmd_history.h"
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
                          "ktf-cli history --league N [--day C] [--season DATEI] | "
                          "ktf-cli download --league N [--force]";

int usageError(const QByteArray &message)
{
    PrintError(message);
    return CliUsage;
}

// A decimal option value within [low, high]; false when absent or out of range.
bool readNumber(const QCommandLineParser &p, const QString &name, int low, int high, int &value)
{
    bool ok = false;
    value = p.value(name).toInt(&ok);
    return ok && value >= low && value <= high;
}

// The season record text of a file as the data server sends it: its first
// line, without a CR at its end or a data version after "<>".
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
    if (text.endsWith('\r'))
        text.chop(1);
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

CliApp::CliApp(const Clock &clock, SettingsStore &settings, SeasonState &state)
    : m_clock(clock), m_settings(settings), m_state(state)
{
}

int CliApp::run(const QStringList &args)
{
    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption league(QStringLiteral("league"), QString(), QStringLiteral("N"));
    const QCommandLineOption day(QStringLiteral("day"), QString(), QStringLiteral("D"));
    const QCommandLineOption season(QStringLiteral("season"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption force(QStringLiteral("force"));
    p.addOptions({league, day, season, force});
    if (!p.parse(QStringList{QStringLiteral("ktf-cli")} + args))
        return usageError("Fehlerhafte Angabe (" + toCp1252(p.errorText()) + ") - " + kUsage);

    const QStringList commands = p.positionalArguments();
    if (commands.size() != 1)
        return usageError(kUsage);
    const QString command = commands[0];
    const bool isHistory = command == QLatin1String("history");
    const bool isTable = command == QLatin1String("table") || isHistory; // both read a season
    if (!isTable && command != QLatin1String("download"))
        return usageError("Unbekannter Befehl - " + kUsage);
    if (isTable ? p.isSet(force) : p.isSet(day) || p.isSet(season))
        return usageError("Option passt nicht zum Befehl - " + kUsage);

    int leagueIndex = 0;
    if (!readNumber(p, QStringLiteral("league"), 0, kLeagueCount - 1, leagueIndex))
        return usageError("--league braucht eine Liga von 0 bis 5");
    if (!isTable)
        return download(leagueIndex, p.isSet(force));

    int dayNumber = -1;
    if (p.isSet(day) && !readNumber(p, QStringLiteral("day"), 1, kMatchDays, dayNumber))
        return usageError("--day braucht einen Spieltag von 1 bis 38");
    if (const int loaded = loadSeason(leagueIndex, p.value(season)); loaded != CliOk)
        return loaded;
    if (isHistory)
        return RunHistory(m_state, leagueIndex, static_cast<qint16>(dayNumber), m_clock);
    return table(leagueIndex, static_cast<qint16>(dayNumber));
}

int CliApp::loadSeason(int league, const QString &seasonFile)
{
    SilentStatus status;
    SilentUi ui; // the command says in its own one line why a copy is unusable
    if (!seasonFile.isEmpty()) {
        QByteArray text;
        if (!readSeasonFile(seasonFile, text))
            return usageError("Datei nicht lesbar: " + toCp1252(seasonFile));
        ParseSeasonRecords(m_state.Grid, m_state.MainTable, text, league, status, ui);
    } else {
        UnreachableSource offline; // the table command never downloads
        SeasonStore store(m_state, m_settings, offline, ui, m_clock);
        if (m_settings.ReadSetting(SecData, SeasonStore::StoredDataKey(league), {}).isEmpty())
            return usageError(cp(u8"Keine gespeicherten Daten für Liga ") + QByteArray::number(league));
        if (!store.LoadStoredSeasonData(status, league))
            return usageError("Gespeicherte Daten von Liga " + QByteArray::number(league) +
                              " sind fehlerhaft");
    }
    return CliOk;
}

int CliApp::table(int league, qint16 day)
{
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
    return store.LoadSeasonData(status, league, force, version) ? CliOk : CliNoData;
}

} // namespace ktf
