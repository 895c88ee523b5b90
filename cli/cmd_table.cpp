// ktf-cli table --league N [--day D] [--season FILE] [--deductions FILE]
// [--view home|away|first|second|form[:K]]: the table of a league after match
// day D (default: the current one), with its point deductions (the stored
// ones, or those of the file), or one of the views without deductions;
// tab-separated, UTF-8.
#include "cmd_table.h"

#include "cli_common.h"
#include "core/cp1252.h"
#include "core/deductions.h"
#include "core/table_engine.h"
#include "core/table_views.h"

#include <QCommandLineParser>

namespace ktf {
namespace {

// The table's lines in UTF-8.
QByteArray tableLines(const LeagueTable &t, int league)
{
    // Ranks run from 1 to kTeamSlots; slotAtRank maps each rank to its slot. Each line holds rank,
    // slot, name and the eight counts, all tab-separated.
    QByteArray out;
    for (int rank = 1; rank <= kTeamSlots; ++rank) {
        const int slot = t.slotAtRank(league, rank);
        const TableRow *r = t.row(league, slot);
        // A rank whose slot has no row or no team name (a free slot) prints no line; the lines
        // that follow keep their own rank numbers.
        if (!r || r->Team.isEmpty())
            continue;
        const qint16 fields[] = {r->Games,    r->Won,          r->Drawn,    r->Lost,
                                 r->GoalsFor, r->GoalsAgainst, r->GoalDiff, r->Points};
        out += QByteArray::number(rank) + '\t' + QByteArray::number(slot) + '\t' + r->Team;
        for (qint16 v : fields)
            out += '\t' + QByteArray::number(v);
        out += '\n';
    }
    // Team names are Windows-1252 bytes, so the whole text is converted to UTF-8 once at the end.
    return fromCp1252(out).toUtf8();
}

// "home", "away", "first", "second", "form" or "form:K" (K 3..10).
bool readView(const QString &text, TableViewChoice &choice)
{
    static const std::pair<const char *, TableViewKind> kNames[] = {
        {"home", TableViewKind::Home},
        {"away", TableViewKind::Away},
        {"first", TableViewKind::FirstHalf},
        {"second", TableViewKind::SecondHalf},
        {"form", TableViewKind::Form}};
    // The name is the text before the first colon, or the whole text without one. Example:
    // "form:7" gives name "form" and count 7, which is accepted when it lies within
    // kFormDaysMin..kFormDaysMax.
    const QString name = text.section(u':', 0, 0);
    const bool hasDays = text.contains(u':');
    for (const auto &[n, kind] : kNames) {
        if (name != QLatin1String(n))
            continue;
        choice.kind = kind;
        // Without a colon the view keeps the default formDays of TableViewChoice.
        if (!hasDays)
            return true;
        bool ok = false;
        choice.formDays = text.section(u':', 1).toInt(&ok);
        // Only form takes a count: "home:5" and "form:" are both refused.
        return kind == TableViewKind::Form && ok && choice.formDays >= kFormDaysMin &&
               choice.formDays <= kFormDaysMax;
    }
    return false;
}

} // namespace

QByteArray TableCommandUsage()
{
    return "ktf-cli table --league N [--day D] [--season DATEI] [--deductions DATEI] "
           "[--view home|away|first|second|form[:K]]";
}

int RunTableCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                    SeasonState &state)
{
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("league"), QString(), QStringLiteral("N")},
                  {QStringLiteral("day"), QString(), QStringLiteral("D")},
                  {QStringLiteral("season"), QString(), QStringLiteral("FILE")},
                  {QStringLiteral("deductions"), QString(), QStringLiteral("FILE")},
                  {QStringLiteral("view"), QString(), QStringLiteral("VIEW")}});
    // A parse failure ends the command with the usage exit code.
    if (!ParseCommandArgs(p, args, 0, TableCommandUsage()))
        return CliUsage;
    int league = 0;
    if (!ReadNumberOption(p, QStringLiteral("league"), 0, kLeagueCount - 1, league))
        return UsageError("--league braucht eine Liga von 0 bis 5");
    const bool view = p.isSet(QStringLiteral("view"));
    TableViewChoice choice;
    if (view && !readView(p.value(QStringLiteral("view")), choice))
        return UsageError("--view braucht home, away, first, second oder form[:K] mit K von 3 bis 10");
    // A view is computed without deductions, so naming a deductions file together with a view is
    // refused rather than ignored.
    if (view && p.isSet(QStringLiteral("deductions")))
        return UsageError(cp(u8"--view zeigt keine Abzüge: --deductions passt nicht dazu"));
    // Each helper returns 0 on success and otherwise an exit code, which the command passes on
    // unchanged.
    if (const int loaded =
            LoadLeagueForCommand(state, settings, clock, league, p.value(QStringLiteral("season"))))
        return loaded;
    int dayNumber = -1; // the current match day, as the table computes it
    if (const int read = ReadMatchDayOption(p, state.Grid, league, dayNumber))
        return read;
    // Runs after the league is loaded, so the deductions from a file go into the loaded state.
    if (const int read = ApplyDeductionsOption(p, state, league))
        return read;
    qint16 day = static_cast<qint16>(dayNumber);
    if (view) {
        // ComputeViewTable needs a real day, so -1 is resolved here; ComputeTable resolves it by
        // itself.
        if (day == -1)
            day = CurrentMatchDay(state.Grid, league, false, clock);
        // The view table is a temporary and leaves state.MainTable untouched.
        return WriteStandardOutput(tableLines(ComputeViewTable(state.Grid, league, day, choice), league));
    }
    // The main table goes into state.MainTable and includes the deductions applied above.
    ComputeTable(state.MainTable, state.Grid, league, day, clock);
    return WriteStandardOutput(tableLines(state.MainTable, league));
}

} // namespace ktf
