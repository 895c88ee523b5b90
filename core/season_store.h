#pragma once
// The season data store: decides whether a league's data comes from the
// stored copy or from the data server, interprets the server's reply codes,
// parses, saves and reloads. The stored copy of league L is the scrambled
// stored record text in section "Data", key "11" + L; its point deductions
// are the plain line under "11d" + L, fetched after each new season and
// applied to the main table whenever the league is loaded.
#include "clock.h"
#include "decoded_copies.h"
#include "league_model.h"
#include "season_source.h"
#include "server_replies.h"
#include "settings.h"
#include "ui_ports.h"

#include <QByteArray>

#include <future>
#include <optional>

namespace ktf {

class SeasonStore {
public:
    SeasonStore(SeasonState &state, SettingsStore &settings, SeasonSource &source, UiPort &ui,
                const Clock &clock);

    // True when the league now holds usable data. With `force` the server is
    // asked first and the stored copy is the fallback; without it the stored
    // copy is used when it reads completely and the server only otherwise.
    // When the server has nothing newer but no stored copy reads, the whole
    // season is asked for again (data version 0). New data is stored together
    // with the data version it came with; data that cannot be saved is kept
    // in memory, and the user is told.
    bool LoadSeasonData(StatusPort &status, int league, bool force, qint32 dataVersion);
    // SeasonNewData (parsed), SeasonUnchanged (use the stored copy) or
    // SeasonFailed. An answer without a single valid record fails with the
    // connection message and leaves the league untouched.
    SeasonResult DownloadSeasonData(StatusPort &status, int league, qint32 dataVersion);
    // The result of the last server request for season data: SeasonFailed
    // when the server was not reached or refused, so that a caller can tell a
    // failed connection from a league that merely has no usable data.
    SeasonResult LastDownloadResult() const { return m_lastDownload; }
    void ParseSeasonData(const QByteArray &text, StatusPort &status, int league);
    // False when the copy could not be written; the user is then told so
    // and the previous copy stays. `alongside` goes into the same write.
    bool SaveSeasonData(int league, const QList<SettingsEntry> &alongside = {});
    // True when the store holds a copy of the league equal to its data in memory.
    bool HoldsStoredCopy(int league) const;
    // True when a stored copy was read completely; the league's table is then computed.
    bool LoadStoredSeasonData(StatusPort &status, int league);

    // After an import: the league's data version is forgotten, so that its
    // next download brings the whole season with its deductions.
    void ForgetDataVersion(int league) { m_state.DataVersion[league] = 0; }
    // Fetches and stores the league's deductions; false when the server was
    // not reached or they could not be saved (the stored line then stays).
    bool RefreshDeductions(StatusPort &status, int league);

    // "11" + league index, the settings key of a league's stored copy.
    static QByteArray StoredDataKey(int league);

    // Copies decoded ahead on another thread (DecodeStoredCopies), waited for
    // at the first reading of a stored copy. Each league's is taken once, and
    // only while its stored copy is still the one that was decoded; the rest
    // is dropped when every league has had its turn.
    void UseDecodedCopies(std::shared_future<DecodedCopies> copies);

private:
    // Stores a download that has been parsed, with its data version and the
    // league's deductions; always true.
    bool keepDownload(StatusPort &status, int league);
    // Puts the league's decoded copy into the season data when it was decoded
    // from `stored`.
    bool takeDecoded(int league, const QByteArray &stored);
    SettingsEntry copyEntry(int league) const;
    // Writes the entries in one go; false, and the user told, when that failed.
    bool save(const QList<SettingsEntry> &entries);
    // `deductions` as fetched, or the stored line when the server was not reached.
    QByteArray storedOr(const QByteArray &deductions, int league) const;

    SeasonState &m_state;
    SettingsStore &m_settings;
    SeasonSource &m_source;
    UiPort &m_ui;
    const Clock &m_clock;
    std::shared_future<DecodedCopies> m_decoded;
    std::array<bool, kLeagueCount> m_decodedTaken{};
    SeasonResult m_lastDownload = SeasonFailed;
    // The data version of the last download parsed, kept until it is stored.
    std::optional<qint32> m_answeredVersion;
};

} // namespace ktf
