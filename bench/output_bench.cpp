// Benchmarks of the HTML export and the print job on a whole played season
// (3. Liga, 20 clubs, last match day).
#include "core/clock.h"
#include "core/league_model.h"
#include "output/html_export.h"
#include "output/print_job.h"
#include "output/text_printer.h"
#include "tests/support/grid_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace ktf;

namespace {

// A fixed clock makes any date the exports print the same on every run, so each iteration produces
// the same text.
const FixedClock kClock(QDateTime(QDate(2012, 6, 1), QTime(12, 0)));

const SeasonState &season()
{
    // Built once, on the first call, and shared by both benchmarks: the function-local static
    // keeps the season's construction out of their timed loops.
    static const std::unique_ptr<SeasonState> s = [] {
        auto state = std::make_unique<SeasonState>();
        InitPositionColours(state->Colours);
        for (int l = 0; l < kLeagueCount; ++l) {
            // Each league gets a full round robin up to its last match day, with its main table
            // reset afterwards.
            test::FillRoundRobin(state->Grid, l, MatchDayCount(l));
            ResetTeams(state->MainTable, l);
        }
        return state;
    }();
    return *s;
}

void BM_HtmlExportFile(benchmark::State &state)
{
    const HtmlExport html(season(), kClock, "http://127.0.0.1:41112/ktf/");
    for (auto _ : state)
        benchmark::DoNotOptimize(html.FileContent(2, 37, 4, true, true));
}
BENCHMARK(BM_HtmlExportFile);

void BM_PrintJobLines(benchmark::State &state)
{
    const PrintSource source{season().Grid, season().MainTable, kClock};
    for (auto _ : state) {
        // A fresh printer on each iteration, so every run times one whole print job starting from
        // an empty printer.
        TextPrinter printer;
        PrintLeagueJob(printer, source, 38, 2, true, true);
        benchmark::DoNotOptimize(printer.Lines().size());
    }
}
BENCHMARK(BM_PrintJobLines);

} // namespace

BENCHMARK_MAIN();
