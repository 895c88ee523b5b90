/*
 * Helpers the commands share: reading a file's first line, parsing options, loading one league,
 * choosing a match day and writing standard output. ReadLeagueAndDay and ReadOutputChoice chain
 * them in one order: parse, check the league number, load that league into the shared SeasonState,
 * then check the day against the league's listed match days. Each step returns a nonzero CliExit
 * to stop the chain, which the caller passes straight on. Bad arguments, unreadable input files
 * and missing or faulty stored data give 2; unreadable settings, a league without match days and
 * failed output give 1.
 */
#include "cli_common.h"

#include "console_ports.h"
#include "core/cp1252.h"
#include "core/deductions.h"
#include "core/file_helpers.h"
#include "core/own_results_store.h"
#include "core/file_names.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/server_replies.h"
#include "core/table_engine.h"

#include <QCommandLineParser>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace ktf {
namespace {

// The season record text of a file: its first line without a data version after "<>".
bool readSeasonFile(const QString &path, QByteArray &text)
{
    if (!ReadFirstLine(path, text))
        return false;
    // Everything from "<>" on is cut: "abc<>7" leaves "abc"; a line without "<>" stays whole.
    const qsizetype version = text.indexOf("<>");
    if (version >= 0)
        text.truncate(version);
    return true;
}

// An input file that could not be read: bad input (status 2).
int unreadableFile(const QString &path)
{
    // Both messages give status 2; a path that exists but is not a regular file gets its own
    // wording.
    return UsageError(KindOfFile(path) == FileKind::NotRegular
                          ? NotRegularSourceText(path)
                          : "Datei nicht lesbar: " + FileNameText(path));
}

} // namespace

bool ReadFirstLine(const QString &path, QByteArray &text)
{
    QFile f;
    if (!OpenRegularFile(f, path))
        return false;
    text = f.readLine();
    // An empty read fails only with a device error, so an empty file succeeds with empty text.
    if (text.isEmpty() && f.error() != QFileDevice::NoError)
        return false;
    // The line feed is removed before StripLineMarks sees the line.
    if (text.endsWith('\n'))
        text.chop(1);
    text = StripLineMarks(text);
    return true;
}

int UsageError(const QByteArray &message)
{
    // Prints the message as given, with no suffix, and returns status 2.
    PrintError(message);
    return CliUsage;
}

bool ParseCommandArgs(QCommandLineParser &p, const QStringList &args, int plainArguments,
                      const QByteArray &usage)
{
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!p.parse(QStringList{QStringLiteral("ktf-cli")} + args)) {
        // The parser's own error text and the command's usage go on the same line.
        UsageError("Fehlerhafte Angabe (" + toCp1252(p.errorText()) + ") - Aufruf: " + usage);
        return false;
    }
    if (p.positionalArguments().size() != plainArguments) {
        UsageError(plainArguments == 0
                       ? "Unerwartete Angabe: " + toCp1252(p.positionalArguments().join(u' '))
                       : cp(u8"Falsche Anzahl von Angaben - Aufruf: ") + usage);
        return false;
    }
    return true;
}

bool ReadNumberOption(const QCommandLineParser &p, const QString &name, int low, int high,
                      int &value)
{
    bool ok = false;
    value = p.value(name).toInt(&ok);
    return ok && value >= low && value <= high;
}

int LoadLeagueForCommand(SeasonState &state, SettingsStore &settings, const Clock &clock,
                         int league, const QString &seasonFile)
{
    SilentStatus status;
    SilentUi ui; // the command says in its own one line why a copy is unusable
    // A season file replaces the stored data completely; the settings are neither checked for
    // readability nor read.
    if (!seasonFile.isEmpty()) {
        QByteArray text;
        if (!readSeasonFile(seasonFile, text))
            return unreadableFile(seasonFile);
        // The parse reports only to the silent status and ui, so any readable file returns CliOk
        // whatever it holds.
        ParseSeasonRecords(state.Grid, state.MainTable, text, league, status, ui);
        return CliOk;
    }
    // Unreadable settings end here with status 1 before anything is loaded.
    if (const int readable = CheckSettingsReadable(settings))
        return readable;
    UnreachableSource offline; // these commands never download
    SeasonStore store(state, settings, offline, ui, clock);
    // No stored text for this league is reported before the store tries to load it.
    if (settings.ReadSetting(SecData, SeasonStore::StoredDataKey(league), {}).isEmpty())
        return UsageError(cp(u8"Keine gespeicherten Daten für Liga ") + QByteArray::number(league));
    if (!store.LoadStoredSeasonData(status, league))
        return UsageError("Gespeicherte Daten von Liga " + QByteArray::number(league) +
                          " sind fehlerhaft");
    return CliOk;
}

int CheckSettingsReadable(const SettingsStore &settings)
{
    if (settings.Readable())
        return CliOk;
    PrintError(SettingsReadFailureText(settings));
    return CliFailed;
}

// One stderr line naming only leagues with skipped entries, such as "3 in Liga 1, 2 in Liga 4";
// nothing is printed when every count is zero.
void ReportSkippedOwnResults(const SettingsStore &settings, const QList<int> &leagues)
{
    QList<QByteArray> counts;
    for (int league : leagues) {
        int skipped = 0;
        ReadOwnResults(settings, league, &skipped);
        if (skipped > 0)
            counts.append(QByteArray::number(skipped) + " in Liga " + QByteArray::number(league));
    }
    if (!counts.isEmpty())
        PrintError(cp(u8"Ungültige eigene Ergebnisse übersprungen: ") + counts.join(", "));
}

// For commands without options of their own: a fresh parser with just league, day and season.
int ReadLeagueAndDay(const QStringList &args, const QByteArray &usage, SeasonState &state,
                     SettingsStore &settings, const Clock &clock, int &league, int &day)
{
    QCommandLineParser p;
    return ReadLeagueAndDay(p, args, usage, state, settings, clock, league, day);
}

int ReadLeagueAndDay(QCommandLineParser &p, const QStringList &args, const QByteArray &usage,
                     SeasonState &state, SettingsStore &settings, const Clock &clock, int &league,
                     int &day)
{
    // Added to any options the caller put on p first, so one parse also serves a command's own
    // options.
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("day"), QString(), QStringLiteral("D")},
                  {QStringLiteral("season"), QString(), QStringLiteral("FILE")}});
    if (!ParseCommandArgs(p, args, 0, usage))
        return CliUsage;
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    if (const int loaded =
            LoadLeagueForCommand(state, settings, clock, league, p.value(QStringLiteral("season"))))
        return loaded;
    // -1 means no default: without --day the day stays -1 and the command decides.
    day = -1;
    return ReadMatchDayOption(p, state.Grid, league, day);
}

int ReadMatchDayOption(const QCommandLineParser &p, const MatchGrid &grid, int league, int &day)
{
    // The number of listed match days is the upper bound for --day and for a clamped default.
    const int days = ListedMatchDays(grid, league);
    if (days == 0) {
        PrintError("Liga " + QByteArray::number(league) + " hat keine Spieltage");
        return CliFailed;
    }
    if (p.isSet(QStringLiteral("day"))) {
        if (!ReadNumberOption(p, QStringLiteral("day"), 1, days, day))
            return UsageError("--day braucht einen Spieltag von 1 bis " + QByteArray::number(days));
    } else if (day != -1) {
        // A default from the caller is pulled into range: with 38 listed days a current day of 40
        // becomes 38 and 0 becomes 1.
        day = std::clamp(day, 1, days);
    }
    return CliOk;
}

int ApplyDeductionsOption(const QCommandLineParser &p, SeasonState &state, int league)
{
    const QString deductions = p.value(QStringLiteral("deductions"));
    // No --deductions value leaves the table as loaded.
    if (deductions.isEmpty())
        return CliOk;
    QByteArray line;
    // Only the first line of the deductions file is applied.
    if (!ReadFirstLine(deductions, line))
        return unreadableFile(deductions);
    ApplyDeductions(state.MainTable, league, line);
    return CliOk;
}

int WriteStandardOutput(const QByteArray &bytes)
{
    // A short write is caught here, and the flush below still runs and is checked, so a buffered
    // error also gives status 1.
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    if (std::fflush(stdout) == 0 && written)
        return CliOk;
    PrintError("Ausgabe konnte nicht geschrieben werden");
    return CliFailed;
}

void AddOutputOptions(QCommandLineParser &p)
{
    // The caller parses p itself; ReadOutputChoice then reads the parsed values.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("day"), QString(), QStringLiteral("D")},
                  {QStringLiteral("season"), QString(), QStringLiteral("FILE")},
                  {QStringLiteral("table"), QString()},
                  {QStringLiteral("matchday"), QString()}});
}

int ReadOutputChoice(const QCommandLineParser &p, SeasonState &state, SettingsStore &settings,
                     const Clock &clock, OutputChoice &choice)
{
    if (!p.positionalArguments().isEmpty())
        return UsageError("Unerwartete Angabe: " + toCp1252(p.positionalArguments().join(u' ')));
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, choice.league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    if (const int loaded = LoadLeagueForCommand(state, settings, clock, choice.league,
                                                p.value(QStringLiteral("season"))))
        return loaded;
    // The default is the clock's current match day, then clamped to the listed days unless --day
    // replaces it.
    int day = CurrentMatchDay(state.Grid, choice.league, false, clock);
    if (const int read = ReadMatchDayOption(p, state.Grid, choice.league, day))
        return read;
    choice.day = static_cast<qint16>(day);
    const bool table = p.isSet(QStringLiteral("table"));
    const bool matchDay = p.isSet(QStringLiteral("matchday"));
    // Neither flag or both means both outputs; --table alone gives only the table, --matchday
    // alone only the match day.
    choice.table = table || !matchDay;
    choice.matchDay = matchDay || !table;
    return CliOk;
}

} // namespace ktf
