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
    // The deductions come with every new season. The copy, its data version,
    // the deductions and the own results are written in one go, so that a
    // version is never stored without its data. A failure to save is shown,
    // the data stays usable in memory, and the old version stays so the next
    // download asks for the season again.
    const QByteArray deductions = m_source.FetchDeductions(status, league);
    QByteArray ownMessage;
    const bool saved = WriteLeague(league, [&](LeagueNow &now) {
        // The own results as stored now go on top of the new data.
        const OwnMergeResult merged = MergeOwnResults(now.records, now.grid, league);
        now.records = merged.kept;
        ownMessage = DroppedOwnResultsMessage(merged.dropped);
        if (m_answeredVersion)
            now.alongside.append(
                {SecData, DataVersionKey(league), QByteArray::number(*m_answeredVersion)});
        if (deductions != NoConnectionText())
            now.alongside.append({SecData, DeductionsKey(league), deductions});
        return true;
    });
    if (saved && m_answeredVersion)
        m_state.DataVersion[league] = *m_answeredVersion;
    if (!ownMessage.isEmpty())
        m_ui.ShowMessage(MessageIcon::Information, ownMessage);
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
    CopyLeague(m_state.Grid, *grid, league);
    ResetTeams(m_state.MainTable, league);
    m_answeredVersion = answer.version;
    m_lastDownload = SeasonNewData;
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
    const SettingsEntry copy = copyEntry(league);
    if (!save({copy}))
        return false;
    m_known[league] = copy.value;
    return true;
}

bool SeasonStore::WriteLeague(int league, const LeagueChange &change)
{
    if (!IsLeague(league))
        return false;
    bool ran = false;
    QByteArray written;
    auto stored = std::make_unique<MatchGrid>(); // large: not on the stack
    const bool saved = m_settings.Transact([&](const SettingsStore &now) {
        ran = true;
        const bool read = readStored(now, league, *stored);
        LeagueNow l{read ? stored.get() : nullptr, m_state.Grid, ReadOwnResults(now, league), {},
                    true, now};
        QList<SettingsEntry> entries;
        if (!change(l))
            return entries;
        if (l.writeCopy) {
            entries.append(copyEntry(league));
            written = entries.last().value;
        }
        AppendOwnResultsEntry(entries, now, league, l.records);
        return entries + l.alongside;
    });
    if (!ran) {
        // Nothing could be read under the lock: the change is made in memory,
        // so that the user sees it, and is not stored.
        LeagueNow l{nullptr, m_state.Grid, ReadOwnResults(m_settings, league), {}, true,
                    m_settings};
        change(l);
    }
    if (!saved) {
        ShowSaveFailure(m_ui);
        return false;
    }
    if (!written.isEmpty())
        m_known[league] = written;
    return true;
}

bool SeasonStore::readStored(const SettingsStore &now, int league, MatchGrid &grid)
{
    const QByteArray text = now.ReadSetting(SecData, StoredDataKey(league), QByteArray());
    m_known[league] = text;
    return !text.isEmpty() && ReadStoredRecordText(grid, league, ScrambleText(text));
}

bool SeasonStore::StoredCopyChanged(int league) const
{
    return IsLeague(league) &&
           m_settings.ReadSetting(SecData, StoredDataKey(league), QByteArray()) != m_known[league];
}

bool SeasonStore::ReloadIfChanged(StatusPort &status, int league)
{
    if (!StoredCopyChanged(league))
        return false;
    // Read aside first: a copy that does not read leaves the league as it is.
    auto stored = std::make_unique<MatchGrid>();
    if (!readStored(m_settings, league, *stored))
        return false;
    status.SetText("Daten laden...");
    CopyLeague(m_state.Grid, *stored, league);
    m_state.DataVersion[league] = StoredDataVersion(m_settings, league);
    computeLoaded(league);
    return true;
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
    m_known[league] = stored;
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
    computeLoaded(league);
    return true;
}

void SeasonStore::computeLoaded(int league)
{
    ApplyDeductions(m_state.MainTable, league,
                    m_settings.ReadSetting(SecData, DeductionsKey(league), QByteArray()));
    qint16 upto = -1;
    ComputeTable(m_state.MainTable, m_state.Grid, league, upto, m_clock);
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
    if (current)
        CopyLeague(m_state.Grid, *copies.grid, league);
    if (std::all_of(m_decodedTaken.begin(), m_decodedTaken.end(), [](bool taken) { return taken; }))
        m_decoded = {};
    return current;
}

} // namespace ktf
