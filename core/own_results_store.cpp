/*
 * Keeps the per-league own-result records as text in the settings store and merges them into new
 * official data. In an import, each league's scrambled season field is unscrambled into a scratch
 * grid and merged with that league's records. The field is then scrambled back, and the changed
 * record entries and a message about replaced own results are returned for the import's batch
 * write. OwnResultsBook makes its changes through the season store's WriteLeague, and each
 * callback first takes the league's stored copy into the working grid when there is one.
 */
#include "own_results_store.h"

#include "scramble.h"
#include "season_records.h"
#include "season_store.h"

#include <memory>

namespace ktf {

QByteArray OwnResultsKey(int league) { return "11e" + QByteArray::number(league); }

OwnResults ReadOwnResults(const SettingsStore &settings, int league, int *skipped)
{
    if (!IsLeague(league))
        return {};
    const QByteArray text = settings.ReadSetting(SecData, OwnResultsKey(league), QByteArray());
    return ParseOwnResults(text, league, skipped);
}

void AppendOwnResultsEntry(QList<SettingsEntry> &entries, const SettingsStore &settings, int league,
                           const OwnResults &records)
{
    const QByteArray text = OwnResultsText(records);
    // When there are no records and no key is stored, both texts are empty and nothing is
    // appended, so a league without records never gets a key.
    if (text != settings.ReadSetting(SecData, OwnResultsKey(league), QByteArray()))
        entries.append({SecData, OwnResultsKey(league), text});
}

OwnResultsUpdate MergeOwnResultsIntoImport(const SettingsStore &settings, QList<QByteArray> &fields)
{
    OwnResultsUpdate update;
    QList<DroppedOwnResult> dropped;
    auto grid = std::make_unique<MatchGrid>(); // large: not on the stack
    // The loop stops at the shorter of league count and field count, so a short field list leaves
    // the later leagues untouched.
    for (int league = 0; league < kLeagueCount && league < fields.size(); ++league) {
        const OwnResults records = ReadOwnResults(settings, league);
        if (records.isEmpty() || fields[league].isEmpty() ||
            !ReadStoredRecordText(*grid, league, ScrambleText(fields[league])))
            continue; // a copy that cannot be read is the loading's to report
        const OwnMergeResult merged = MergeOwnResults(records, *grid, league, NewData::Import);
        // The imported field is replaced by the merged league, so the copy that gets stored
        // carries the own results on top.
        fields[league] = ScrambleText(StoredRecordText(*grid, league));
        AppendOwnResultsEntry(update.entries, settings, league, merged.kept);
        dropped += merged.dropped;
    }
    update.message = DroppedOwnResultsMessage(dropped);
    return update;
}

OwnResultsBook::OwnResultsBook(SeasonState &state, SettingsStore &settings, SeasonStore &store)
    : m_state(state), m_settings(settings), m_store(store)
{
}

bool OwnResultsBook::SaveApplied(int league, int dayIndex, const DayRecords &typed)
{
    // The changed fixtures are found against the grid in memory, before the write, because that
    // grid is the day as the user was shown it, even if a newer copy was stored meanwhile.
    const QList<TypedResult> changed = TypedResults(m_state.Grid, league, dayIndex, typed);
    return m_store.WriteLeague(league, [&](SeasonStore::LeagueNow &now) {
        if (now.stored)
            CopyLeague(now.grid, *now.stored, league);
        ApplyTypedResults(now.records, now.grid, league, changed);
        return true;
    });
}

bool OwnResultsBook::Restore(int league, int homeSlot, int awaySlot)
{
    return m_store.WriteLeague(league, [&](SeasonStore::LeagueNow &now) {
        if (now.stored)
            CopyLeague(now.grid, *now.stored, league);
        // Without a stored copy there is no official data to put back: the
        // records go, and nothing else is written.
        now.writeCopy = now.stored != nullptr;
        // Reports success only when at least one record was removed; a fixture without a record
        // gives false.
        return RestoreOfficialResults(now.records, now.grid, league, homeSlot, awaySlot) > 0;
    });
}

} // namespace ktf
