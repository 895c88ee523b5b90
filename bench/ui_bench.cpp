// Benchmarks of the windows, on the offscreen platform. Those of the main
// window's table view measure the work of a redraw (two tables computed,
// every control of the table and the fixture list updated); painting happens
// later in the event loop and is not part of it.
#include "core/clock.h"
#include "core/settings.h"
#include "tests/support/grid_fixture.h"
#include "ui/main/frmMain.h"
#include "ui/stats/frmStats.h"
#include "ui/views/frmViews.h"
#include "tests/support/recording_ports.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace ktf;

namespace {

struct Window {
    Window() : settings(dir.filePath(QStringLiteral("KTF1112.ini")))
    {
        InitPositionColours(season->Colours);
        for (int l = 0; l < kLeagueCount; ++l)
            test::FillRoundRobin(season->Grid, l, MatchDayCount(l));
        window = std::make_unique<frmMain>(*season, settings, clock);
        window->show();
        window->ShowLeague(2); // 20 clubs, 38 days, all played
    }
    QTemporaryDir dir;
    SettingsStore settings;
    FixedClock clock{QDate(2012, 6, 1)};
    std::unique_ptr<SeasonState> season = std::make_unique<SeasonState>();
    std::unique_ptr<frmMain> window;
};

Window &window()
{
    static Window w;
    return w;
}

// The day already shown: the lists are in step, one redraw.
void BM_ShowTable38Days(benchmark::State &state)
{
    frmMain &w = *window().window;
    for (auto _ : state) {
        qint16 day = 38;
        w.ShowTable(2, day);
    }
}
BENCHMARK(BM_ShowTable38Days)->Unit(benchmark::kMicrosecond);

// Alternating days: each call first brings both match-day lists to the day,
// then redraws once, with changed numbers in most cells.
void BM_ShowTableChangingDay(benchmark::State &state)
{
    frmMain &w = *window().window;
    qint16 next = 37;
    for (auto _ : state) {
        qint16 day = next;
        w.ShowTable(2, day);
        next = next == 37 ? 38 : 37;
    }
}
BENCHMARK(BM_ShowTableChangingDay)->Unit(benchmark::kMicrosecond);

// A league change: main table, lists, pictures and the redraw.
void BM_UpdateData(benchmark::State &state)
{
    frmMain &w = *window().window;
    for (auto _ : state) {
        qint16 league = 2;
        w.UpdateData(league);
    }
}
BENCHMARK(BM_UpdateData)->Unit(benchmark::kMicrosecond);

// Opening the statistics window to the finished chart: the window built and
// shown, the deferred position history of all six leagues computed with real
// event processing, the chart drawn and painted.
void BM_OpenStatsWindow(benchmark::State &state)
{
    Window &w = window();
    const FixedClock midSeason(QDate(2011, 12, 20)); // curve and reachable boxes
    auto season = std::make_unique<SeasonState>();
    InitPositionColours(season->Colours);
    for (int l = 0; l < kLeagueCount; ++l) {
        test::FillRoundRobin(season->Grid, l, 19);
        ResetTeams(season->MainTable, l);
    }
    for (auto _ : state) {
        frmStats stats(*season, w.settings, midSeason);
        QEventLoop loop;
        QObject::connect(&stats, &frmStats::DataLoaded, &loop, &QEventLoop::quit);
        stats.show();
        loop.exec();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenStatsWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the views window on a view: built, filled with the 3. Liga's
// table view (argument 0..6: the window's pages) after day 38, shown and painted.
void BM_OpenViewsWindow(benchmark::State &state)
{
    Window &w = window();
    test::RecordingUi ui;
    const auto page = frmViews::Page(state.range(0));
    for (auto _ : state) {
        frmViews views({*w.season, w.settings, w.clock, ui, {}}, nullptr);
        views.ShowLeagueDay(2, 38);
        views.ShowPage(page);
        views.show();
        views.repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenViewsWindow)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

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
