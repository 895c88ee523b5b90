#pragma once
// Point deductions of a league, as the data server sends them and the store
// keeps them: one line of records "slot|points|link" joined by ";", empty
// when the league has none. They become `Deduction` and `DeductionLink` of
// the league's rows in the main table, which every table computation applies.
#include "league_model.h"

#include <QByteArray>

namespace ktf {

// "11d" + league index: the settings key (section "Data") of the stored line.
QByteArray DeductionsKey(int league);

// Sets `Deduction` and `DeductionLink` of every slot of the league from the
// line: slots without a record get 0 and "". A record is skipped when its
// slot is not a club of the league or its points are not a whole number
// 1..99; the link is everything after the second "|". A later record for the
// same slot replaces an earlier one. Returns the number of records applied.
int ApplyDeductions(LeagueTable &table, int league, const QByteArray &line);

} // namespace ktf
