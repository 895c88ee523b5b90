// Own results in the store: applying writes grid and records together, every
// download and every import merges them with the new official data, and they
// outlive the program.
#include "core/data_transfer.h"
#include "core/own_results_store.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/table_engine.h"
#include "tests/support/kill_child.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scripted_source.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <memory>
#include <optional>

using namespace ktf;

namespace {

constexpr int kWest = 4;
constexpr int kVerl = 8, kEz = 7;
// Day 1: SC Verl - Diduvuvuvud EZ not played yet, Trier - Lotte 2:2; day 2: EZ - Verl 1:0.
const QByteArray kSeason = "1|0508111530|8|7||;|0508111530|1|2|2|2;2|1208111530|7|8|1|0";
const QByteArray kPlayed = "1|0508111530|8|7|2|2;|0508111530|1|2|2|2;2|1208111530|7|8|1|0";
// Verl - EZ moved to day 2, behind the other match of that day.
const QByteArray kMoved = "1|0508111530|1|2|2|2;2|1208111530|7|8|1|0;|1408111930|8|7||";
// A later season: Trier - Lotte corrected to 3:1, Verl - EZ still to be played.
const QByteArray kCorrected = "1|0508111530|8|7||;|0508111530|1|2|3|1;2|1208111530|7|8|1|0";
const MatchValue kOwn{true, 1, 3};

struct Computer {
    explicit Computer(const QString &ini) : settings(ini), store(*state, settings, source, ui, clock) {}
    MatchValue verlEz() const
    {
        const FixturePlace at = FindFixture(state->Grid, kWest, kVerl, kEz);
        return at.found() ? ValueOf(state->Grid.get(at.slot, kWest, at.dayIndex)) : MatchValue{true, -9, -9};
    }
    bool download(const QByteArray &text, std::optional<qint32> version = std::nullopt)
    {
        source.answers = {text};
        source.versions = {version};
        return store.LoadSeasonData(status, kWest, true, 0);
    }
    // Types the value into the fixture of match slot `slot` of the day
    // (Verl - EZ on day 1 by default) and applies it, as the window does on
    // the league it holds.
    bool typeOwn(const MatchValue &v = kOwn, int dayIndex = 0, int slot = 0)
    {
        DayRecords typed = DayRecordsOf(state->Grid, kWest, dayIndex);
        SetValue(typed[slot], v);
        return OwnResultsBook(*state, settings, store).SaveApplied(kWest, dayIndex, typed);
    }
    MatchValue valueAt(int dayIndex, int slot) const { return ValueOf(state->Grid.get(slot, kWest, dayIndex)); }
    LeagueTable table() const
    {
        qint16 day = -1;
        LeagueTable t = state->MainTable;
        ComputeTable(t, state->Grid, kWest, day, clock);
        return t;
    }
    // Messages telling replaced own results (the other leagues' downloads fail).
    int ownMessages() const
    {
        int n = 0;
        for (const auto &m : ui.messages)
            n += m.text.startsWith("Eigene Ergebnisse ersetzt: 1 Spiel hat") ? 1 : 0;
        return n;
    }
    QByteArray stored(const QByteArray &key) const { return settings.ReadSetting(SecData, key, "<none>"); }

    SettingsStore settings;
    std::unique_ptr<SeasonState> state = std::make_unique<SeasonState>();
    test::ScriptedSource source;
    test::RecordingUi ui;
    test::RecordingStatus status;
    FixedClock clock{QDate(2011, 9, 1)};
    SeasonStore store;
};

struct OwnResultsStoreTest : ::testing::Test {
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // Runs the helper process at `work` on the store and kills it at a random
    // point of one of its first units; the store as the kill left it, with
    // Regionalliga West read, or nullptr.
    std::unique_ptr<Computer> killedDuring(const char *work, QRandomGenerator &rng)
    {
        const test::KilledChild killed = test::KillDuringWork(
            QStringLiteral(KTF_OWN_RESULTS_CHILD), {QLatin1String(work), home.settings.path()}, rng);
        auto after = std::make_unique<Computer>(home.settings.path());
        if (killed.done < killed.wanted || !after->store.LoadStoredSeasonData(after->status, kWest))
            return nullptr;
        return after;
    }
    QTemporaryDir dir;
    Computer home{path("KTF1112.ini")};
};

} // namespace

TEST_F(OwnResultsStoreTest, AnOwnResultSurvivesADownloadThatBringsNothingNew)
{
    ASSERT_TRUE(home.download(kSeason));
    ASSERT_TRUE(home.typeOwn());
    EXPECT_EQ(home.stored("11e4"), "1|8|7|1|3||");
    const LeagueTable before = home.table();
    const QByteArray copy = home.stored("114");

    ASSERT_TRUE(home.download(kSeason));
    EXPECT_EQ(home.verlEz(), kOwn);
    EXPECT_EQ(home.table(), before);
    EXPECT_EQ(home.stored("114"), copy) << "the stored copy holds the own result on top";
    EXPECT_EQ(home.stored("11e4"), "1|8|7|1|3||");
    EXPECT_TRUE(home.ui.messages.isEmpty());

    // A match rescheduled to another day and slot keeps its own result there.
    ASSERT_TRUE(home.download(kMoved));
    EXPECT_EQ(ValueOf(home.state->Grid.get(1, kWest, 1)), kOwn);
    EXPECT_EQ(home.stored("11e4"), "2|8|7|1|3||");

    // The program starts again: grid and records come back from the store.
    Computer again(home.settings.path());
    ASSERT_TRUE(again.store.LoadStoredSeasonData(again.status, kWest));
    EXPECT_EQ(again.verlEz(), kOwn);
    EXPECT_EQ(ReadOwnResults(again.settings, kWest).size(), 1);
}

TEST_F(OwnResultsStoreTest, AMatchPlayedSinceReplacesTheOwnResultAndSaysSo)
{
    ASSERT_TRUE(home.download(kSeason));
    ASSERT_TRUE(home.typeOwn());
    ASSERT_TRUE(home.download(kPlayed));
    EXPECT_EQ(home.verlEz(), (MatchValue{true, 2, 2}));
    EXPECT_EQ(home.stored("11e4"), "");
    ASSERT_EQ(home.ui.messages.size(), 1);
    EXPECT_EQ(home.ui.messages[0].text,
              "Eigene Ergebnisse ersetzt: 1 Spiel hat inzwischen ein amtliches Ergebnis.\r\n"
              "05.08.11 SC Verl - Diduvuvuvud EZ: eigenes 1:3, amtlich 2:2");

    // An own result over a played match, then a corrected official result.
    ASSERT_TRUE(home.typeOwn({true, 0, 0}));
    EXPECT_EQ(home.stored("11e4"), "1|8|7|0|0|2|2");
    ASSERT_TRUE(home.download(QByteArray(kPlayed).replace("8|7|2|2", "8|7|3|2")));
    EXPECT_EQ(home.verlEz(), (MatchValue{true, 3, 2}));
    ASSERT_EQ(home.ui.messages.size(), 2);
    EXPECT_TRUE(home.ui.messages[1].text.endsWith("eigenes 0:0, amtlich 3:2"));
}

TEST_F(OwnResultsStoreTest, ALeagueWithoutOwnResultsWritesNoRecordsKey)
{
    ASSERT_TRUE(home.download(kSeason));
    EXPECT_EQ(home.stored("11e4"), "<none>");
    ASSERT_TRUE(home.typeOwn());
    ASSERT_TRUE(home.typeOwn({false, -1, -1})); // the official value again
    EXPECT_EQ(home.stored("11e4"), "");
    EXPECT_TRUE(OwnResultsBook(*home.state, home.settings, home.store).Restore(kWest));
}

TEST_F(OwnResultsStoreTest, RestoringWritesGridAndRecordsTogether)
{
    ASSERT_TRUE(home.download(kSeason));
    ASSERT_TRUE(home.typeOwn());
    ASSERT_TRUE(OwnResultsBook(*home.state, home.settings, home.store).Restore(kWest, kVerl, kEz));
    EXPECT_EQ(home.verlEz(), MatchValue());
    EXPECT_EQ(home.stored("11e4"), "");
    EXPECT_EQ(ScrambleText(home.stored("114")), StoredRecordText(home.state->Grid, kWest));
}

TEST_F(OwnResultsStoreTest, AStoreThatCannotBeWrittenKeepsGridAndRecordsInStep)
{
    ASSERT_TRUE(home.download(kSeason));
    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    Computer failing(path("blocker/KTF1112.ini"));
    *failing.state = *home.state;
    EXPECT_FALSE(failing.typeOwn());
    EXPECT_EQ(failing.stored("114"), "<none>");
    EXPECT_EQ(failing.stored("11e4"), "<none>");
}

TEST_F(OwnResultsStoreTest, AnImportKeepsThisComputersOwnResultsOnTopOfWhatArrives)
{
    ASSERT_TRUE(home.download(kSeason));
    ASSERT_TRUE(home.typeOwn());

    // The other computer typed Trier - Lotte 0:0; its export carries that as a plain result.
    Computer other(path("other.ini"));
    ASSERT_TRUE(other.download(kSeason));
    DayRecords typed = DayRecordsOf(other.state->Grid, kWest, 0);
    SetValue(typed[1], {true, 0, 0});
    ASSERT_TRUE(OwnResultsBook(*other.state, other.settings, other.store).SaveApplied(kWest, 0, typed));
    const QString file = path("move.ktf");
    ASSERT_TRUE(ExportData(file, other.settings, other.ui));

    ProgramSettings program;
    DataImport import(home.settings, home.store, program, home.ui);
    home.ui.messages.clear();
    ASSERT_EQ(import.ImportData(file, home.status, {}), ImportResult::Imported);
    EXPECT_EQ(home.verlEz(), kOwn);
    EXPECT_EQ(ValueOf(home.state->Grid.get(1, kWest, 0)), (MatchValue{true, 0, 0}));
    EXPECT_EQ(home.stored("11e4"), "1|8|7|1|3||");
    EXPECT_EQ(home.ownMessages(), 0);

    // A file in which Verl - EZ has been played replaces the own result, with the message.
    ASSERT_TRUE(other.download(kPlayed));
    ASSERT_TRUE(ExportData(file, other.settings, other.ui));
    home.ui.messages.clear();
    ASSERT_EQ(import.ImportData(file, home.status, {}), ImportResult::Imported);
    EXPECT_EQ(home.verlEz(), (MatchValue{true, 2, 2}));
    EXPECT_EQ(home.stored("11e4"), "");
    EXPECT_EQ(home.ownMessages(), 1);
}

// A program killed at any moment of applying leaves a stored copy and records
// that agree: the value shown is the own one of its record, or the official one.
TEST_F(OwnResultsStoreTest, AKillWhileApplyingLosesNeitherGridNorRecords)
{
    ASSERT_TRUE(home.download(kSeason));
    QRandomGenerator rng(23);
    for (int round = 0; round < 12; ++round) {
        const std::unique_ptr<Computer> killed = killedDuring("churn", rng);
        ASSERT_TRUE(killed) << "round " << round;
        const Computer &after = *killed;
        const OwnResults records = ReadOwnResults(after.settings, kWest);
        if (records.isEmpty()) {
            EXPECT_EQ(after.verlEz(), MatchValue()) << "round " << round;
        } else {
            ASSERT_EQ(records.size(), 1);
            EXPECT_EQ(records[0].Official, MatchValue()) << "round " << round;
            EXPECT_EQ(after.verlEz(), records[0].Own) << "round " << round;
        }
    }
}

// Two programs on one store (the window and ktf-cli, say): whatever each read
// before, every write lands on the league as stored at that moment, so grid,
// records and data version agree, and no older copy comes back.
TEST_F(OwnResultsStoreTest, AWriterOnAnOlderCopyWritesOnTheNewerOneStoredMeanwhile)
{
    ASSERT_TRUE(home.download(kSeason, 1));
    ASSERT_TRUE(home.typeOwn()); // Verl - EZ 1:3
    const QString ini = home.settings.path();
    struct Case {
        const char *what;
        std::function<bool(Computer &stale)> write;
        MatchValue verlEz, trierLotte;
        QByteArray records;
    } cases[] = {
        // A result typed on the older copy is taken as typed, over the newer official value.
        {"apply", [](Computer &c) { return c.typeOwn({true, 0, 1}, 0, 1); }, kOwn, {true, 0, 1},
         "1|1|2|0|1|3|1;1|8|7|1|3||"},
        // A reset puts back the official values of the newer copy.
        {"reset", [](Computer &c) { return OwnResultsBook(*c.state, c.settings, c.store).Restore(kWest); },
         MatchValue(), {true, 3, 1}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Computer stale(ini);
        ASSERT_TRUE(stale.store.LoadStoredSeasonData(stale.status, kWest));
        Computer downloader(ini);
        ASSERT_TRUE(downloader.download(kCorrected, 2)); // own result stays on top
        ASSERT_TRUE(c.write(stale));

        Computer after(ini);
        ASSERT_TRUE(after.store.LoadStoredSeasonData(after.status, kWest));
        EXPECT_EQ(after.verlEz(), c.verlEz);
        EXPECT_EQ(after.valueAt(0, 1), c.trierLotte);
        EXPECT_EQ(after.stored("11u4"), "2");
        EXPECT_EQ(after.stored("11e4"), c.records);
        EXPECT_TRUE(after.state->Grid == stale.state->Grid) << "the writer holds what it stored";
        EXPECT_FALSE(stale.store.StoredCopyChanged(kWest));

        // Back to the start for the next case.
        ASSERT_TRUE(home.download(kSeason, 1));
        ASSERT_TRUE(OwnResultsBook(*home.state, home.settings, home.store).Restore(kWest));
        ASSERT_TRUE(home.typeOwn());
    }
}

// A reset elsewhere, then a result applied on the copy read before it: the
// own result the reset took back does not return without its record.
TEST_F(OwnResultsStoreTest, AnApplyAfterAResetElsewhereKeepsTheResetResult)
{
    ASSERT_TRUE(home.download(kSeason, 1));
    ASSERT_TRUE(home.typeOwn());
    Computer cli(home.settings.path());
    ASSERT_TRUE(cli.store.LoadStoredSeasonData(cli.status, kWest));
    ASSERT_TRUE(OwnResultsBook(*cli.state, cli.settings, cli.store).Restore(kWest));

    ASSERT_TRUE(home.typeOwn({true, 0, 1}, 0, 1)); // the window still shows Verl - EZ 1:3
    EXPECT_EQ(home.verlEz(), MatchValue());
    EXPECT_EQ(home.stored("11e4"), "1|1|2|0|1|2|2");
    Computer after(home.settings.path());
    ASSERT_TRUE(after.store.LoadStoredSeasonData(after.status, kWest));
    EXPECT_EQ(after.verlEz(), MatchValue());
    EXPECT_EQ(ShownOwnResultCount(ReadOwnResults(after.settings, kWest), after.state->Grid, kWest), 1);
}

// Records that make no sense for the league (a hand-edited file) are neither
// applied nor kept.
TEST_F(OwnResultsStoreTest, ImpossibleRecordsAreNeverApplied)
{
    ASSERT_TRUE(home.download(kSeason));
    ASSERT_TRUE(home.settings.WriteSetting(SecData, OwnResultsKey(kWest),
                                           "1|8|7|30000|0||;1|1|2|-7|-7|2|2;1|8|8|1|1||;1|19|7|1|0||;1|8|7|1|3||"));
    EXPECT_EQ(ReadOwnResults(home.settings, kWest), (OwnResults{{1, kVerl, kEz, kOwn, {}}}));
    ASSERT_TRUE(home.download(kSeason));
    EXPECT_EQ(home.verlEz(), kOwn);
    EXPECT_EQ(home.valueAt(0, 1), (MatchValue{true, 2, 2}));
    EXPECT_EQ(home.stored("11e4"), "1|8|7|1|3||");
}

// An export read back on the same computer brings the own results home as
// they left: they stay own, and a later download keeps them.
TEST_F(OwnResultsStoreTest, OwnResultsStayOwnThroughExportAndImportOnOneComputer)
{
    ASSERT_TRUE(home.download(kSeason));
    ASSERT_TRUE(home.typeOwn());
    const QString file = path("same.ktf");
    ASSERT_TRUE(ExportData(file, home.settings, home.ui));
    ProgramSettings program;
    DataImport import(home.settings, home.store, program, home.ui);
    ASSERT_EQ(import.ImportData(file, home.status, {}), ImportResult::Imported);
    EXPECT_EQ(home.stored("11e4"), "1|8|7|1|3||");

    ASSERT_TRUE(home.download(kSeason));
    EXPECT_EQ(home.verlEz(), kOwn);
    EXPECT_EQ(home.stored("11e4"), "1|8|7|1|3||");
    EXPECT_EQ(home.ownMessages(), 0);
}

// A season that lists a pairing twice: the own result stays on its day.
TEST_F(OwnResultsStoreTest, APairingListedTwiceKeepsTheOwnResultOnItsDay)
{
    const QByteArray twice = kSeason + ";3|1908111530|8|7||";
    ASSERT_TRUE(home.download(twice));
    ASSERT_TRUE(home.typeOwn(kOwn, 2, 0));
    EXPECT_EQ(home.stored("11e4"), "3|8|7|1|3||");
    ASSERT_TRUE(home.download(twice));
    EXPECT_EQ(home.valueAt(2, 0), kOwn);
    EXPECT_EQ(home.valueAt(0, 0), MatchValue());
    EXPECT_EQ(home.stored("11e4"), "3|8|7|1|3||");
    EXPECT_EQ(ShownOwnResult(ReadOwnResults(home.settings, kWest), home.state->Grid, kWest, 0, 0), nullptr);
    ASSERT_TRUE(OwnResultsBook(*home.state, home.settings, home.store).Restore(kWest, kVerl, kEz));
    EXPECT_EQ(home.valueAt(2, 0), MatchValue());
}

// Downloads killed at any moment: copy, data version and records agree, and
// the temporary files the killed writers left are gone after the next write.
TEST_F(OwnResultsStoreTest, AKillWhileDownloadingLeavesCopyVersionAndRecordsInStep)
{
    ASSERT_TRUE(home.download(kSeason, 1));
    ASSERT_TRUE(home.typeOwn());
    const QStringList temporaries{QStringLiteral("KTF1112.ini.ktf-*.tmp")};
    QRandomGenerator rng(31);
    for (int round = 0; round < 12; ++round) {
        const std::unique_ptr<Computer> killed = killedDuring("download", rng);
        ASSERT_TRUE(killed) << "round " << round;
        Computer &after = *killed;
        // Version 1 is the season as it was, 2 the one with Verl - EZ moved to day 2.
        const QByteArray version = after.stored("11u4");
        const int day = version == "1" ? 1 : 2;
        ASSERT_TRUE(version == "1" || version == "2") << version.constData();
        EXPECT_EQ(FindFixture(after.state->Grid, kWest, kVerl, kEz).dayIndex, day - 1) << "round " << round;
        EXPECT_EQ(after.verlEz(), kOwn) << "round " << round;
        EXPECT_EQ(after.stored("11e4"), QByteArray::number(day) + "|8|7|1|3||") << "round " << round;

        // One left behind by some earlier writer, and any the kill left.
        QFile abandoned(path("KTF1112.ini.ktf-abandoned.tmp"));
        ASSERT_TRUE(abandoned.open(QIODevice::WriteOnly));
        abandoned.close();
        ASSERT_TRUE(after.settings.WriteSetting(SecStart, "liga", QByteArray::number(round)));
        EXPECT_TRUE(QDir(dir.path()).entryList(temporaries, QDir::Files | QDir::Hidden).isEmpty())
            << "round " << round;
    }
}
