#pragma once
// Reads the season files of the shared test data (league<N>.txt: records
// "day|DDMMYYhhmm|home slot|away slot|home goals|away goals" joined by ";")
// into a grid, so that tests and tools can show a real season.
#include "core/league_model.h"

#include <QString>

namespace ktf::test {

// Fills the league's fixtures in file order, slot by slot within each day.
// False when the file cannot be read or holds no record.
bool LoadSeasonText(MatchGrid &grid, int league, const QString &path);

} // namespace ktf::test
