// Cold start of the program against the yardstick, whole processes side by
// side: each iteration starts one process and waits for its end. The program
// ends after its first painted table (KTF_QUIT_AFTER_FIRST_TABLE), the
// yardstick after its first paint; each writes one line to its standard
// output at that moment. Time is the wall time from the start to that line;
// the counters are the wall time to the end of the process, its CPU time and
// its peak resident memory.
// bench/cold_start.sh prepares the settings folder and runs this with
// interleaved repetitions; it is not meant to be run alone.
#include "process_run.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double paintedSeconds = 0; // to the line at the first paint
    double wallSeconds = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    bool ok = false;
};

Run runOnce(const std::vector<std::string> &command)
{
    const ktf::bench::ProcessRun process = ktf::bench::RunProcess(command);
    Run run;
    run.paintedSeconds = process.lineSeconds.empty() ? 0 : process.lineSeconds.front();
    run.wallSeconds = process.wallSeconds;
    run.cpuMs = process.cpuMs;
    run.peakMiB = process.peakMiB;
    run.ok = !process.lineSeconds.empty() && process.exitedCleanly;
    return run;
}

void coldStart(benchmark::State &state, const std::vector<std::string> &command)
{
    double whole = 0, cpu = 0, peak = 0;
    for (auto _ : state) {
        const Run run = runOnce(command);
        if (!run.ok) {
            state.SkipWithError("the process did not paint or did not end cleanly");
            return;
        }
        state.SetIterationTime(run.paintedSeconds);
        whole += run.wallSeconds * 1e3;
        cpu += run.cpuMs;
        peak += run.peakMiB;
    }
    state.counters["process_ms"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = benchmark::Counter(peak, benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char **argv)
{
    // The program reads its settings from XDG_CONFIG_HOME, which the script
    // has set up with six stored leagues and no automatic network use.
    setenv("KTF_QUIT_AFTER_FIRST_TABLE", "1", 1);
    // One start per iteration; repetitions give the spread.
    const auto coldStartOf = [](const char *name, std::vector<std::string> command) {
        benchmark::RegisterBenchmark(name, coldStart, std::move(command))
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    coldStartOf("ColdStart/ktf", {KTF_EXE});
    coldStartOf("ColdStart/minimal_window", {KTF_MINIMAL_EXE});
    // The same window with one line of text: the fonts are set up too.
    coldStartOf("ColdStart/minimal_window_text", {KTF_MINIMAL_EXE, "--text"});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
