// The first start of an installed program as a new user meets it: an empty
// settings folder, automatic update check and download on (the defaults), no
// data server named, so the program starts its own beside it at the first
// request and downloads every league through it. Each iteration is one whole
// process in a fresh settings folder; the time is the wall time to the first
// painted table, the counter window_ms the time to the window's first paint,
// and process_ms the time to the end of the process.
//   bench_first_start [benchmark options]
// Run it from a release build; compare with bench/cold_start.sh (a start with
// stored leagues and no network).
#include "process_run.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void firstStart(benchmark::State &state)
{
    double window = 0, whole = 0, cpu = 0;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (auto _ : state) {
        state.PauseTiming();
        std::string home = (base / "ktf-first-start-XXXXXX").string();
        if (!mkdtemp(home.data())) {
            state.SkipWithError("no settings folder");
            return;
        }
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        state.ResumeTiming();
        const ktf::bench::ProcessRun run = ktf::bench::RunProcess({KTF_EXE});
        std::filesystem::remove_all(home);
        // "window painted", then "first table painted".
        if (run.lineSeconds.size() != 2 || !run.exitedCleanly) {
            state.SkipWithError("the program did not paint its window and table or did not end cleanly");
            return;
        }
        state.SetIterationTime(run.lineSeconds[1]);
        window += run.lineSeconds[0] * 1e3;
        whole += run.wallSeconds * 1e3;
        cpu += run.cpuMs;
    }
    state.counters["window_ms"] = benchmark::Counter(window, benchmark::Counter::kAvgIterations);
    state.counters["process_ms"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("KTF_QUIT_AFTER_FIRST_TABLE", "1", 1);
    setenv("KTF_TELL_WINDOW_PAINTED", "1", 1);
    unsetenv("KTF_SERVER");
    setenv("KTF_OWN_SERVER_PORT", "0", 1); // any free port: nothing contends for 41112
    benchmark::RegisterBenchmark("FirstStart/own_server_update_and_download", firstStart)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
