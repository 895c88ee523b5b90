#include "own_results_store.h"

#include "scramble.h"
#include "season_records.h"
#include "season_store.h"

#include <memory>

namespace ktf {

QByteArray OwnResultsKey(int league) { return "11e" + QByteArray::number(league); }

OwnResults ReadOwnResults(const SettingsStore &settings, int league)
{
    if (!IsLeague(league))
        return {};
    return ParseOwnResults(settings.ReadSetting(SecData, OwnResultsKey(league), QByteArray()));
}

void AppendOwnResultsEntry(QList<SettingsEntry> &entries, const SettingsStore &settings, int league,
                           const OwnResults &records)
{
    const QByteArray text = OwnResultsText(records);
    if (text != settings.ReadSetting(SecData, OwnResultsKey(league), QByteArray()))
        entries.append({SecData, OwnResultsKey(league), text});
}

OwnResultsUpdate MergeOwnResultsIntoGrid(const SettingsStore &settings, MatchGrid &grid, int league)
{
    OwnResultsUpdate update;
    const OwnResults records = ReadOwnResults(settings, league);
    if (records.isEmpty())
        return update;
    const OwnMergeResult merged = MergeOwnResults(records, grid, league);
    AppendOwnResultsEntry(update.entries, settings, league, merged.kept);
    update.message = DroppedOwnResultsMessage(merged.dropped);
    return update;
}

OwnResultsUpdate MergeOwnResultsIntoImport(const SettingsStore &settings, QList<QByteArray> &fields)
{
    OwnResultsUpdate update;
    QList<DroppedOwnResult> dropped;
    auto grid = std::make_unique<MatchGrid>(); // large: not on the stack
    for (int league = 0; league < kLeagueCount && league < fields.size(); ++league) {
        const OwnResults records = ReadOwnResults(settings, league);
        if (records.isEmpty() || fields[league].isEmpty() ||
            !ReadStoredRecordText(*grid, league, ScrambleText(fields[league])))
            continue; // a copy that cannot be read is the loading's to report
        const OwnMergeResult merged = MergeOwnResults(records, *grid, league);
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

bool OwnResultsBook::SaveApplied(int league, int dayIndex, const DayRecords &before)
{
    OwnResults records = Records(league);
    NoteAppliedResults(records, m_state.Grid, league, dayIndex, before);
    return save(league, records);
}

bool OwnResultsBook::Restore(int league, int homeSlot, int awaySlot)
{
    OwnResults records = Records(league);
    if (RestoreOfficialResults(records, m_state.Grid, league, homeSlot, awaySlot) == 0)
        return true;
    return save(league, records);
}

bool OwnResultsBook::save(int league, const OwnResults &records)
{
    QList<SettingsEntry> entries;
    AppendOwnResultsEntry(entries, m_settings, league, records);
    return m_store.SaveSeasonData(league, entries);
}

} // namespace ktf
