/*
 * Prints the bytes the HTML export would write for a league and day, with the favourite club taken
 * from --favourite or the stored preselection.
 */
#include "cmd_html.h"

#include "cli_common.h"
#include "core/favourite.h"
#include "net/server_address.h"
#include "output/html_export.h"

#include <QCommandLineParser>


namespace ktf {

QByteArray HtmlCommandUsage()
{
    return "ktf-cli html --league N [--day D] [--favourite F] [--table] [--matchday] "
           "[--season DATEI]";
}

int RunHtmlCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                   SeasonState &state)
{
    QCommandLineParser p;
    AddOutputOptions(p);
    p.addOption({QStringLiteral("favourite"), QString(), QStringLiteral("F")});
    if (!ParseCommandArgs(p, args, 0, HtmlCommandUsage()))
        return CliUsage;
    OutputChoice choice;
    if (const int read = ReadOutputChoice(p, state, settings, clock, choice))
        return read;

    const int clubs = ClubCount(state.MainTable, choice.league);
    // The stored favourite is preselected as the window does it; --favourite then overrides it,
    // checked against -1..clubs-1, where -1 means no favourite.
    int position = PreselectedFavourite(ReadFavourite(settings, choice.league), clubs);
    if (p.isSet(QStringLiteral("favourite")) &&
        !ReadNumberOption(p, QStringLiteral("favourite"), -1, clubs - 1, position))
        return UsageError("--favourite braucht eine Position von -1 bis " +
                          QByteArray::number(clubs - 1));

    // The export takes a zero-based day, hence choice.day - 1, and the favourite as a slot, mapped
    // from its club-list position by ClubSlotAt.
    const QByteArray bytes =
        HtmlExport(state, clock, SiteUrl(settings))
            .FileContent(choice.league, choice.day - 1,
                         ClubSlotAt(state.MainTable, choice.league, position), choice.table,
                         choice.matchDay);
    // The file's bytes as they are: Windows-1252, CR LF.
    return WriteStandardOutput(bytes);
}

} // namespace ktf
