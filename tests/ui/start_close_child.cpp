// The program's start as the program wires it, with the window closed by
// "the user" as soon as a season request is under way. Ends with what the
// program would: 0 when the window was closed during the start, 3 when the
// start ran to its end regardless. The settings file is the user's in
// $XDG_CONFIG_HOME, the data server is KTF_SERVER, else its own server.
#include "core/clock.h"
#include "core/league_model.h"
#include "core/program_settings.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "net/client_platform.h"
#include "net/data_service.h"
#include "net/is_online.h"
#include "net/page_fetcher.h"
#include "net/server_choice.h"
#include "ui/common/WidgetUiPort.h"
#include "ui/common/ctrStatusProgressBar.h"
#include "ui/main/StartUp.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ktf::SystemClock clock;
    ktf::SettingsStore settings(ktf::SettingsStore::DefaultPath());
    auto season = std::make_unique<ktf::SeasonState>();
    ktf::ProgramSettings program;
    ktf::ServerChoice servers(settings, ktf::OwnServer::FindBeside(QStringLiteral(KTF_PROGRAM_DIR)),
                              ktf::OwnServer::PreferredPort());
    ktf::PageFetcher fetcher(program, servers, clock);
    ktf::DataService network(fetcher);
    ktf::WidgetUiPort ui;
    ktf::SeasonStore store(*season, settings, network, ui, clock);
    const ktf::QtClientPlatform platform;
    ktf::StartUp start({settings, program, *season, clock, network, store, ui, platform,
                        [&] { return ktf::IsOnline(fetcher.serverAddress()); }, {},
                        [&] {
                            network.Abandon();
                            ui.Silence();
                        }});
    // KTF_CLOSE_AT=own-server: closed while the own server is starting.
    const bool atOwnServer = qEnvironmentVariable("KTF_CLOSE_AT") == QStringLiteral("own-server");
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &start.Window(), [&] {
        if (atOwnServer ? servers.Own() != nullptr
                        : start.Window().StatusBar().Text() == QStringLiteral("Download..."))
            start.Window().close();
    });
    watch.start(20);
    start.Run();
    return start.Window().ClosedDuringStart() ? 0 : 3;
}
