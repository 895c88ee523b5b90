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
#include "own_results.h"
#include "season_source.h"
#include "server_replies.h"
#include "settings.h"
#include "ui_ports.h"

#include <QByteArray>

#include <functional>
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
    // Writes the league as held in memory over whatever is stored (a tool's
    // or a test's store filled from scratch). False when the copy could not
    // be written; the user is then told so and the previous copy stays. The
    // program's own writers go through WriteLeague.
    bool SaveSeasonData(int league);

    // What WriteLeague hands a writer of a league: the league as stored now.
    struct LeagueNow {
        // The stored copy as read under the lock; nullptr when none is
        // stored or it does not read (the league in memory is then all there is).
        const MatchGrid *stored = nullptr;
        // The season data in memory, which the writer brings to the state
        // to be stored; it is the league's stored copy when the write succeeds.
        MatchGrid &grid;
        // The league's own-result records as stored now.
        OwnResults records;
        // Further values of the same write (data version, deductions).
        QList<SettingsEntry> alongside;
        // False: the grid is not written, only the records and `alongside`.
        bool writeCopy = true;
        // The store as it is now, for anything else the writer reads.
        const SettingsStore &settings;
    };
    // The writer's change; false to write nothing at all.
    using LeagueChange = std::function<bool(LeagueNow &now)>;
    // The one way the program writes a league's stored copy, its data version
    // and its own-result records: under the settings lock, against what is
    // stored now (never a copy read earlier), all in one atomic write. When
    // the store cannot be locked or read, the change is made in memory alone
    // (against the league as held there). False, and the user told, when
    // the write failed.
    bool WriteLeague(int league, const LeagueChange &change);
    // True when the stored copy is no longer the one this store last read or
    // wrote: another program (or window) stored the league since.
    bool StoredCopyChanged(int league) const;
    // Reads the stored copy again when it changed (see StoredCopyChanged);
    // true when it did and the league now holds it.
    bool ReloadIfChanged(StatusPort &status, int league);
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
    // The league's stored copy as read under the lock; false when none reads.
    bool readStored(const SettingsStore &now, int league, MatchGrid &grid);
    // The league's deductions and table after its stored copy was read.
    void computeLoaded(int league);
    // `deductions` as fetched, or the stored line when the server was not reached.
    QByteArray storedOr(const QByteArray &deductions, int league) const;

    SeasonState &m_state;
    SettingsStore &m_settings;
    SeasonSource &m_source;
    UiPort &m_ui;
    const Clock &m_clock;
    std::shared_future<DecodedCopies> m_decoded;
    std::array<bool, kLeagueCount> m_decodedTaken{};
    // Each league's stored copy (scrambled) as this store last read or wrote it.
    std::array<QByteArray, kLeagueCount> m_known;
    SeasonResult m_lastDownload = SeasonFailed;
    // The data version of the last download parsed, kept until it is stored.
    std::optional<qint32> m_answeredVersion;
};

} // namespace ktf
