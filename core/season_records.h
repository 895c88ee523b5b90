#pragma once
// The two text forms of a league's season data and their conversion to and
// from the match grid: the season record text the data server delivers, and
// the stored record text kept (scrambled) in the settings store. Pure
// conversions; the season store decides when they run and where the text goes.
#include "league_model.h"
#include "ui_ports.h"

#include <QByteArray>
#include <QByteArrayView>

namespace ktf {

// A decimal whole number in 16-bit range ("-", "+" sign allowed, nothing else).
bool ParseInt16(QByteArrayView text, qint16 &value);

// Clears the league in the grid, resets its team names in `table` and fills
// the grid from the server's record text ("day|ddmmyyhhmm|home|away|hg|ag",
// records joined by ";"). Drives the progress bar and processes pending
// events once per record.
//
// A record is skipped, yet still takes its match slot, when it has not
// exactly six fields, or when it points outside the league: a day that is not
// a whole number in 1..38, a match slot at or beyond the league's
// matches per day, a team slot outside 0..19 or a free slot of the league, or
// goals that are not whole numbers from 0 to 99. The day and date of a
// skipped record still count as "the previous record's" for the shorthand of
// the records after it, so a bad record never shifts the good ones.
// Returns the number of records that went into the grid.
int ParseSeasonRecords(MatchGrid &grid, LeagueTable &table, const QByteArray &text, int league,
                       StatusPort &status, UiPort &ui);

// The 380 records of the league (day index 0..37, match slot 0..9), each
// "Played;KickOff;AwayGoals;HomeGoals;AwayTeam;HomeTeam", joined by "|".
QByteArray StoredRecordText(const MatchGrid &grid, int league);

// Copies the stored record text back into the grid, record by record. False
// when it is damaged (fewer than 380 records, a record with fewer than six
// fields, a goal field that is not a whole 16-bit number); the records before
// the damaged one are then already in the grid.
bool ReadStoredRecordText(MatchGrid &grid, int league, const QByteArray &text);

// Copies every record of the league from one grid to the other.
void CopyLeague(MatchGrid &to, const MatchGrid &from, int league);

} // namespace ktf
