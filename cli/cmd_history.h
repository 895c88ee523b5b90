#pragma once
#include <QByteArray>
#include <QStringList>

namespace ktf {

class Clock;
class SettingsStore;
struct SeasonState;

// ktf-cli history --league N [--day C] [--season FILE]: for every club of the
// league with a name, in slot order, one tab-separated UTF-8 line on stdout:
// slot, name, its positions after match days 1..C joined by ",", and the
// positions it can still reach on each later match day C+1..MatchDayCount as
// "best-worst" joined by ",". Without --day, C is the current match day as
// the statistics count it (played matches claim their days).
int RunHistoryCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                      SeasonState &state);
QByteArray HistoryCommandUsage();

} // namespace ktf
