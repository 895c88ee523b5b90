// ktf-cli: builds the services the program would use and runs one command.
#include "cli_app.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // Printing lays text out in fonts, which takes Qt's GUI part; it draws on
    // the offscreen platform, so no display is needed.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "print") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    ktf::SystemClock clock;
    ktf::SettingsStore settings;
    auto state = std::make_unique<ktf::SeasonState>(); // the grid is large: not on the stack
    ktf::InitPositionColours(state->Colours);           // as the program sets them at start
    ktf::CliApp cli(clock, settings, *state);
    return cli.run(QCoreApplication::arguments().mid(1));
}
