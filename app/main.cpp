// Builds the program's objects and wires them together: the settings store,
// the season data, the data service, the season store and the main window.
#include "core/client_id.h"
#include "core/clock.h"
#include "core/league_model.h"
#include "core/program_settings.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "net/client_platform.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "net/server_address.h"
#include "ui/common/WidgetUiPort.h"
#include "ui/common/ctrStatusProgressBar.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Ties the windows to the menu entry and icon that the package installs.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.kicktafel.ktf"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("de.kicktafel.ktf")));
    ktf::SystemClock clock;
    ktf::SettingsStore settings;
    auto season = std::make_unique<ktf::SeasonState>(); // the grid is large: not on the stack
    ktf::InitPositionColours(season->Colours);

    ktf::ProgramSettings program;
    ktf::LoadProgramSettings(settings, program, season->DataVersion);
    ktf::EnsureClientIds(settings, program, ktf::QtClientPlatform());
    ktf::PageFetcher fetcher(program, ktf::ConfiguredServerAddress(settings), clock);
    ktf::DataService network(fetcher, settings, season->DataVersion);
    ktf::WidgetUiPort ui;
    ktf::SeasonStore store(*season, settings, network, ui, clock);

    ktf::frmMain window(*season, settings, clock);
    window.show();
    // Each league from its stored copy, or from the data server when there is none.
    for (int league = 0; league < ktf::kLeagueCount; ++league)
        store.LoadSeasonData(window.StatusBar(), league, false, 0);
    window.ShowLeague(4);
    return app.exec();
}
