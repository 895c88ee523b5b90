// ktf-cli own --league N [--reset]: the league's own results (typed over the
// official ones), one per line, tab-separated UTF-8: day, kick-off as held,
// home club, away club, own result, official result ("h:a", empty when
// unplayed). With --reset the official values come back and nothing is printed.
#include "cmd_own.h"

#include "cli_common.h"
#include "core/cp1252.h"
#include "console_ports.h"
#include "core/own_results_store.h"
#include "core/season_store.h"

#include <QCommandLineParser>

#include <algorithm>
#include <tuple>

namespace ktf {
namespace {

struct Line {
    int day;
    int homeSlot;
    QByteArray text;
};

int printRecords(const OwnResults &records, const MatchGrid &grid, int league)
{
    const QList<Text> teams = DefaultTeamList(league);
    QList<Line> lines;
    for (const OwnResult &own : records) {
        const FixturePlace at = FixtureOf(grid, league, own);
        // A fixture missing from the stored data is listed where it was last seen.
        const int day = at.found() ? at.dayIndex + 1 : own.Day;
        const Text kickOff = at.found() ? grid.get(at.slot, league, at.dayIndex).KickOff : Text();
        lines.append({day, own.HomeSlot,
                      QByteArray::number(day) + '\t' + kickOff + '\t' + teams.value(own.HomeSlot) +
                          '\t' + teams.value(own.AwaySlot) + '\t' + ValueText(own.Own) + '\t' +
                          ValueText(own.Official) + '\n'});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return std::tie(a.day, a.homeSlot) < std::tie(b.day, b.homeSlot);
    });
    QByteArray out;
    for (const Line &l : lines)
        out += l.text;
    return WriteStandardOutput(fromCp1252(out).toUtf8());
}

} // namespace

QByteArray OwnCommandUsage() { return "ktf-cli own --league N [--reset]"; }

int RunOwnCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                  SeasonState &state)
{
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("reset"), QString()}});
    if (!ParseCommandArgs(p, args, 0, OwnCommandUsage()))
        return CliUsage;
    int league = 0;
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    // A store that cannot be read holds no answer: neither "none" nor a reset.
    if (const int readable = CheckSettingsReadable(settings))
        return readable;
    ReportSkippedOwnResults(settings, {league});
    const bool reset = p.isSet(QStringLiteral("reset"));
    if (ReadOwnResults(settings, league).isEmpty() && !reset)
        return CliOk;

    ConsoleUi ui;
    SilentStatus status;
    UnreachableSource offline;
    SeasonStore store(state, settings, offline, ui, clock);
    const bool held = !settings.ReadSetting(SecData, SeasonStore::StoredDataKey(league), {}).isEmpty();
    if (held && !store.LoadStoredSeasonData(status, league)) {
        PrintError("Gespeicherte Daten von Liga " + QByteArray::number(league) + " sind fehlerhaft");
        return CliFailed;
    }
    if (!reset)
        return printRecords(ReadOwnResults(settings, league), state.Grid, league);
    // The reset works on the league as stored when it writes, whatever a
    // download stored since this command read it.
    return OwnResultsBook(state, settings, store).Restore(league) ? CliOk : CliFailed;
}

} // namespace ktf
