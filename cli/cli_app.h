#pragma once
// ktf-cli: the program's core for scripts, without the window. The commands
// and their usage are in the table of cli_app.cpp; `ktf-cli --help` prints it.
// Exit status: 0 success, 1 the command failed (no usable data, a file refused
// or not written), 2 bad arguments or unreadable input (one line on stderr).
#include "core/clock.h"
#include "core/league_model.h"
#include "core/settings.h"

#include <QStringList>

#include <functional>

namespace ktf {

enum CliExit : int { CliOk = 0, CliFailed = 1, CliUsage = 2 };

class CliApp {
public:
    // `settings` opens the user's store: only for a command, never for the
    // help text, which reads no settings at all.
    CliApp(const Clock &clock, std::function<SettingsStore &()> settings, SeasonState &state);

    // `args` without the program name.
    int run(const QStringList &args);

private:
    const Clock &m_clock;
    std::function<SettingsStore &()> m_settings;
    SeasonState &m_state;
};

} // namespace ktf
