#include "core/clock.h"
#include "core/league_model.h"
#include "core/settings.h"
#include "ui/main/frmMain.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ktf::SystemClock clock;
    ktf::SettingsStore settings;
    auto season = std::make_unique<ktf::SeasonState>(); // the grid is large: not on the stack
    ktf::InitPositionColours(season->Colours);
    ktf::frmMain window(*season, settings, clock);
    window.show();
    window.ShowLeague(4);
    return app.exec();
}
