#pragma once
// Helpers that put fixtures into a grid the way a download would.
#include "core/league_model.h"

namespace ktf::test {

// Day is the match day number (1-based). Goals -1 leave the match unplayed.
void SetMatch(MatchGrid &grid, int league, int day, int slot, int homeSlot, int awaySlot,
              int homeGoals, int awayGoals, const char *kickOff = "13.08.11 15:30");

// Fills every match day of the league with a double round robin (circle
// method), dated weekly from `firstDay`, with results from a fixed formula for
// days 1..playedUpTo.
void FillRoundRobin(MatchGrid &grid, int league, int playedUpTo, int firstDay = 5,
                    int firstMonth = 8);

} // namespace ktf::test
