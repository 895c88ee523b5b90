/*
 * Tests SeasonStore, which fills a league's season from the scrambled stored copy in the settings
 * file or from a scripted server, computes the table, saves the copy with its data version and
 * deductions, and reports problems through the recording UI. The fixture hands one SeasonState,
 * SettingsStore, ScriptedSource, RecordingUi and FixedClock to the store by reference, so tests
 * reset state or clear the recorders between cases and the store sees it. ScriptedSource answers
 * each request with the next queued answer and records the league and version asked for, which
 * lets the tests count requests and retries.
 */
#include "core/decoded_copies.h"
#include "core/save_failure.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/server_replies.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scripted_source.h"

#include <QFile>
#include <QTemporaryDir>

#include <future>

#include <gtest/gtest.h>

using namespace ktf;
using ktf::test::RecordingStatus;
using ktf::test::RecordingUi;
using ktf::test::ScriptedSource;

namespace {

// Two records: a played match in slot 0 and a fixture in slot 1 of day 1.
const QByteArray kServerText = "1|1308111530|0|7|2|1;||1|2||";
// Title of the message shown for a stored copy that does not read.
const QByteArray kDamagedTitle = "Fehlerhafte Daten";
// What a hotel network answers in place of the data server.
const QByteArray kLoginPage =
    "<!DOCTYPE html><html><head><title>WLAN-Anmeldung</title></head><body><form "
    "action=\"/login\">Zimmernummer|Name|Passwort</form></body></html>";

class SeasonStoreTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir exists before settings takes its path, and
    // store, declared last, gets references to members already built.
    SeasonStoreTest()
        : settings(dir.filePath(QStringLiteral("KTF1112.ini"))),
          store(state, settings, source, ui, clock)
    {
    }

    // Reads the raw value under the league's data key and unscrambles it, ScrambleText being its
    // own inverse.
    QByteArray storedCopy(int league) const
    {
        return ScrambleText(settings.ReadSetting(SecData, SeasonStore::StoredDataKey(league), ""));
    }
    // A stored copy of the league holding one played match on day 1.
    void storeGoodCopy(int league)
    {
        MatchGrid g;
        test::SetMatch(g, league, 1, 0, 3, 4, 5, 0, "06.08.11 15:30");
        settings.WriteSetting(SecData, SeasonStore::StoredDataKey(league),
                              ScrambleText(StoredRecordText(g, league)));
    }
    // The first 200 of the 380 empty records: reading stops there and reports damage.
    void storeDamagedCopy(int league)
    {
        const QList<QByteArray> records = StoredRecordText(MatchGrid(), league).split('|');
        settings.WriteSetting(SecData, SeasonStore::StoredDataKey(league),
                              ScrambleText(records.mid(0, 200).join('|')));
    }
    // Lets a case name messages by title, or by the first 20 characters when untitled.
    QList<QByteArray> titles() const
    {
        QList<QByteArray> t;
        for (const auto &m : ui.messages)
            t.append(m.title.isEmpty() ? m.text.left(20) : m.title);
        return t;
    }

    QTemporaryDir dir;
    SettingsStore settings;
    SeasonState state;
    ScriptedSource source;
    RecordingUi ui;
    RecordingStatus status;
    FixedClock clock{QDate(2011, 8, 14)};
    SeasonStore store;
};

} // namespace

TEST_F(SeasonStoreTest, LoadDecidesBetweenStoredCopyAndServer)
{
    enum Stored { None, Good, Damaged };
    enum Grid { Untouched, FromStore, FromServer };
    struct Case {
        const char *name;
        bool force;
        Stored stored;
        QByteArray answer; // empty: no connection
        bool result;
        int requests;
        QList<QByteArray> messages; // titles, or the first 20 characters of untitled ones
        Grid grid;
    };
    // The connection message has no title, so it is compared by its first 20 characters.
    const QByteArray noConnection = ConnectionMessage().left(20);
    const Case cases[] = {
        {"stored copy used", false, Good, {}, true, 0, {}, FromStore},
        {"no copy: downloaded", false, None, kServerText, true, 1, {}, FromServer},
        {"damaged copy: message once, downloaded", false, Damaged, kServerText, true, 1,
         {kDamagedTitle}, FromServer},
        // "Nothing newer" is usable only with a copy that reads; without one
        // the whole season is asked for (version 0).
        {"no copy, nothing newer: asked again", false, None, UnchangedMarker(), true, 2, {},
         FromServer},
        // A copy that does not read: the whole season is asked for (version 0).
        {"force, nothing newer, damaged copy: asked again", true, Damaged, UnchangedMarker(),
         true, 2, {kDamagedTitle}, FromServer},
        {"force, nothing newer, no copy: asked again", true, None, UnchangedMarker(), true, 2, {},
         FromServer},
        {"force, login page: stored copy kept and used", true, Good, kLoginPage, false, 1,
         {noConnection}, FromStore},
        {"no copy, no connection", false, None, {}, false, 1, {noConnection}, Untouched},
        {"no copy, service down", false, None, "1", false, 1, {"Die Seite ist zur Ze"},
         Untouched},
        {"force: new data replaces the copy", true, Good, kServerText, true, 1, {}, FromServer},
        {"force, nothing newer: stored copy", true, Good, UnchangedMarker(), true, 1, {},
         FromStore},
        {"force, no connection: stored copy, false", true, Good, {}, false, 1, {noConnection},
         FromStore},
        {"force, no connection, damaged copy", true, Damaged, {}, false, 1,
         {noConnection, kDamagedTitle}, Untouched},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state = SeasonState();
        ui.messages.clear();
        source.requests.clear();
        // Cases with an empty answer get NoConnectionText; the second queued answer serves a
        // version-0 request that may follow.
        source.answers = {c.answer.isEmpty() ? NoConnectionText() : c.answer,
                          kServerText}; // a second request (version 0) gets the whole season
        if (c.stored == Good)
            storeGoodCopy(0);
        else if (c.stored == Damaged)
            storeDamagedCopy(0);
        else
            settings.WriteSetting(SecData, SeasonStore::StoredDataKey(0), "");
        const QByteArray copyBefore = storedCopy(0);

        // 17 is the version the store reports having; it goes with the first request, while a
        // retry asks for 0.
        EXPECT_EQ(store.LoadSeasonData(status, 0, c.force, 17), c.result);
        EXPECT_EQ(source.requests.size(), c.requests);
        if (c.requests) {
            EXPECT_EQ(source.requests[0], std::make_pair(0, qint32(17)));
        }
        if (c.requests > 1) {
            EXPECT_EQ(source.requests[1], std::make_pair(0, qint32(0)));
        }
        EXPECT_EQ(titles(), c.messages);

        const MatchRecord &first = state.Grid.get(0, 0, 0);
        switch (c.grid) {
        case Untouched:
            EXPECT_EQ(first, MatchRecord());
            break;
        case FromStore:
            EXPECT_EQ(first.HomeTeam, DefaultTeamList(0)[3]);
            // The good copy has team 3 beating team 4 5:0 on day 1, so slot 3 holds 3 points only
            // if the table was computed after loading.
            EXPECT_EQ(state.MainTable.row(0, 3)->Points, 3); // the table is computed
            break;
        case FromServer:
            EXPECT_EQ(first.HomeTeam, DefaultTeamList(0)[0]);
            // A downloaded season is saved as its record text.
            EXPECT_EQ(storedCopy(0), StoredRecordText(state.Grid, 0)); // and saved
            break;
        }
        if (c.grid != FromServer) {
            // Every other outcome leaves the stored copy exactly as it was.
            EXPECT_EQ(storedCopy(0), copyBefore);
        }
    }
}

TEST_F(SeasonStoreTest, DamagedCopyMessageAndStatus)
{
    storeDamagedCopy(5);
    EXPECT_FALSE(store.LoadStoredSeasonData(status, 5));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(ui.messages[0].title, kDamagedTitle);
    EXPECT_EQ(ui.messages[0].text, QByteArray("Gespeicherte Daten sind fehlerhaft. Daten werden "
                                              "erneut aus dem Internet geladen."));
    // One pending-event call and one status text while reading the copy.
    EXPECT_EQ(ui.pendingEvents, 1);
    EXPECT_EQ(status.texts, QList<QByteArray>({"Daten laden..."}));

    ui.messages.clear();
    // League 4 has no copy at all: false, but no message.
    EXPECT_FALSE(store.LoadStoredSeasonData(status, 4)); // no copy at all: silent
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SeasonStoreTest, CopiesDecodedAheadCountOnlyWhileTheyAreStillStored)
{
    for (int league : {0, 1, 3})
        storeGoodCopy(league);
    storeDamagedCopy(2);
    // A future that is ready at once, built from a snapshot of the file taken now.
    std::promise<DecodedCopies> ahead;
    ahead.set_value(DecodeStoredCopies(SettingsStore::ReadSnapshot(settings.path()).values));
    store.UseDecodedCopies(ahead.get_future().share());
    // League 1 gets a new copy after the decoding.
    MatchGrid newer;
    test::SetMatch(newer, 1, 1, 0, 3, 4, 1, 1, "06.08.11 15:30");
    // League 1 changes after the decoding, so its decoded copy no longer matches what is stored.
    settings.WriteSetting(SecData, SeasonStore::StoredDataKey(1), ScrambleText(StoredRecordText(newer, 1)));

    // Every league ends as a store without the decoded copies leaves it.
    SeasonState plainState;
    RecordingUi plainUi;
    // A second store on the same file without decoded copies is the yardstick for every league.
    SeasonStore plain(plainState, settings, source, plainUi, clock);
    for (int league = 0; league < kLeagueCount; ++league) {
        EXPECT_EQ(store.LoadStoredSeasonData(status, league), plain.LoadStoredSeasonData(status, league))
            << league;
        EXPECT_EQ(StoredRecordText(state.Grid, league), StoredRecordText(plainState.Grid, league)) << league;
    }
    // Home goals 1 come from the newer copy, not the decoded one with 5.
    EXPECT_EQ(state.Grid.get(0, 1, 0).HomeGoals, 1);
    // The damaged league 2 gives exactly one message in each store.
    EXPECT_EQ(titles(), QList<QByteArray>({kDamagedTitle}));
    EXPECT_EQ(plainUi.messages.size(), 1);
}

TEST_F(SeasonStoreTest, SaveWritesTheScrambledRecordTextUnderItsKey)
{
    test::FillRoundRobin(state.Grid, 2, 10);
    store.SaveSeasonData(2);
    // "112" is StoredDataKey(2).
    const QByteArray raw = settings.ReadSetting(SecData, "112", "");
    EXPECT_EQ(raw, ScrambleText(StoredRecordText(state.Grid, 2)));

    // A second store on the same file reads it back, every field equal.
    SettingsStore reopened(settings.path());
    SeasonState other;
    SeasonStore second(other, reopened, source, ui, clock);
    ASSERT_TRUE(second.LoadStoredSeasonData(status, 2));
    EXPECT_EQ(other.Grid, state.Grid);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SeasonStoreTest, DownloadParsesWithProgressAndShowsReplyMessages)
{
    // The first download gets the season, the second the blocked marker.
    source.answers = {kServerText, BlockedMarker()};
    EXPECT_EQ(store.DownloadSeasonData(status, 1, 0), SeasonNewData);
    EXPECT_EQ(state.Grid.get(1, 1, 0).HomeTeam, DefaultTeamList(1)[1]);
    // Progress for the two records, ending back at 0.
    EXPECT_EQ(status.progress, QList<qint16>({0, 0, 1, 0}));
    EXPECT_EQ(ui.pendingEvents, 2);
    // DownloadSeasonData itself writes no copy.
    EXPECT_EQ(storedCopy(1), QByteArray()); // saving is LoadSeasonData's business

    // The blocked answer fails with an untitled exclamation and leaves the grid from the first
    // download.
    EXPECT_EQ(store.DownloadSeasonData(status, 1, 0), SeasonFailed);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(ui.messages[0].title.isEmpty());
    EXPECT_TRUE(ui.messages[0].text.startsWith("Sie benutzen eine Software"));
    EXPECT_EQ(state.Grid.get(1, 1, 0).HomeTeam, DefaultTeamList(1)[1]); // kept
}

TEST_F(SeasonStoreTest, AnswerWithoutOneValidRecordIsNoSeason)
{
    struct Case {
        const char *name;
        QByteArray answer;
        SeasonResult result;
    };
    // Team indices 25 and -1 fall outside the league and day 40 is no valid day, so that answer
    // holds no valid record.
    const Case cases[] = {
        {"login page", kLoginPage, SeasonFailed},
        {"error page", "oops!", SeasonFailed},
        {"records naming no club of the league", "1|1308111530|0|25|2|1;||-1|2|0|0;40|1308111530|0|1|2|1", SeasonFailed},
        {"fixtures without results are a season", "1|1308111530|0|7||;||1|2||", SeasonNewData},
        {"one valid record among junk", "1|1308111530|0|7|2|1;junk;<html>", SeasonNewData},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state = SeasonState();
        // A filled grid shows that a failed answer leaves it unchanged.
        test::FillRoundRobin(state.Grid, 2, 10);
        const MatchGrid before = state.Grid;
        ui.messages.clear();
        source.answers = {c.answer};
        EXPECT_EQ(store.DownloadSeasonData(status, 2, 0), c.result);
        if (c.result == SeasonFailed) {
            EXPECT_EQ(state.Grid, before);
            // Every failure here shows the connection message.
            EXPECT_EQ(titles(), QList<QByteArray>({ConnectionMessage().left(20)}));
        } else {
            EXPECT_EQ(state.Grid.get(0, 2, 0).HomeTeam, DefaultTeamList(2)[0]);
            EXPECT_TRUE(ui.messages.isEmpty());
        }
    }
}

TEST_F(SeasonStoreTest, DataThatCannotBeSavedStaysInMemoryAndTheUserIsTold)
{
    // A settings file whose folder cannot exist: its "folder" is a file.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The path runs through a plain file, so the folder can never be made and every write fails.
    SettingsStore unwritable(dir.filePath(QStringLiteral("blocker/KTF1112.ini")));
    SeasonStore failing(state, unwritable, source, ui, clock);
    source.answers = {kServerText};
    // Loading still reports success and keeps the season in memory; only the save failed.
    EXPECT_TRUE(failing.LoadSeasonData(status, 0, false, 0));
    EXPECT_EQ(state.Grid.get(0, 0, 0).HomeTeam, DefaultTeamList(0)[0]);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages[0].title, SaveFailedTitle());
    EXPECT_EQ(ui.messages[0].text, SaveFailedText());
    EXPECT_FALSE(failing.HoldsStoredCopy(0));
    EXPECT_FALSE(failing.SaveSeasonData(0));

    // store shares state with failing, so this saves the grid failing loaded.
    EXPECT_TRUE(store.SaveSeasonData(0));
    EXPECT_TRUE(store.HoldsStoredCopy(0));
    state.Grid.at(0, 0, 0)->HomeGoals = 9;
    EXPECT_FALSE(store.HoldsStoredCopy(0)) << "memory and store differ";
}

TEST_F(SeasonStoreTest, DeductionsComeWithEveryNewSeasonAndStayWithTheCopy)
{
    const auto deduction = [this](int slot) { return state.MainTable.row(0, slot)->Deduction; };
    // "11d0" holds league 0's stored deduction line.
    const auto stored = [this] { return settings.ReadSetting(SecData, "11d0", "<none>"); };
    struct Step {
        const char *name;
        QByteArray answer;     // season answer
        QByteArray deductions; // NoConnectionText(): the server was not reached
        QByteArray storedAfter;
        qint16 slot5;
    };
    // Deduction text is ';'-separated entries of slot|points|link. NoConnectionText keeps the
    // stored line and its deduction 2, an empty answer clears both, and "5|3|x;9|1|y" sets slot 5
    // to 3 and slot 9 to 1.
    const Step steps[] = {
        {"new season with a deduction", kServerText, "5|2|http://a.example/", "5|2|http://a.example/", 2},
        {"deductions not reached: the stored line stays", kServerText, NoConnectionText(),
         "5|2|http://a.example/", 2},
        {"server without deductions", kServerText, "", "", 0},
        {"a new deduction again", kServerText, "5|3|x;9|1|y", "5|3|x;9|1|y", 3},
    };
    for (const Step &st : steps) {
        SCOPED_TRACE(st.name);
        source.answers = {st.answer};
        source.deductions = {st.deductions};
        source.deductionRequests.clear();
        // Each step is a forced load that gets a new season, so each asks once for league 0's
        // deductions.
        ASSERT_TRUE(store.LoadSeasonData(status, 0, true, 5));
        EXPECT_EQ(source.deductionRequests, QList<int>{0});
        EXPECT_EQ(stored(), st.storedAfter);
        EXPECT_EQ(deduction(5), st.slot5);
        EXPECT_TRUE(store.HoldsStoredCopy(0));
    }
    EXPECT_EQ(deduction(9), 1);
    EXPECT_EQ(state.MainTable.row(0, 9)->DeductionLink, QByteArray("y"));

    // Nothing newer: no deduction request, the stored line is applied with the
    // stored copy, also in a fresh start.
    state = SeasonState();
    source.answers = {UnchangedMarker()};
    source.deductionRequests.clear();
    ASSERT_TRUE(store.LoadSeasonData(status, 0, true, 5));
    EXPECT_TRUE(source.deductionRequests.isEmpty());
    EXPECT_EQ(deduction(5), 3);
    // No match played: 0 points minus the deduction of 3 gives -3.
    EXPECT_EQ(state.MainTable.row(0, 5)->Points, -3); // no match played, three deducted
}

// The data version an answer carries is stored only together with the data
// it belongs to: a refused answer or a failed save leaves it as it was.
TEST_F(SeasonStoreTest, DataVersionIsStoredOnlyWithItsData)
{
    const auto storedVersion = [this](const SettingsStore &s) {
        return s.ReadSetting(SecData, "11u0", "none");
    };
    struct Case {
        const char *name;
        QByteArray answer;
        QByteArray versionAfter;
        SeasonResult last;
    };
    const Case cases[] = {
        {"new data: stored with it", kServerText, "42", SeasonNewData},
        {"service down", "1", "7", SeasonFailed},
        {"no usable data", "2", "7", SeasonFailed},
        {"login page", kLoginPage, "7", SeasonFailed},
        {"blocked", BlockedMarker(), "7", SeasonFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state = SeasonState();
        // Version 7 in memory and in the file, so a refused answer can be seen to leave both.
        state.DataVersion[0] = 7;
        settings.WriteSetting(SecData, "11u0", "7");
        storeGoodCopy(0);
        source.answers = {c.answer};
        // 42 is the version the answer carries.
        source.versions = {42};
        store.LoadSeasonData(status, 0, true, 7);
        EXPECT_EQ(storedVersion(settings), c.versionAfter);
        EXPECT_EQ(state.DataVersion[0], c.versionAfter.toInt());
        EXPECT_EQ(store.LastDownloadResult(), c.last);
    }

    // New data that cannot be saved keeps the old version, in memory too, so
    // that the next download asks for the season again.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    SettingsStore unwritable(dir.filePath(QStringLiteral("blocker/KTF1112.ini")));
    // failing shares state, so the version checked below is the one the store works with.
    SeasonStore failing(state, unwritable, source, ui, clock);
    state.DataVersion[0] = 7;
    source.answers = {kServerText};
    source.versions = {42};
    // The load succeeds in memory even though the save fails.
    EXPECT_TRUE(failing.LoadSeasonData(status, 0, true, 7));
    EXPECT_EQ(state.DataVersion[0], 7);
    // "none": the file was never written at all.
    EXPECT_EQ(storedVersion(unwritable), QByteArray("none"));
}

TEST_F(SeasonStoreTest, LeaguesOutsideTheCatalogueAreRefused)
{
    // League 6 and -1, forced or not, are refused before any request is made.
    EXPECT_FALSE(store.LoadSeasonData(status, 6, true, 0));
    EXPECT_FALSE(store.LoadSeasonData(status, -1, false, 0));
    EXPECT_TRUE(source.requests.isEmpty());
}
