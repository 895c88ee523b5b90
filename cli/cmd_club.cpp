// ktf-cli club --league N --slot S [--day D] [--season FILE]: the season of
// one club, a line per match day: day, kick-off, "H"/"A", opponent, goals for
// and against and "S"/"U"/"N" (empty when not played up to D), and the
// position after the day (deductions applied; empty after D). A day without a
// match for the club leaves its six fields empty.
#include "cmd_club.h"

#include "cli_common.h"
#include "core/cp1252.h"
#include "console_ports.h"
#include "core/club_page.h"
#include "core/table_engine.h"

#include <QCommandLineParser>

namespace ktf {

QByteArray ClubCommandUsage()
{
    return "ktf-cli club --league N --slot S [--day D] [--season DATEI]";
}

int RunClubCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                   SeasonState &state)
{
    QCommandLineParser p;
    p.addOption({QStringLiteral("slot"), QString(), QStringLiteral("S")});
    int league = 0, day = -1;
    if (const int read =
            ReadLeagueAndDay(p, args, ClubCommandUsage(), state, settings, clock, league, day))
        return read;
    int slot = -1;
    if (!ReadNumberOption(p, QStringLiteral("slot"), 0, TeamCount(league) - 1, slot) ||
        DefaultTeamList(league).value(slot).isEmpty())
        return UsageError("--slot braucht einen Verein der Liga von 0 bis " +
                          QByteArray::number(TeamCount(league) - 1));
    if (day == -1)
        day = CurrentMatchDay(state.Grid, league, false, clock);

    const ClubPage page = ComputeClubPage(state.Grid, state.MainTable, league, slot, day);
    QByteArray out;
    for (const ClubMatchDay &d : page.days) {
        out += QByteArray::number(d.day);
        if (!d.hasMatch) {
            out += "\t\t\t\t\t\t";
        } else {
            const bool played = d.outcome != Outcome::None;
            out += '\t' + d.kickOff + '\t' + (d.home ? "H" : "A") + '\t' + d.opponent + '\t' +
                   (played ? QByteArray::number(d.goalsFor) : Text()) + '\t' +
                   (played ? QByteArray::number(d.goalsAgainst) : Text()) + '\t' +
                   OutcomeLetter(d.outcome);
        }
        out += '\t' + (d.position > 0 ? QByteArray::number(d.position) : Text()) + '\n';
    }
    return WriteStandardOutput(fromCp1252(out).toUtf8());
}

} // namespace ktf
