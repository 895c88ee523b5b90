// Benchmarks of the table engine and the scrambling.
#include "core/club_page.h"
#include "core/cross_table.h"
#include "core/position_history.h"
#include "core/scramble.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/table_engine.h"
#include "core/table_views.h"
#include "tests/support/grid_fixture.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ktf;

namespace {

const FixedClock kClock(QDate(2012, 6, 1));

MatchGrid &fullSeason()
{
    static MatchGrid grid = [] {
        MatchGrid g;
        for (int l = 0; l < kLeagueCount; ++l)
            test::FillRoundRobin(g, l, MatchDayCount(l));
        return g;
    }();
    return grid;
}

void BM_ComputeTable38Days(benchmark::State &state)
{
    const MatchGrid &g = fullSeason();
    LeagueTable t;
    for (auto _ : state) {
        qint16 upto = 38;
        ComputeTable(t, g, 2, upto, kClock);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_ComputeTable38Days);

// The views of the 1. Bundesliga after day 34: home, away, first half,
// second half, form (5 days), by the argument 0..4.
void BM_ViewTableDay34(benchmark::State &state)
{
    const MatchGrid &g = fullSeason();
    const TableViewChoice choice{TableViewKind(state.range(0)), kFormDaysDefault};
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeViewTable(g, 0, 34, choice));
}
BENCHMARK(BM_ViewTableDay34)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_CrossTableDay34(benchmark::State &state)
{
    const MatchGrid &g = fullSeason();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeCrossTable(g, 0, 34));
}
BENCHMARK(BM_CrossTableDay34)->Unit(benchmark::kMicrosecond);

// A club's page: its 34 days and its position after each of them.
void BM_ClubPageDay34(benchmark::State &state)
{
    const MatchGrid &g = fullSeason();
    LeagueTable main;
    ResetTeams(main, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeClubPage(g, main, 0, 3, 34));
}
BENCHMARK(BM_ClubPageDay34)->Unit(benchmark::kMicrosecond);

void BM_RankTable(benchmark::State &state)
{
    LeagueTable t;
    qint16 upto = 38;
    ComputeTable(t, fullSeason(), 2, upto, kClock);
    for (auto _ : state) {
        RankTable(t, 2);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_RankTable);

void BM_PositionHistory228(benchmark::State &state)
{
    const MatchGrid &g = fullSeason();
    for (auto _ : state) {
        for (int l = 0; l < kLeagueCount; ++l)
            for (qint16 d = 1; d <= 38; ++d)
                benchmark::DoNotOptimize(ComputeTableAt(g, d, l, kClock));
    }
}
BENCHMARK(BM_PositionHistory228)->Unit(benchmark::kMillisecond);

// The same 228 ranked tables as the statistics fill them, day by day from
// running counts, with a no-op event pump.
void BM_ComputePositionHistory(benchmark::State &state)
{
    const MatchGrid &g = fullSeason();
    PositionHistory history;
    const LeagueTable main; // no deductions
    SilentUi ui;
    for (auto _ : state) {
        ComputePositionHistory(history, g, main, ui);
        benchmark::DoNotOptimize(history);
    }
}
BENCHMARK(BM_ComputePositionHistory)->Unit(benchmark::kMillisecond);

void BM_ScrambleText30KB(benchmark::State &state)
{
    QByteArray text(30 * 1024, 'a');
    for (int i = 0; i < text.size(); ++i)
        text[i] = char(i * 31);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScrambleText(text));
}
BENCHMARK(BM_ScrambleText30KB);

// One league's stored copy written into a store that holds all six leagues.
void BM_WriteSettingSeasonCopy(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    QByteArray records;
    for (int i = 0; i < 380; ++i)
        records += (i ? "|" : "") + QByteArray("Wahr;13.08.11 15:30;1;2;Hamburger SV;Borussia Dortmund");
    const QByteArray value = ScrambleText(records);
    for (int l = 0; l < kLeagueCount; ++l)
        store.WriteSetting(SecData, "11" + QByteArray::number(l), value);
    // Two copies in turn: a value equal to the stored one never reaches the disk.
    const QByteArray other = ScrambleText(QByteArray(records).replace("Wahr;13", "Wahr;14"));
    bool flip = false;
    for (auto _ : state) {
        if (!store.WriteSetting(SecData, "114", (flip = !flip) ? other : value))
            state.SkipWithError("the write failed");
    }
}
BENCHMARK(BM_WriteSettingSeasonCopy)->Unit(benchmark::kMillisecond);

// The same copy again: the store sees it is stored and leaves the file alone.
void BM_WriteSettingUnchanged(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    const QByteArray value = ScrambleText(QByteArray(30000, 'x'));
    for (int l = 0; l < kLeagueCount; ++l)
        store.WriteSetting(SecData, "11" + QByteArray::number(l), value);
    for (auto _ : state)
        store.WriteSetting(SecData, "114", value);
}
BENCHMARK(BM_WriteSettingUnchanged)->Unit(benchmark::kMicrosecond);

// Reading a settings file with six season copies, as every start does.
void BM_ParseSettingsFileSixLeagues(benchmark::State &state)
{
    QByteArray records;
    for (int i = 0; i < 380; ++i)
        records += (i ? "|" : "") + QByteArray("Wahr;13.08.11 15:30;1;2;Hamburger SV;Borussia Dortmund");
    SettingsValues values;
    for (int l = 0; l < kLeagueCount; ++l)
        values["Data"]["11" + QByteArray::number(l)] = ScrambleText(records);
    const QByteArray file = SerializeSettingsFile(values);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseSettingsFile(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ParseSettingsFileSixLeagues)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
