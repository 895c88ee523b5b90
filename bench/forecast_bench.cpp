// Benchmarks of the season forecast on the real season (shared test data):
// exact bounds of Regionalliga West as of day 20, of every league at every
// match day, 100,000 simulated runs on one and on two cores, and the time to
// the window's first estimate.
#include "core/forecast_bounds.h"
#include "core/forecast_simulation.h"
#include "tests/support/season_text_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <future>
#include <thread>

using namespace ktf;

namespace {

const FixedClock kClock(QDate(2012, 6, 1));

// The real leagues, loaded once; a league without a file stays empty.
const MatchGrid &realSeason()
{
    static const MatchGrid *grid = [] {
        auto *g = new MatchGrid;
        for (int l = 0; l < kLeagueCount; ++l)
            test::LoadSeasonText(*g, l, QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(l));
        return g;
    }();
    return *grid;
}

ForecastState stateOf(int league, int day)
{
    LeagueTable main;
    qint16 d = qint16(day);
    return MakeForecastState(realSeason(), main, league, d, kClock);
}

void BM_BoundsWestDay20(benchmark::State &state)
{
    const ForecastState st = stateOf(4, 20);
    if (st.open.empty()) {
        state.SkipWithError("no season data");
        return;
    }
    state.counters["open"] = double(st.open.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(ExactPlaceBounds(st));
}
BENCHMARK(BM_BoundsWestDay20)->Unit(benchmark::kMillisecond);

// Every league of the data at every one of its match days, one after another.
// A state still open after 5 s is cancelled and counted in "over5s" (its
// time is left out of the total), so that a hard state cannot stall the run.
void BM_BoundsEveryLeagueEveryDay(benchmark::State &state)
{
    std::vector<ForecastState> states;
    for (int l = 0; l < kLeagueCount; ++l)
        for (int d = 1; d <= MatchDayCount(l); ++d)
            if (ForecastState st = stateOf(l, d); st.complete && st.clubs)
                states.push_back(std::move(st));
    state.counters["states"] = double(states.size());
    for (auto _ : state) {
        int over = 0;
        double seconds = 0;
        for (const ForecastState &st : states) {
            std::atomic<bool> cancel{false};
            const auto start = std::chrono::steady_clock::now();
            auto work = std::async(std::launch::async, [&] { return ExactPlaceBounds(st, &cancel); });
            if (work.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
                cancel = true;
                ++over;
            } else {
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            work.get();
        }
        state.counters["over5s"] = over;
        state.counters["finished_ms"] = seconds * 1000;
    }
}
BENCHMARK(BM_BoundsEveryLeagueEveryDay)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100,000 runs of Regionalliga West as of day 20 on `threads` threads.
void BM_Simulate100k(benchmark::State &state)
{
    const ForecastState st = stateOf(4, 20);
    const int threads = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SimulateForecast(st, 100000, 19, threads));
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Simulate100k)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's first estimate: from the grid to the counts of the first
// block, as the window starts its work (the state made, the simulation on
// every core, stopped once the first block is in).
void BM_FirstEstimateWestDay20(benchmark::State &state)
{
    realSeason();
    for (auto _ : state) {
        const ForecastState st = stateOf(4, 20);
        std::atomic<bool> cancel{false};
        quint64 first = 0;
        SimulateForecast(st, 100000, 19, 0, &cancel, [&](const ForecastCounts &c) {
            if (!first)
                first = c.runs;
            cancel = true;
        });
        benchmark::DoNotOptimize(first);
    }
}
BENCHMARK(BM_FirstEstimateWestDay20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
