// ktf-cli: builds the services the program would use and runs one command.
#include "cli_app.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ktf::SystemClock clock;
    ktf::SettingsStore settings;
    auto state = std::make_unique<ktf::SeasonState>(); // the grid is large: not on the stack
    ktf::CliApp cli(clock, settings, *state);
    return cli.run(app.arguments().mid(1));
}
