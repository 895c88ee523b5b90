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

#include <algorithm>
#include <memory>

using namespace ktf;

namespace {

constexpr int kWest = 4;
constexpr int kVerl = 8, kEz = 7;
// Day 1: SC Verl - Diduvuvuvud EZ not played yet, Trier - Lotte 2:2; day 2: EZ - Verl 1:0.
const QByteArray kSeason = "1|0508111530|8|7||;|0508111530|1|2|2|2;2|1208111530|7|8|1|0";
const QByteArray kPlayed = "1|0508111530|8|7|2|2;|0508111530|1|2|2|2;2|1208111530|7|8|1|0";
// Verl - EZ moved to day 2, behind the other match of that day.
const QByteArray kMoved = "1|0508111530|1|2|2|2;2|1208111530|7|8|1|0;|1408111930|8|7||";
const MatchValue kOwn{true, 1, 3};

struct Computer {
    explicit Computer(const QString &ini) : settings(ini), store(*state, settings, source, ui, clock) {}
    MatchValue verlEz() const
    {
        const FixturePlace at = FindFixture(state->Grid, kWest, kVerl, kEz);
        return at.found() ? ValueOf(state->Grid.get(at.slot, kWest, at.dayIndex)) : MatchValue{true, -9, -9};
    }
    bool download(const QByteArray &text)
    {
        source.answers = {text};
        return store.LoadSeasonData(status, kWest, true, 0);
    }
    // Types the own result into Verl - EZ on day 1 and applies it.
    bool typeOwn(const MatchValue &v = kOwn)
    {
        const DayRecords before = DayRecordsOf(state->Grid, kWest, 0);
        SetValue(*state->Grid.at(0, kWest, 0), v);
        return OwnResultsBook(*state, settings, store).SaveApplied(kWest, 0, before);
    }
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
    const DayRecords before = DayRecordsOf(other.state->Grid, kWest, 0);
    SetValue(*other.state->Grid.at(1, kWest, 0), {true, 0, 0});
    ASSERT_TRUE(OwnResultsBook(*other.state, other.settings, other.store).SaveApplied(kWest, 0, before));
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
        // Killed at a random point of one of its first applies.
        const test::KilledChild killed = test::KillDuringWork(
            QStringLiteral(KTF_OWN_RESULTS_CHILD), {QStringLiteral("churn"), home.settings.path()}, rng);
        ASSERT_GE(killed.done, killed.wanted);

        Computer after(home.settings.path());
        ASSERT_TRUE(after.store.LoadStoredSeasonData(after.status, kWest)) << "round " << round;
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
