#pragma once
// The clubs without a match on a match day: in a league of an odd number of
// clubs one club sits out every day (Regionalliga West, 19 clubs).
#include "league_model.h"

namespace ktf {

// The named clubs of the league (built-in list, slot order) that play in
// none of the fixtures of day index `dayIndex`; empty for a day without
// fixtures or outside the league's days.
QList<Text> IdleClubs(const MatchGrid &grid, int league, int dayIndex);

} // namespace ktf
