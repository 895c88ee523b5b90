// The web site's pages answered by a warm server: each kind of page through
// the router (the server's whole work for it), and the same pages as a phone
// gets them from a running ktf-server over loopback (connect, request, whole
// answer). The forecast page comes from the server's cache: it is asked for
// once before the runs. The real season when it is there, else the demo.
#include "server/demo_season.h"
#include "server/forecast_cache.h"
#include "server/request_router.h"
#include "server/season_library.h"

#include "core/clock.h"
#include "core/season_records.h"
#include "core/ui_ports.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ktf;

namespace {

const char *const kPages[] = {
    "/ktf/",
    "/ktf/?l=1&d=20",
    "/ktf/?l=1&d=20&v=form",
    "/ktf/?l=1&d=20&v=cross",
    "/ktf/?l=1&d=20&c=0",
    "/ktf/?l=1&d=25&v=forecast",
};

// The season folder: the real one, else the demo written once.
QString dataDir()
{
    static QTemporaryDir demo;
    static const QString dir = [] {
        const QString real = QStringLiteral(KTF_SEASON_DATA_DIR);
        if (QFile::exists(real + QStringLiteral("/league0.txt")))
            return real;
        QString error;
        DemoSeason(20).WriteAll(demo.path(), &error);
        return demo.path();
    }();
    return dir;
}

void BM_SitePageFromRouter(benchmark::State &state)
{
    SeasonLibrary library;
    QString error;
    if (!library.Load(dataDir(), &error)) {
        state.SkipWithError("no season");
        return;
    }
    RequestRouter router(library);
    const QByteArray target = kPages[state.range(0)];
    state.SetLabel(target.constData());
    router.Route(target, "h"); // warm: season read, forecast kept
    qint64 bytes = 0;
    for (auto _ : state) {
        const HttpAnswer a = router.Route(target, "h");
        if (a.status != 200) {
            state.SkipWithError("not answered");
            break;
        }
        bytes += a.body.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SitePageFromRouter)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// What the worker thread does once per (league, day): the bounds and 20,000
// runs of the 1. Bundesliga as of day 25, on one thread.
void BM_SiteForecastComputed(benchmark::State &state)
{
    SeasonLibrary library;
    QString error;
    if (!library.Load(dataDir(), &error)) {
        state.SkipWithError("no season");
        return;
    }
    SeasonState season;
    SilentStatus status;
    SilentUi ui;
    ParseSeasonRecords(season.Grid, season.MainTable, library.league(0).records, 0, status, ui);
    const SystemClock clock;
    qint16 day = 25;
    const ForecastState st = MakeForecastState(season.Grid, season.MainTable, 0, day, clock);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeSiteForecast(st));
}
BENCHMARK(BM_SiteForecastComputed)->Unit(benchmark::kMillisecond);

QByteArray get(quint16 port, const QByteArray &target)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(10000))
        return {};
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(10000))
        answer += socket.readAll();
    return answer;
}

QProcess *g_server = nullptr;

void BM_SitePageOverHttp(benchmark::State &state)
{
    static quint16 port = 0;
    if (!g_server) {
        g_server = new QProcess;
        QProcess &server = *g_server;
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start(QStringLiteral(KTF_SERVER_EXE),
                     {QStringLiteral("--data"), dataDir(), QStringLiteral("--port"), QStringLiteral("0")});
        QByteArray line;
        if (server.waitForReadyRead(20000))
            line = server.readLine().trimmed();
        if (!line.startsWith("listening on ")) {
            state.SkipWithError("ktf-server did not start");
            return;
        }
        port = line.mid(line.lastIndexOf(':') + 1).toUShort();
    }
    const QByteArray target = kPages[state.range(0)];
    state.SetLabel(target.constData());
    get(port, target); // warm
    for (auto _ : state) {
        if (!get(port, target).startsWith("HTTP/1.1 200 OK")) {
            state.SkipWithError("not answered");
            break;
        }
    }
}
BENCHMARK(BM_SitePageOverHttp)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_server) {
        g_server->terminate();
        g_server->waitForFinished(20000);
        delete g_server;
    }
    return 0;
}
