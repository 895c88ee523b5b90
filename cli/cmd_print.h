#pragma once
#include <QByteArray>
#include <QStringList>

namespace ktf {

class Clock;
class SettingsStore;
struct SeasonState;

// ktf-cli print --league N [--day D] [--table] [--matchday] [--season FILE]
// (--pdf FILE | --text): the program's print job into a PDF file, or its
// lines on stdout (UTF-8, one per printed line).
int RunPrintCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                    SeasonState &state);
QByteArray PrintCommandUsage();

} // namespace ktf
