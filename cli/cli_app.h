#pragma once
// ktf-cli: the program's core for scripts, without the window. The commands
// and their usage are in the table of cli_app.cpp; `ktf-cli --help` prints it.
// Exit status: 0 success, 1 the command failed (no usable data, a file refused
// or not written), 2 bad arguments or unreadable input (one line on stderr).
#include "cli_command.h"

namespace ktf {

class CliApp {
public:
    CliApp(const Clock &clock, SettingsStore &settings, SeasonState &state);

    // `args` without the program name.
    int run(const QStringList &args);

private:
    CliContext m_context;
};

} // namespace ktf
