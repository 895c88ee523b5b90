// Opening the statistics window to the finished chart, on the offscreen
// platform: the window built and shown, the deferred position history of all
// six leagues computed with real event processing, the chart drawn.
#include "core/clock.h"
#include "core/settings.h"
#include "tests/support/grid_fixture.h"
#include "ui/stats/frmStats.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace ktf;

namespace {

void BM_OpenStatsWindow(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    const FixedClock clock(QDate(2011, 12, 20)); // mid-season: curve and boxes
    auto season = std::make_unique<SeasonState>();
    InitPositionColours(season->Colours);
    for (int l = 0; l < kLeagueCount; ++l) {
        test::FillRoundRobin(season->Grid, l, 19);
        ResetTeams(season->MainTable, l);
    }
    for (auto _ : state) {
        frmStats window(*season, settings, clock);
        QEventLoop loop;
        QObject::connect(&window, &frmStats::DataLoaded, &loop, &QEventLoop::quit);
        window.show();
        loop.exec();
        QCoreApplication::processEvents(); // the chart painted on screen
    }
}
BENCHMARK(BM_OpenStatsWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
