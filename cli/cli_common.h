#pragma once
// What the commands of ktf-cli share: the error line for bad arguments, number
// options, and loading a league from a season file or the stored copy.
#include "cli_app.h"

class QCommandLineParser;

namespace ktf {

// The first line of a file as the data server sends it, without a byte order
// mark or a CR at its end; false when it cannot be read.
bool ReadFirstLine(const QString &path, QByteArray &text);

// One line on stderr; returns CliUsage.
int UsageError(const QByteArray &message);

// Parses a command's arguments with the options already added to `p`. False
// (after the error line) when an option is unknown or lacks its value, or
// when the number of plain arguments is not `plainArguments`.
bool ParseCommandArgs(QCommandLineParser &p, const QStringList &args, int plainArguments,
                      const QByteArray &usage);

// A decimal option value within [low, high]; false when absent or out of range.
bool ReadNumberOption(const QCommandLineParser &p, const QString &name, int low, int high,
                      int &value);

// A store whose file exists but cannot be read: CliOk when it reads,
// otherwise CliFailed after a line naming the file and the reason.
int CheckSettingsReadable(const SettingsStore &settings);

// Own-result records of the leagues that are skipped (ParseOwnResults): one
// line on stderr naming how many per league, when there are any.
void ReportSkippedOwnResults(const SettingsStore &settings, const QList<int> &leagues);

// Fills the league in `state` from `seasonFile` (the season record text as the
// data server sends it) or, without one, from the user's stored copy. CliOk,
// or CliUsage after the error line; CliFailed when the settings file cannot
// be read (CheckSettingsReadable).
int LoadLeagueForCommand(SeasonState &state, SettingsStore &settings, const Clock &clock,
                         int league, const QString &seasonFile);

// The one day rule of every command that takes --day D, once its league is
// loaded: D is a match day from 1 to n, n the league's last listed match day
// (ListedMatchDays, the days the program's day lists offer). Without --day,
// `day` keeps what the caller put in, the command's current match day (kept
// within 1..n), or -1 to leave it to the command. Returns CliOk; CliUsage
// after "--day braucht einen Spieltag von 1 bis n"; CliFailed after
// "Liga N hat keine Spieltage" when the league lists no match day at all
// (with or without --day).
int ReadMatchDayOption(const QCommandLineParser &p, const MatchGrid &grid, int league, int &day);

// --deductions FILE: the deduction line of the file replaces the league's
// stored deductions (a season file brings none of its own). 0, or the exit
// status when the file cannot be read.
int ApplyDeductionsOption(const QCommandLineParser &p, SeasonState &state, int league);

// Writes `bytes` as they are to stdout. CliOk, or CliFailed after an error
// line when not all of them could be written (a full disk, say).
int WriteStandardOutput(const QByteArray &bytes);

// The arguments of a command about one league after one match day:
// --league N [--day D] [--season FILE]. Parses them, loads the league and
// applies the day rule (ReadMatchDayOption); `day` is -1 without --day.
// CliOk, or CliUsage or CliFailed after the error line.
int ReadLeagueAndDay(const QStringList &args, const QByteArray &usage, SeasonState &state,
                     SettingsStore &settings, const Clock &clock, int &league, int &day);
// The same with a parser that may carry options of the command's own, read
// by the caller after the call.
int ReadLeagueAndDay(QCommandLineParser &p, const QStringList &args, const QByteArray &usage,
                     SeasonState &state, SettingsStore &settings, const Clock &clock, int &league,
                     int &day);

// The choice the print and HTML commands share: --league N, [--day D],
// [--table], [--matchday], [--season FILE]. The league is loaded; the day is
// one of the days the program's day lists offer, by default the current one;
// neither fragment flag means both.
struct OutputChoice {
    int league = 0;
    qint16 day = 0;
    bool table = true;
    bool matchDay = true;
};
// Adds those options to the parser.
void AddOutputOptions(QCommandLineParser &p);
// Reads them after a successful parse and loads the league: CliOk, or
// CliUsage or CliFailed after the error line.
int ReadOutputChoice(const QCommandLineParser &p, SeasonState &state, SettingsStore &settings,
                     const Clock &clock, OutputChoice &choice);

} // namespace ktf
