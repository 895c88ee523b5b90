#pragma once
#include <QByteArray>
#include <QStringList>

namespace ktf {

class Clock;
class SettingsStore;
struct SeasonState;

// ktf-cli html --league N [--day D] [--favourite F] [--table] [--matchday]
// [--season FILE]: writes to stdout the bytes the HTML export window writes
// into its file for the same choice. F is the favourite's position in the
// club list (-1 none), by default the stored one as the window preselects it.
int RunHtmlCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                   SeasonState &state);
QByteArray HtmlCommandUsage();

} // namespace ktf
