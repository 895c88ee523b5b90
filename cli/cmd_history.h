#pragma once
#include "core/clock.h"
#include "core/league_model.h"

namespace ktf {

// ktf-cli history: for every club of the league with a name, in slot order, one
// tab-separated UTF-8 line on stdout: slot, name, its positions after match
// days 1..C joined by ",", and the positions it can still reach on each later
// match day C+1..MatchDayCount as "best-worst" joined by ",". C is `day`, or
// for -1 the current match day as the statistics count it (played matches
// claim their days). The league must be loaded into `season`. Returns CliOk.
int RunHistory(const SeasonState &season, int league, qint16 day, const Clock &clock);

} // namespace ktf
