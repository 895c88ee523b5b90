#pragma once
// The numbers behind the statistics chart besides the position history: the
// positions a club can still reach on a later match day, and the darker
// shade in which the chart marks them.
#include "league_model.h"

namespace ktf {

// Best and worst reachable rows, 0-based (row 0 = position 1). An empty
// range (best > worst) stands for arguments outside the league.
struct PlacementRange {
    qint16 best = 0;
    qint16 worst = -1;
    bool operator==(const PlacementRange &) const = default;
};

// The rows club `slot` can reach by match day `column` + 1 (c <= column <=
// MatchDayCount - 1), judged from `table`, the league's table after the
// current day c. Every club is assumed to gain the same 3 * (column - c) + 3
// points at most; a club the selected one can draw level with counts as
// reachable, one it can no longer be drawn level with by counts as safe
// ahead; goals and fixtures play no part.
PlacementRange PossiblePlacementRange(const LeagueTable &table, int league, int slot,
                                      int currentDay, int column);

// "&HBBGGRR" with the high hexadecimal digit of blue, green and red each
// lowered by 3 (not below 0): every component 0x30 darker, its low digit
// kept. Characters that are not hexadecimal digits stay as they are.
Text DarkenColourString(const Text &colour);

} // namespace ktf
