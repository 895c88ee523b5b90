#pragma once
// The program's services for a command that may download season data, wired
// as the program's start-up wires them: settings and data versions from the
// store, the client identifiers every request carries, the fetcher and the
// data service on the configured server, and the season store on top.
// Messages go to stderr.
#include "cli_app.h"
#include "console_ports.h"
#include "core/program_settings.h"
#include "core/season_store.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "net/server_choice.h"

namespace ktf {

struct CliServices {
    CliServices(const Clock &clock, SettingsStore &settings, SeasonState &state);

    ProgramSettings program;
    // The configured server, or the program's own, started at the first
    // request and ended with the command.
    ServerChoice servers;
    PageFetcher fetcher;
    DataService network;
    ConsoleUi ui;
    SeasonStore store;
    SilentStatus status;
};

} // namespace ktf
