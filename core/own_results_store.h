#pragma once
// Where own results are kept: plain text in section "Data", key "11e" + league
// index, written in the same batch as the league's stored copy, so that grid
// and records never part. The stored copy holds the grid with the own
// results on top; the records say which of its values are own ones and what
// the official value was. Also the hooks of every path that brings new
// official data: a download and an import merge the records into it.
#include "own_results.h"
#include "settings.h"

#include <QByteArray>
#include <QList>

namespace ktf {

class SeasonStore;

// "11e" + league index.
QByteArray OwnResultsKey(int league);
OwnResults ReadOwnResults(const SettingsStore &settings, int league);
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
// New official data of the league in the grid (a download): the own results
// are put on top of it.
OwnResultsUpdate MergeOwnResultsIntoGrid(const SettingsStore &settings, MatchGrid &grid, int league);
// The six season fields of an import (stored copies, scrambled): each readable
// one of a league with records is replaced by its copy with the own results
// on top. Empty fields stay empty (the league is downloaded, which merges).
OwnResultsUpdate MergeOwnResultsIntoImport(const SettingsStore &settings, QList<QByteArray> &fields);

// Applying typed results and going back to the official ones: the grid and the
// records of a league are written together through the season store, which
// tells the user when that failed.
class OwnResultsBook {
public:
    OwnResultsBook(SeasonState &state, SettingsStore &settings, SeasonStore &store);

    OwnResults Records(int league) const { return ReadOwnResults(m_settings, league); }
    // The day's results have been written into the grid; `before` is the day as
    // it was. Stores the league's copy and its updated records.
    bool SaveApplied(int league, int dayIndex, const DayRecords &before);
    // Official values back for the fixture (home slot, away slot), or for all
    // own results of the league when both are -1; stored like an apply.
    bool Restore(int league, int homeSlot = -1, int awaySlot = -1);

private:
    bool save(int league, const OwnResults &records);

    SeasonState &m_state;
    SettingsStore &m_settings;
    SeasonStore &m_store;
};

} // namespace ktf
