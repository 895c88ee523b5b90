#include "cli_app.h"

#include "cli_args.h"
#include "console_ports.h"
#include "core/cp1252.h"

namespace ktf {
namespace {

// Every command of the tool, in the order of the usage text: one line each.
const CliCommand kCommands[] = {
    {"table", u8"--league N [--day D] [--season DATEI]",
     u8"Tabelle einer Liga nach Spieltag D (Standard: aktueller Spieltag), tabulatorgetrennt",
     RunTableCommand},
    {"download", u8"--league N [--force]",
     u8"Liga laden wie das Programm (gespeicherte Daten oder Download; --force: erst Download)",
     RunDownloadCommand},
    {"export", u8"DATEI", u8"Alle Daten und Verbindungseinstellungen in eine .ktf-Datei schreiben",
     RunExportCommand},
    {"import", u8"DATEI", u8"Daten und Verbindungseinstellungen aus einer .ktf-Datei übernehmen",
     RunImportCommand},
};

QByteArray usageText()
{
    QByteArray text = "Aufruf: ktf-cli BEFEHL [ANGABEN]\n\nBefehle:\n";
    for (const CliCommand &c : kCommands)
        text += "  ktf-cli " + QByteArray(c.name) + ' ' + cp(c.arguments) + "\n      " +
                cp(c.summary) + '\n';
    text += cp(u8"\nLiga N: 0 bis 5 (1. Bundesliga ... Regionalliga Süd), Spieltag D: 1 bis 38.\n"
               u8"Exit-Status: 0 Erfolg, 1 Befehl fehlgeschlagen, 2 falsche Angaben.\n"
               u8"ktf-cli --help und ktf-cli BEFEHL --help zeigen diese Übersicht.\n");
    return text;
}

bool asksForHelp(const QString &arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h") ||
           arg == QLatin1String("-help");
}

} // namespace

CliApp::CliApp(const Clock &clock, SettingsStore &settings, SeasonState &state)
    : m_context{clock, settings, state}
{
}

int CliApp::run(const QStringList &args)
{
    if (args.isEmpty())
        return UsageError("Kein Befehl angegeben");
    const CliCommand *command = nullptr;
    for (const CliCommand &c : kCommands) {
        if (args[0] == QLatin1String(c.name))
            command = &c;
    }
    if (asksForHelp(args[0]) || (command && std::any_of(args.begin() + 1, args.end(), asksForHelp))) {
        WriteUtf8(stdout, usageText());
        return CliOk;
    }
    if (!command)
        return UsageError("Unbekannter Befehl: " + toCp1252(args[0]));
    return command->run(m_context, args.mid(1));
}

} // namespace ktf
