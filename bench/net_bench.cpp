// FetchPage of a whole league's season data from ktf-server over loopback.
// The server runs as its own process on demo data written for the run.
#include "net/page_fetcher.h"

#include "core/clock.h"
#include "core/program_settings.h"
#include "server/demo_season.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ktf;

namespace {

void BM_FetchLeague(benchmark::State &state)
{
    QTemporaryDir dir;
    QString error;
    if (!DemoSeason().WriteAll(dir.path(), &error)) {
        state.SkipWithError("cannot write the demo season");
        return;
    }
    QProcess server;
    // The server's request log would flood the terminal; it goes nowhere.
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral(KTF_SERVER_EXE),
                 {QStringLiteral("--data"), dir.path(), QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray line;
    if (server.waitForReadyRead(20000))
        line = server.readLine().trimmed();
    if (!line.startsWith("listening on ")) {
        state.SkipWithError("ktf-server did not start");
        return;
    }

    ProgramSettings settings;
    SystemClock clock;
    PageFetcher fetcher(settings, line.mid(13), clock);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray answer = fetcher.FetchPage("/ktf/ud/gd1112.php?l=3&ui=0", true, "fallback");
        if (answer.size() < 1000) {
            state.SkipWithError("no season data");
            break;
        }
        bytes += answer.size();
    }
    state.SetBytesProcessed(bytes);
    server.terminate();
    server.waitForFinished(20000);
}
BENCHMARK(BM_FetchLeague)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
