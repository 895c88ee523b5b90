#pragma once
// Where own results are kept: plain text in section "Data", key "11e" + league
// index, written in the same batch as the league's stored copy, so that grid
// and records never part. The stored copy holds the grid with the own
// results on top; the records say which of its values are own ones and what
// the official value was. An import merges the records into the copies it
// brings; a download does so in the season store.
#include "own_results.h"
#include "settings.h"

#include <QByteArray>
#include <QList>

namespace ktf {

class SeasonStore;

// "11e" + league index.
QByteArray OwnResultsKey(int league);
// The league's records as stored, checked for the league (ParseOwnResults);
// `skipped` counts those left out.
OwnResults ReadOwnResults(const SettingsStore &settings, int league, int *skipped = nullptr);
// Appends the league's records to a batch write unless the store already
// holds exactly them (a league without records gets no key).
void AppendOwnResultsEntry(QList<SettingsEntry> &entries, const SettingsStore &settings, int league,
                           const OwnResults &records);

// What merging the records into new official data leaves to do: the entries
// that go with the data's batch write, and the message for the user ("" when
// no own result was replaced).
struct OwnResultsUpdate {
    QList<SettingsEntry> entries;
    QByteArray message;
};
// The six season fields of an import (stored copies, scrambled): each readable
// one of a league with records is replaced by its copy with the own results
// on top. Empty fields stay empty (the league is downloaded, which merges).
// `settings` is the store as it is now, read under the lock of the import's write.
OwnResultsUpdate MergeOwnResultsIntoImport(const SettingsStore &settings, QList<QByteArray> &fields);

// Applying typed results and going back to the official ones: the grid and
// the records of a league are written together through the season store's
// WriteLeague, against the league as stored now; the grid in memory becomes
// what was stored. The store tells the user when that failed.
class OwnResultsBook {
public:
    OwnResultsBook(SeasonState &state, SettingsStore &settings, SeasonStore &store);

    OwnResults Records(int league) const { return ReadOwnResults(m_settings, league); }
    // `typed` is the day as the user typed it; the grid holds the day as it
    // was shown. The fixtures the user changed are taken as typed into the
    // league as stored now (a newer copy stored meanwhile included) and
    // recorded over its official values.
    bool SaveApplied(int league, int dayIndex, const DayRecords &typed);
    // Official values back for the fixture (home slot, away slot), or for all
    // own results of the league when both are -1, in the league as stored now.
    bool Restore(int league, int homeSlot = -1, int awaySlot = -1);

private:
    SeasonState &m_state;
    SettingsStore &m_settings;
    SeasonStore &m_store;
};

} // namespace ktf
