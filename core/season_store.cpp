#include "season_store.h"

#include "scramble.h"
#include "season_records.h"
#include "server_replies.h"
#include "table_engine.h"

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
    const SeasonResult r = DownloadSeasonData(status, league, dataVersion);
    if (r == SeasonNewData) {
        SaveSeasonData(league);
        return true;
    }
    // A forced download that brought nothing new falls back to the last saved
    // data, so the program keeps working with it; its result does not count.
    if (force)
        LoadStoredSeasonData(status, league);
    return r == SeasonUnchanged;
}

SeasonResult SeasonStore::DownloadSeasonData(StatusPort &status, int league, qint32 dataVersion)
{
    if (!IsLeague(league))
        return SeasonFailed;
    const QByteArray text = m_source.FetchSeasonData(status, league, dataVersion);
    const SeasonReply reply = ClassifySeasonReply(text);
    if (!reply.message.isEmpty())
        m_ui.ShowMessage(reply.icon, reply.message);
    if (reply.result != SeasonNewData)
        return reply.result;
    ParseSeasonData(text, status, league);
    return SeasonNewData;
}

void SeasonStore::ParseSeasonData(const QByteArray &text, StatusPort &status, int league)
{
    ParseSeasonRecords(m_state.Grid, m_state.MainTable, text, league, status, m_ui);
}

bool SeasonStore::SaveSeasonData(int league)
{
    if (!IsLeague(league))
        return false;
    // WriteSetting replaces the settings file atomically: a crash while saving
    // leaves the previous copy in place.
    return m_settings.WriteSetting(SecData, StoredDataKey(league),
                            ScrambleText(StoredRecordText(m_state.Grid, league)));
}

bool SeasonStore::LoadStoredSeasonData(StatusPort &status, int league)
{
    status.SetText("Daten laden...");
    if (!IsLeague(league))
        return false;
    const QByteArray stored = m_settings.ReadSetting(SecData, StoredDataKey(league), QByteArray());
    if (stored.isEmpty())
        return false;
    if (!ReadStoredRecordText(m_state.Grid, league, ScrambleText(stored))) {
        m_ui.ShowMessage(MessageIcon::Information,
                         "Gespeicherte Daten sind fehlerhaft. Daten werden erneut aus dem "
                         "Internet geladen.",
                         "Fehlerhafte Daten");
        m_ui.ProcessPendingEvents();
        return false;
    }
    qint16 upto = -1;
    ComputeTable(m_state.MainTable, m_state.Grid, league, upto, m_clock);
    return true;
}

} // namespace ktf
