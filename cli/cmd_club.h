/*
 * Club command's runner and usage text, with its parameter types only forward-declared.
 */
#pragma once
#include <QByteArray>
#include <QStringList>

namespace ktf {

class Clock;
class SettingsStore;
struct SeasonState;

int RunClubCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                    SeasonState &state);
QByteArray ClubCommandUsage();

} // namespace ktf
