// Builds the program's objects and wires them together: the settings store,
// the season data, the data service, the season store and the start-up,
// which builds the main window and runs until the first table is shown.
#include "start_ahead.h"
#include "core/clock.h"
#include "core/data_transfer.h"
#include "core/league_model.h"
#include "core/program_settings.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "net/client_platform.h"
#include "net/data_service.h"
#include "net/is_online.h"
#include "net/page_fetcher.h"
#include "net/server_choice.h"
#include "output/current_printer.h"
#include "ui/common/FocusMark.h"
#include "ui/common/WidgetUiPort.h"
#include "ui/common/german_qt_texts.h"
#include "ui/dialogs/PrintLeague.h"
#include "ui/dialogs/frmUpdate.h"
#include "ui/main/FirstTableWatch.h"
#include "ui/main/MainCommands.h"
#include "ui/main/StartUp.h"
#include "ui/main/frmMain.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    ktf::StartAhead ahead(ktf::StartUp::kFirstLeague);
    QApplication app(argc, argv);
    ahead.ApplicationReady();
    // Before the first window, so that no window has to be told of a new language.
    ktf::InstallGermanQtTexts();
    ktf::FocusMark::Install();
    // Ties the windows to the menu entry and icon that the package installs.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.kicktafel.ktf"));
    ktf::SystemClock clock;
    const std::unique_ptr<ktf::SettingsStore> settingsStore = ahead.TakeSettings();
    ktf::SettingsStore &settings = *settingsStore;
    auto season = std::make_unique<ktf::SeasonState>(); // the grid is large: not on the stack
    ktf::ProgramSettings program;
    // Asked at every request, so that a server address set in the options
    // applies at once; without one, the program's own server beside it is
    // started at the first request and ends with the program.
    ktf::ServerChoice servers(settings);
    ktf::PageFetcher fetcher(program, servers, clock);
    ktf::DataService network(fetcher);
    ktf::WidgetUiPort ui;
    ktf::SeasonStore store(*season, settings, network, ui, clock);
    store.UseDecodedCopies(ahead.TakeDecodedCopies());
    const ktf::QtClientPlatform platform;

    // The update window that the version check opens: not modal, destroyed when closed.
    // Closing the window during the start ends the requests at once; their
    // failures are no news for a user who has left.
    ktf::StartUp start({settings, program, *season, clock, network, store, ui, platform,
                        [&] { return ktf::IsOnline(fetcher.serverAddress()); },
                        [&] { (new ktf::frmUpdate(network, ui, &start.Window()))->show(); },
                        [&] {
                            network.Abandon();
                            ui.Silence();
                        }});
    ktf::FirstTableWatch::InstallIfAsked(start.Window());
    // The printer is set up at the first print, not at every start.
    std::unique_ptr<ktf::CurrentPrinter> printer;
    const auto currentPrinter = [&]() -> ktf::CurrentPrinter & {
        if (!printer)
            printer = std::make_unique<ktf::CurrentPrinter>();
        return *printer;
    };
    QObject::connect(&start.Window(), &ktf::frmMain::PrintRequested, &start.Window(),
                     [&](qint16 day, qint16 league, bool table, bool matchDay) {
                         ktf::PrintLeague(day, league, table, matchDay,
                                          {*season, clock, currentPrinter(), ui});
                     });
    // The windows and links of the main window's commands.
    ktf::DataImport import(settings, store, program, ui);
    new ktf::MainCommands(start.Window(), {*season, settings, program, clock, network, ui, ui, import,
                                           nullptr, currentPrinter,
                                           [&servers] { return servers.SiteAddress(); }});
    // Before the window is shown, now that its pictures have been read aside.
    QApplication::setWindowIcon(ahead.TakeProgramIcon());
    start.Run();
    // Closed before the first table was shown: nothing is left to do, and
    // every store write has either been made whole or not begun.
    const int result = start.Window().ClosedDuringStart() ? 0 : app.exec();
    ahead.Finish(); // before the application object goes
    return result;
}
