#include "season_store.h"

#include "deductions.h"
#include "own_results_store.h"
#include "program_settings.h"
#include "save_failure.h"
#include "scramble.h"
#include "season_records.h"
#include "server_replies.h"
#include "table_engine.h"

#include <algorithm>
#include <memory>

namespace ktf {

SeasonStore::SeasonStore(SeasonState &state, SettingsStore &settings, SeasonSource &source,
                         UiPort &ui, const Clock &clock)
    : m_state(state), m_settings(settings), m_source(source), m_ui(ui), m_clock(clock)
{
}

QByteArray SeasonStore::StoredDataKey(int league) { return "11" + QByteArray::number(league); }

bool SeasonStore::LoadSeasonData(StatusPort &status, int league, bool force, qint32 dataVersion)
{
    if (!IsLeague(league))
        return false;
    if (!force && LoadStoredSeasonData(status, league))
        return true;
    SeasonResult r = DownloadSeasonData(status, league, dataVersion);
    // A forced download that brought nothing new falls back to the last saved
    // data, so the program keeps working with it.
    const bool stored = r != SeasonNewData && force && LoadStoredSeasonData(status, league);
    // "Nothing newer" is of use only with a copy that reads: without one the
    // whole season is asked for, as on a first download.
    if (r == SeasonUnchanged && !stored && dataVersion != 0)
        r = DownloadSeasonData(status, league, 0);
    if (r == SeasonNewData)
        return keepDownload(status, league);
    return r == SeasonUnchanged && stored;
}

bool SeasonStore::keepDownload(StatusPort &status, int league)
{
    // The deductions come with every new season. The copy, its data version
    // and the deductions are written in one go, so that a version is never
    // stored without its data. A failure to save is shown, the data stays
    // usable in memory, and the old version stays so the next download asks
    // for the season again.
    const QByteArray deductions = m_source.FetchDeductions(status, league);
    // Own results go on top of the new data, copy and records in the same write.
    const OwnResultsUpdate own = MergeOwnResultsIntoGrid(m_settings, m_state.Grid, league);
    QList<SettingsEntry> entries{copyEntry(league)};
    entries += own.entries;
    if (m_answeredVersion)
        entries.append({SecData, DataVersionKey(league), QByteArray::number(*m_answeredVersion)});
    if (deductions != NoConnectionText())
        entries.append({SecData, DeductionsKey(league), deductions});
    if (save(entries) && m_answeredVersion)
        m_state.DataVersion[league] = *m_answeredVersion;
    if (!own.message.isEmpty())
        m_ui.ShowMessage(MessageIcon::Information, own.message);
    ApplyDeductions(m_state.MainTable, league, storedOr(deductions, league));
    return true;
}

SeasonResult SeasonStore::DownloadSeasonData(StatusPort &status, int league, qint32 dataVersion)
{
    m_lastDownload = SeasonFailed;
    m_answeredVersion.reset();
    if (!IsLeague(league))
        return SeasonFailed;
    const SeasonAnswer answer = m_source.FetchSeasonData(status, league, dataVersion);
    const QByteArray &text = answer.text;
    const SeasonReply reply = ClassifySeasonReply(text);
    if (reply.result != SeasonNewData) {
        if (!reply.message.isEmpty())
            m_ui.ShowMessage(reply.icon, reply.message);
        m_lastDownload = reply.result;
        return reply.result;
    }
    // The answer is parsed aside first: one in which not a single record is
    // valid (a hotel network's login page, a proxy's error page) is no
    // season, and the league keeps its data and its stored copy.
    auto grid = std::make_unique<MatchGrid>();
    auto names = std::make_unique<LeagueTable>();
    if (ParseSeasonRecords(*grid, *names, text, league, status, m_ui) == 0) {
        m_ui.ShowMessage(MessageIcon::Exclamation, ConnectionMessage());
        return SeasonFailed;
    }
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < MatchesPerDay(league); ++s)
            *m_state.Grid.at(s, league, d) = *grid->at(s, league, d);
    ResetTeams(m_state.MainTable, league);
    m_answeredVersion = answer.version;
    m_lastDownload = SeasonNewData;
    return SeasonNewData;
}

void SeasonStore::ParseSeasonData(const QByteArray &text, StatusPort &status, int league)
{
    ParseSeasonRecords(m_state.Grid, m_state.MainTable, text, league, status, m_ui);
}

bool SeasonStore::SaveSeasonData(int league, const QList<SettingsEntry> &alongside)
{
    if (!IsLeague(league))
        return false;
    return save(QList<SettingsEntry>{copyEntry(league)} + alongside);
}

SettingsEntry SeasonStore::copyEntry(int league) const
{
    return {SecData, StoredDataKey(league), ScrambleText(StoredRecordText(m_state.Grid, league))};
}

bool SeasonStore::save(const QList<SettingsEntry> &entries)
{
    // The settings store replaces its file atomically: a crash, a full disk
    // or a read-only folder leaves the previous values in place.
    if (m_settings.WriteSettings(entries))
        return true;
    ShowSaveFailure(m_ui);
    return false;
}

bool SeasonStore::RefreshDeductions(StatusPort &status, int league)
{
    if (!IsLeague(league))
        return false;
    const QByteArray deductions = m_source.FetchDeductions(status, league);
    return deductions != NoConnectionText() && save({{SecData, DeductionsKey(league), deductions}});
}

QByteArray SeasonStore::storedOr(const QByteArray &deductions, int league) const
{
    return deductions != NoConnectionText()
               ? deductions
               : m_settings.ReadSetting(SecData, DeductionsKey(league), QByteArray());
}

bool SeasonStore::HoldsStoredCopy(int league) const
{
    const QByteArray stored = m_settings.ReadSetting(SecData, StoredDataKey(league), QByteArray());
    return IsLeague(league) && !stored.isEmpty() &&
           ScrambleText(stored) == StoredRecordText(m_state.Grid, league);
}

bool SeasonStore::LoadStoredSeasonData(StatusPort &status, int league)
{
    status.SetText("Daten laden...");
    if (!IsLeague(league))
        return false;
    const QByteArray stored = m_settings.ReadSetting(SecData, StoredDataKey(league), QByteArray());
    if (stored.isEmpty())
        return false;
    if (!takeDecoded(league, stored) && !ReadStoredRecordText(m_state.Grid, league, ScrambleText(stored))) {
        m_ui.ShowMessage(MessageIcon::Information,
                         "Gespeicherte Daten sind fehlerhaft. Daten werden erneut aus dem "
                         "Internet geladen.",
                         "Fehlerhafte Daten");
        m_ui.ProcessPendingEvents();
        return false;
    }
    ApplyDeductions(m_state.MainTable, league,
                    m_settings.ReadSetting(SecData, DeductionsKey(league), QByteArray()));
    qint16 upto = -1;
    ComputeTable(m_state.MainTable, m_state.Grid, league, upto, m_clock);
    return true;
}

void SeasonStore::UseDecodedCopies(std::shared_future<DecodedCopies> copies)
{
    m_decoded = std::move(copies);
    m_decodedTaken = {};
}

bool SeasonStore::takeDecoded(int league, const QByteArray &stored)
{
    if (!m_decoded.valid() || m_decodedTaken[league])
        return false;
    m_decodedTaken[league] = true;
    const DecodedCopies &copies = m_decoded.get();
    const bool current = !copies.stored[league].isEmpty() && copies.stored[league] == stored;
    if (current) {
        for (int d = 0; d < kMatchDays; ++d)
            for (int s = 0; s < kMatchSlots; ++s)
                *m_state.Grid.at(s, league, d) = copies.grid->get(s, league, d);
    }
    if (std::all_of(m_decodedTaken.begin(), m_decodedTaken.end(), [](bool taken) { return taken; }))
        m_decoded = {};
    return current;
}

} // namespace ktf
