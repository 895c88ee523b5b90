// ktf-cli: builds the services the program would use and runs one command.
#include "cli_app.h"
#include "core/server_replies.h"

#include <QCoreApplication>

namespace {

// Until the tool is wired to the data server, a download has no connection.
class NoNetwork final : public ktf::SeasonSource {
public:
    QByteArray FetchSeasonData(ktf::StatusPort &, int, qint32) override
    {
        return ktf::NoConnectionText();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ktf::SystemClock clock;
    ktf::SettingsStore settings;
    ktf::SeasonState state;
    NoNetwork network;
    ktf::CliApp cli(clock, settings, state, network);
    return cli.run(app.arguments().mid(1));
}
