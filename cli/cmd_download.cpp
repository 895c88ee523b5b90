// ktf-cli download --league N [--force]: loads a league as the program does.
#include "cmd_download.h"

#include "cli_common.h"
#include "cli_services.h"
#include "console_ports.h"

#include "core/league_model.h"

#include <QCommandLineParser>

namespace ktf {

QByteArray DownloadCommandUsage() { return "ktf-cli download --league N [--force]"; }

int RunDownloadCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                       SeasonState &state)
{
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("force"), QString()}});
    if (!ParseCommandArgs(p, args, 0, DownloadCommandUsage()))
        return CliUsage;
    int league = 0;
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    const bool force = p.isSet(QStringLiteral("force"));
    ReportSkippedOwnResults(settings, {league});

    CliServices services(clock, settings, state);
    // Like the program: a forced download is the start-up's automatic one and
    // sends the league's data version; otherwise the stored copy comes first
    // and a download asks for everything (version 0).
    const qint32 version = force ? state.DataVersion[league] : 0;
    // Success means usable data in memory and the same data in the store; a
    // copy that could not be saved has already been reported.
    if (services.store.LoadSeasonData(services.status, league, force, version) &&
        services.store.HoldsStoredCopy(league))
        return CliOk;
    // The server has nothing for a league it holds no data for: said as the
    // program's status bar says it, without blaming the connection.
    if (services.store.LastDownloadResult() == SeasonUnchanged && !services.store.HoldsStoredCopy(league))
        WriteUtf8(stderr, NoDataText(league) + '\n');
    return CliFailed;
}

} // namespace ktf
