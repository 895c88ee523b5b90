// ktf-cli forecast --league N [--day C] [--season FILE] [--deductions FILE]
// [--runs R] [--seed S]: per club in slot order, tab-separated UTF-8: slot,
// team, best and worst final place, mean points ("%.2f") and the share of
// every place 1..TeamCount ("%.4f"); with --runs 0 the mean and the shares
// stay empty.
#include "cmd_forecast.h"

#include "cli_common.h"
#include "console_ports.h"
#include "core/cp1252.h"
#include "core/deductions.h"
#include "core/forecast.h"
#include "core/table_engine.h"

#include <QCommandLineParser>
#include <QRandomGenerator>

namespace ktf {
namespace {

// Fixed-point text with the given decimals, e.g. fixed(12.5, 2) gives "12.50".
QByteArray fixed(double value, int decimals) { return QByteArray::number(value, 'f', decimals); }

} // namespace

QByteArray ForecastCommandUsage()
{
    return "ktf-cli forecast --league N [--day C] [--season DATEI] [--deductions DATEI] "
           "[--runs R] [--seed S]";
}

int RunForecastCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                       SeasonState &state)
{
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("day"), QString(), QStringLiteral("C")},
                  {QStringLiteral("season"), QString(), QStringLiteral("FILE")},
                  {QStringLiteral("deductions"), QString(), QStringLiteral("FILE")},
                  {QStringLiteral("runs"), QString(), QStringLiteral("R")},
                  {QStringLiteral("seed"), QString(), QStringLiteral("S")}});
    if (!ParseCommandArgs(p, args, 0, ForecastCommandUsage()))
        return CliUsage;
    int league = 0;
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    bool ok = true;
    // Without --runs the simulation runs 100000 times; text that is not a number clears ok, a
    // count above kForecastMaxRuns is refused, and 0 keeps only the exact bounds.
    quint64 runs = 100000;
    if (p.isSet(QStringLiteral("runs")))
        runs = p.value(QStringLiteral("runs")).toULongLong(&ok);
    if (!ok || runs > kForecastMaxRuns)
        return UsageError("--runs braucht eine Zahl von 0 bis " + QByteArray::number(kForecastMaxRuns));
    // Without --seed the seed comes from the system generator; --seed takes any unsigned 64-bit
    // value, and ok is still true here because a bad --runs already returned.
    quint64 seed = QRandomGenerator::system()->generate64();
    if (p.isSet(QStringLiteral("seed")))
        seed = p.value(QStringLiteral("seed")).toULongLong(&ok);
    if (!ok)
        return UsageError("--seed braucht eine Zahl von 0 bis 18446744073709551615");

    // Order matters: the deduction file replaces what loading put into state, and the day rule
    // needs the loaded grid.
    if (const int loaded =
            LoadLeagueForCommand(state, settings, clock, league, p.value(QStringLiteral("season"))))
        return loaded;
    if (const int read = ApplyDeductionsOption(p, state, league))
        return read;
    // The current match day, counted with false, is the default that ReadMatchDayOption keeps when
    // --day is absent.
    int dayNumber = CurrentMatchDay(state.Grid, league, false, clock);
    if (const int read = ReadMatchDayOption(p, state.Grid, league, dayNumber))
        return read;

    // The day rule kept dayNumber within the league's listed days, so narrowing to qint16 keeps
    // its value.
    qint16 day = static_cast<qint16>(dayNumber);
    const LeagueForecast f = ForecastLeague(state.Grid, state.MainTable, league, day, runs, seed, clock);
    // An incomplete fixture list gives no usable forecast, so nothing is printed and the command
    // fails.
    if (!f.state.complete) {
        PrintError(cp(u8"Spielplan unvollständig"));
        return CliFailed;
    }
    const ForecastState &st = f.state;
    const auto &bounds = f.bounds;
    const ForecastCounts &counts = f.counts;
    QByteArray out;
    // All kTeamSlots are walked and slots that are not clubs of the league are skipped, so they
    // leave no line.
    for (int slot = 0; slot < kTeamSlots; ++slot) {
        if (!st.isClub(slot))
            continue;
        out += QByteArray::number(slot) + '\t' + st.rows[slot].Team + '\t' +
               QByteArray::number(bounds[slot].best) + '\t' +
               QByteArray::number(bounds[slot].worst) + '\t';
        // With runs 0 the mean and share fields stay empty but their tabs remain, so every line
        // has the same field count; e.g. 18 clubs give 4 + 1 + 18 = 23 fields.
        if (runs)
            out += fixed(counts.meanPoints(slot), 2);
        for (int place = 1; place <= TeamCount(league); ++place) {
            out += '\t';
            if (runs)
                out += fixed(counts.share(slot, place), 4);
        }
        out += '\n';
    }
    // Lines are built as Windows-1252 text and converted to UTF-8 once, at the end.
    return WriteStandardOutput(fromCp1252(out).toUtf8());
}

} // namespace ktf
