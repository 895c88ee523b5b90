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
// The league's records of the text. A record that cannot be read or makes no
// sense for the league is skipped and counted in `skipped`: not seven fields,
// a day outside the league's match days, a slot that is no club of the
// league, a club against itself, goals outside 0..99 or only one goal of a
// pair. A later record of the same fixture replaces an earlier one.
OwnResults ParseOwnResults(const QByteArray &text, int league, int *skipped = nullptr);

// Where a fixture stands in the grid: day index and match slot, or -1, -1.
struct FixturePlace {
    int dayIndex = -1;
    int slot = -1;
    bool found() const { return dayIndex >= 0; }
    bool operator==(const FixturePlace &) const = default;
};
// The fixture of the two clubs; where the season lists the pairing more than
// once, the one on `preferredDayIndex` (else the first).
FixturePlace FindFixture(const MatchGrid &grid, int league, int homeSlot, int awaySlot,
                         int preferredDayIndex = -1);
// The fixture of a record: its pairing, on the record's day where it is listed twice.
FixturePlace FixtureOf(const MatchGrid &grid, int league, const OwnResult &record);

// The record of the fixture at (slot, league, day index) while the grid shows
// its own value; nullptr otherwise.
const OwnResult *ShownOwnResult(const OwnResults &records, const MatchGrid &grid, int league,
                                int dayIndex, int slot);
// How many records the grid shows with their own value.
int ShownOwnResultCount(const OwnResults &records, const MatchGrid &grid, int league);

// One match day's records.
using DayRecords = std::array<MatchRecord, kMatchSlots>;
DayRecords DayRecordsOf(const MatchGrid &grid, int league, int dayIndex);

// A result the user typed and applied: the fixture by its clubs, the day it
// was typed on and the value.
struct TypedResult {
    int dayIndex = 0;
    qint16 HomeSlot = 0;
    qint16 AwaySlot = 0;
    MatchValue Value;
};
// The fixtures of a match day whose value the user changed: `typed` is the
// day as typed, the grid holds it as it was shown.
QList<TypedResult> TypedResults(const MatchGrid &grid, int league, int dayIndex,
                                const DayRecords &typed);
// Puts typed results into the grid, whatever it holds for them now (the
// user's act is the latest), and brings the records up to date: a fixture
// gets a record whose official value is the record's it had, or else the
// value the grid held; one that shows its official value again loses its
// record. A fixture the grid does not list changes nothing.
void ApplyTypedResults(OwnResults &records, MatchGrid &grid, int league,
                       const QList<TypedResult> &typed);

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
// Where new official data comes from. An import on the computer that
// exported it brings the own results back as plain results.
enum class NewData { Download, Import };
// Puts the own results on top of new official data of the league in the
// grid. A record whose fixture still has the official value it replaced is
// applied again (its day follows the fixture); one whose official value has
// changed is dropped, and told unless the new official value equals the own
// one; one whose fixture is missing from the new data is kept as it is. In
// an import a value equal to the own one keeps its record (and official
// value): it is the own result coming home.
OwnMergeResult MergeOwnResults(const OwnResults &records, MatchGrid &grid, int league,
                               NewData from = NewData::Download);
// The message telling the dropped own results; "" when there are none.
QByteArray DroppedOwnResultsMessage(const QList<DroppedOwnResult> &dropped);

// Puts the official value back into the grid for the record of the fixture
// (home slot, away slot), or for every record when both are -1, and removes
// those records. Returns how many were removed.
int RestoreOfficialResults(OwnResults &records, MatchGrid &grid, int league, int homeSlot = -1,
                           int awaySlot = -1);

} // namespace ktf
