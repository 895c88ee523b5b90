#pragma once
#include <QByteArray>
#include <QStringList>

namespace ktf {
class Clock;
class SettingsStore;
struct SeasonState;

// ktf-cli forecast: exact best and worst final places and the simulated
// chances of every place, one line per club.
int RunForecastCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                       SeasonState &state);
QByteArray ForecastCommandUsage();
} // namespace ktf
