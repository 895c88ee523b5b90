/*
 * Dispatches one ktf-cli call to a command from a fixed table, after handling help requests and
 * before the command ever sees the settings store. run looks up the first argument in kCommands by
 * exact name; help is printed when the first argument asks for it, or when any later argument of a
 * known command does. Only after that is the store opened through the settings callback, and a
 * path that is not a regular file stops every command with status 1. Otherwise the command's run
 * gets the remaining arguments, the clock, the settings and the shared season state. usageText
 * builds the help from each entry's usage function and summary.
 */
#include "cli_app.h"

#include "cli_common.h"
#include "cmd_club.h"
#include "cmd_cross.h"
#include "cmd_download.h"
#include "cmd_export.h"
#include "cmd_forecast.h"
#include "cmd_history.h"
#include "cmd_html.h"
#include "cmd_import.h"
#include "cmd_own.h"
#include "cmd_print.h"
#include "cmd_table.h"
#include "console_ports.h"
#include "core/cp1252.h"
#include "core/file_helpers.h"

#include <algorithm>

namespace ktf {
namespace {

// One command of the tool. Each lives in its own file cli/cmd_NAME.cpp with
// a header that declares its two functions.
struct CliCommand {
    // Compared exactly with the first argument, so "Table" or "TABLE" is an unknown command.
    const char *name;
    QByteArray (*usage)(); // "ktf-cli NAME ARGUMENTS"
    // UTF-8 text that cp converts before it goes into the help bytes.
    const char8_t *summary;
    // Gets only the arguments after the command's name and returns a CliExit value.
    int (*run)(const QStringList &args, const Clock &clock, SettingsStore &settings,
               SeasonState &state);
};

// Every command, in the order of the usage text: one entry each.
const CliCommand kCommands[] = {
    {"table", TableCommandUsage,
     u8"Tabelle einer Liga nach Spieltag D (Standard: aktueller Spieltag), tabulatorgetrennt",
     RunTableCommand},
    {"cross", CrossCommandUsage,
     u8"Kreuztabelle einer Liga bis Spieltag D: Heimverein je Zeile, Gastverein je Spalte",
     RunCrossCommand},
    {"club", ClubCommandUsage,
     u8"Spieltage eines Vereins mit Anstoß, Gegner, Ergebnis und Platz nach jedem Spieltag",
     RunClubCommand},
    {"download", DownloadCommandUsage,
     u8"Liga laden wie das Programm (gespeicherte Daten oder Download; --force: erst Download)",
     RunDownloadCommand},
    {"html", HtmlCommandUsage, u8"HTML-Export von Tabelle und/oder Spieltag auf die Standardausgabe",
     RunHtmlCommand},
    {"print", PrintCommandUsage, u8"Druck von Tabelle und/oder Spieltag als PDF oder Textzeilen",
     RunPrintCommand},
    {"export", ExportCommandUsage,
     u8"Alle Daten und Verbindungseinstellungen in eine .ktf-Datei schreiben", RunExportCommand},
    {"import", ImportCommandUsage,
     u8"Daten und Verbindungseinstellungen aus einer .ktf-Datei übernehmen, alle Ligen laden",
     RunImportCommand},
    {"history", HistoryCommandUsage,
     u8"Platzierungen eines jeden Vereins nach den Spieltagen 1..C und die noch möglichen danach",
     RunHistoryCommand},
    {"own", OwnCommandUsage,
     u8"Eigene Ergebnisse einer Liga auflisten (--reset: amtliche Ergebnisse wiederherstellen)",
     RunOwnCommand},
    {"forecast", ForecastCommandUsage,
     u8"Beste und schlechteste mögliche Endplatzierung jedes Vereins und die Chancen jedes Platzes",
     RunForecastCommand},
};

// Built in table order: a header, then two lines per command (usage indented two spaces, summary
// six), then the notes on leagues, days and exit statuses.
QByteArray usageText()
{
    QByteArray text = "Aufruf: ktf-cli BEFEHL [ANGABEN]\n\nBefehle:\n";
    for (const CliCommand &c : kCommands)
        text += "  " + c.usage() + "\n      " + cp(c.summary) + '\n';
    text += cp(u8"\nLiga N: 0 bis 5 (1. Bundesliga ... Regionalliga Süd),\n"
               u8"Spieltag D: 1 bis zum letzten Spieltag mit Ansetzungen (Standard: aktueller).\n"
               u8"Exit-Status: 0 Erfolg, 1 Befehl fehlgeschlagen, 2 falsche Angaben.\n"
               u8"ktf-cli --help und ktf-cli BEFEHL --help zeigen diese Übersicht.\n");
    return text;
}

// Only these three exact spellings count; "help" or "--HELP" are passed on as ordinary arguments.
bool asksForHelp(const QString &arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h") ||
           arg == QLatin1String("-help");
}

} // namespace

CliApp::CliApp(const Clock &clock, std::function<SettingsStore &()> settings, SeasonState &state)
    : m_clock(clock), m_settings(std::move(settings)), m_state(state)
{
}

int CliApp::run(const QStringList &args)
{
    // No command at all is bad input, status 2.
    if (args.isEmpty())
        return UsageError("Kein Befehl angegeben (Aufrufe: ktf-cli --help)");
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const CliCommand &c) { return args[0] == QLatin1String(c.name); });
    const bool known = command != std::end(kCommands);
    // Help wins over everything, even over the command's own argument checks: "table --league 9
    // -h" prints the whole overview and returns 0 without running table. For an unknown name only
    // a help first argument counts, so "foo --help" is still an unknown command.
    if (asksForHelp(args[0]) || (known && std::any_of(args.begin() + 1, args.end(), asksForHelp))) {
        WriteUtf8(stdout, usageText());
        return CliOk;
    }
    if (!known)
        return UsageError("Unbekannter Befehl: " + toCp1252(args[0]) + " (Aufrufe: ktf-cli --help)");
    // The store is opened only here, so help, a missing command and an unknown name never touch
    // the settings.
    SettingsStore &settings = m_settings();
    if (settings.NotAFile()) {
        PrintError(NotRegularSourceText(settings.path()));
        return CliFailed;
    }
    // mid(1) drops the command name: "table --league 2" hands the command "--league" and "2".
    return command->run(args.mid(1), m_clock, settings, m_state);
}

} // namespace ktf
