#pragma once
// Results the user typed in, kept apart from the official ones. A fixture is
// known by its league and its two team slots (every pairing occurs once per
// season; day and match slot move when a match is rescheduled). An own
// result remembers the official value it replaced, so that a later download
// can tell whether the official data has moved on: while the official value
// is unchanged the own one is put back on top, once it has changed the own
// result has had its day. Pure functions on the match grid; where the
// records are kept is own_results_store.h.
#include "league_model.h"

#include <QByteArray>
#include <QList>

#include <array>

namespace ktf {

// The result of a fixture: unplayed, or played with its goals. Two values
// are equal when both are unplayed or both are played with the same goals.
struct MatchValue {
    bool Played = false;
    qint16 HomeGoals = -1;
    qint16 AwayGoals = -1;

    bool operator==(const MatchValue &o) const
    {
        return Played == o.Played && (!Played || (HomeGoals == o.HomeGoals && AwayGoals == o.AwayGoals));
    }
};
MatchValue ValueOf(const MatchRecord &record);
// Sets Played and the goals of the record (-1 and -1 for unplayed).
void SetValue(MatchRecord &record, const MatchValue &value);
// "1:3", or "" for unplayed.
QByteArray ValueText(const MatchValue &value);

struct OwnResult {
    qint16 Day = 1;       // match day number (1..38) where the fixture was last seen
    qint16 HomeSlot = 0;  // team slots of the league
    qint16 AwaySlot = 0;
    MatchValue Own;
    MatchValue Official; // the value the first own entry replaced

    bool operator==(const OwnResult &) const = default;
};
using OwnResults = QList<OwnResult>;

// Records joined by ";", fields by "|": day, home slot, away slot, own home
// goals, own away goals, official home goals, official away goals (empty
// goals for unplayed).
QByteArray OwnResultsText(const OwnResults &records);
// The records of the text. A record that cannot be read (not seven fields,
// a day outside 1..38, a team slot outside 0..19, goals that are no whole
// 16-bit number or only one goal of a pair) is skipped; a later record of the same
// fixture replaces an earlier one.
OwnResults ParseOwnResults(const QByteArray &text);

// Where a fixture stands in the grid: day index and match slot, or -1, -1.
struct FixturePlace {
    int dayIndex = -1;
    int slot = -1;
    bool found() const { return dayIndex >= 0; }
};
FixturePlace FindFixture(const MatchGrid &grid, int league, int homeSlot, int awaySlot);

// The record of the fixture at (slot, league, day index) while the grid shows
// its own value; nullptr otherwise.
const OwnResult *ShownOwnResult(const OwnResults &records, const MatchGrid &grid, int league,
                                int dayIndex, int slot);
// How many records the grid shows with their own value.
int ShownOwnResultCount(const OwnResults &records, const MatchGrid &grid, int league);

// One match day's records as they were before the user's results were applied.
using DayRecords = std::array<MatchRecord, kMatchSlots>;
DayRecords DayRecordsOf(const MatchGrid &grid, int league, int dayIndex);
// Brings the records up to date after results of one day were applied: a
// fixture whose value changed gets a record (the value before is its
// official one) or keeps its record with the new own value; one whose value
// is its official one again loses its record.
void NoteAppliedResults(OwnResults &records, const MatchGrid &grid, int league, int dayIndex,
                        const DayRecords &before);

// An own result that a download replaced: its fixture as the new data has it.
struct DroppedOwnResult {
    Text KickOff;
    Text HomeTeam;
    Text AwayTeam;
    MatchValue Own;
    MatchValue Official; // the new official value
};
struct OwnMergeResult {
    OwnResults kept;
    QList<DroppedOwnResult> dropped;
};
// Puts the own results on top of new official data of the league in the
// grid. A record whose fixture still has the official value it replaced is
// applied again (its day follows the fixture); one whose official value has
// changed is dropped, and told unless the new official value equals the own
// one; one whose fixture is missing from the new data is kept as it is.
OwnMergeResult MergeOwnResults(const OwnResults &records, MatchGrid &grid, int league);
// The message telling the dropped own results; "" when there are none.
QByteArray DroppedOwnResultsMessage(const QList<DroppedOwnResult> &dropped);

// Puts the official value back into the grid for the record of the fixture
// (home slot, away slot), or for every record when both are -1, and removes
// those records. Returns how many were removed.
int RestoreOfficialResults(OwnResults &records, MatchGrid &grid, int league, int homeSlot = -1,
                           int awaySlot = -1);

} // namespace ktf
