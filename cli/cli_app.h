#pragma once
// ktf-cli: the season store and table engine for scripts, without the window.
//   table --league N [--day D] [--season FILE]   the table after match day D
//   download --league N [--force]                 load the league as the program does
// Exit status: 0 success, 1 the league holds no usable data, 2 bad arguments
// or unreadable input (with one line on stderr).
#include "core/clock.h"
#include "core/league_model.h"
#include "core/season_source.h"
#include "core/settings.h"

#include <QStringList>

namespace ktf {

enum CliExit : int { CliOk = 0, CliNoData = 1, CliUsage = 2 };

class CliApp {
public:
    // `network` is the data server the download command talks to; `state`
    // holds the data versions read from the settings.
    CliApp(const Clock &clock, SettingsStore &settings, SeasonState &state, SeasonSource &network);

    // `args` without the program name.
    int run(const QStringList &args);

private:
    int table(int league, qint16 day, const QString &seasonFile);
    int download(int league, bool force);

    const Clock &m_clock;
    SettingsStore &m_settings;
    SeasonState &m_state;
    SeasonSource &m_network;
};

} // namespace ktf
