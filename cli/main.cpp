// ktf-cli: builds the services the program would use and runs one command.
#include "cli_app.h"
#include "core/file_names.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // A PDF is drawn with fonts, which takes Qt's GUI part; it draws on the
    // offscreen platform, so no display is needed.
    std::unique_ptr<QCoreApplication> app;
    // The option is recognised as the command's parser does: with one dash
    // or two, its value after a blank or "=".
    const bool drawsPdf = argc > 1 && std::strcmp(argv[1], "print") == 0 &&
                          std::any_of(argv + 2, argv + argc, [](const char *a) {
                              const char *name = a[0] == '-' ? a + (a[1] == '-' ? 2 : 1) : a;
                              return name != a && (std::strcmp(name, "pdf") == 0 ||
                                                    std::strncmp(name, "pdf=", 4) == 0);
                          });
    if (drawsPdf) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    ktf::SystemClock clock;
    std::unique_ptr<ktf::SettingsStore> settings; // opened by the command that needs it
    auto state = std::make_unique<ktf::SeasonState>(); // the grid is large: not on the stack
    ktf::InitPositionColours(state->Colours);           // as the program sets them at start
    ktf::CliApp cli(
        clock,
        [&settings]() -> ktf::SettingsStore & {
            if (!settings)
                settings = std::make_unique<ktf::SettingsStore>();
            return *settings;
        },
        *state);
    // Read as file names are (QCoreApplication::arguments() would turn each
    // byte that is no UTF-8 into U+FFFD): a file name argument names exactly
    // the file of its bytes. The application has taken its own options out.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << ktf::DecodeFileName(argv[i]);
    return cli.run(args);
}
