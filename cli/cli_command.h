#pragma once
// One ktf-cli command: its name, its usage and the function that runs it. Each
// command lives in its own file (cli/cmd_NAME.cpp); the dispatcher in
// cli_app.cpp holds the table of all commands and prints their usage.
#include "core/clock.h"
#include "core/league_model.h"
#include "core/settings.h"

#include <QStringList>

namespace ktf {

enum CliExit : int { CliOk = 0, CliFailed = 1, CliUsage = 2 };

// What every command gets: the clock, the user's settings store and the season data.
struct CliContext {
    const Clock &clock;
    SettingsStore &settings;
    SeasonState &state;
};

struct CliCommand {
    const char *name;
    const char8_t *arguments; // after the name, e.g. u8"--league N [--force]"
    const char8_t *summary;   // what it does, one German line
    // `args` are those after the command's name; returns a CliExit.
    int (*run)(CliContext &context, const QStringList &args);
};

int RunTableCommand(CliContext &context, const QStringList &args);
int RunDownloadCommand(CliContext &context, const QStringList &args);
int RunExportCommand(CliContext &context, const QStringList &args);
int RunImportCommand(CliContext &context, const QStringList &args);

} // namespace ktf
