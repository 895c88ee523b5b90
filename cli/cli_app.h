#pragma once
// ktf-cli: the season store and table engine for scripts, without the window.
//   table --league N [--day D] [--season FILE]   the table after match day D
//   download --league N [--force]                 load the league as the program does
// Exit status: 0 success, 1 the league holds no usable data, 2 bad arguments
// or unreadable input (with one line on stderr).
#include "core/clock.h"
#include "core/league_model.h"
#include "core/settings.h"

#include <QStringList>

namespace ktf {

enum CliExit : int { CliOk = 0, CliNoData = 1, CliUsage = 2 };

class CliApp {
public:
    // `settings` is the user's store; the download command reads the
    // connection settings from it and talks to the configured data server.
    CliApp(const Clock &clock, SettingsStore &settings, SeasonState &state);

    // `args` without the program name.
    int run(const QStringList &args);

private:
    int table(int league, qint16 day, const QString &seasonFile);
    int download(int league, bool force);

    const Clock &m_clock;
    SettingsStore &m_settings;
    SeasonState &m_state;
};

} // namespace ktf
