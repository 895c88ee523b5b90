// Helper process of the data transfer tests.
//   transfer_child churn INI FILE_A FILE_B   imports A, B, A, B, ... into the
//                                            store, printing the file's letter
//                                            after each import, until killed
//   transfer_child load INI                  for each line read, runs five
//                                            times the start's settings loader
//                                            and a write of a data version, as
//                                            a download does; then prints a line
#include "core/data_transfer.h"
#include "core/program_settings.h"
#include "core/season_store.h"
#include "core/settings.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("load")) {
        ktf::SettingsStore settings(args[2]);
        char line[16];
        while (std::fgets(line, sizeof line, stdin)) {
            for (int run = 0; run < 5; ++run) {
                ktf::ProgramSettings program;
                std::array<qint32, 6> versions{};
                ktf::LoadProgramSettings(settings, program, versions);
                settings.WriteSetting(ktf::SecData, ktf::DataVersionKey(0), QByteArray::number(run));
            }
            std::printf(".\n");
            std::fflush(stdout);
        }
        return 0;
    }
    if (args.size() < 5 || args[1] != QStringLiteral("churn"))
        return 2;
    ktf::SettingsStore settings(args[2]);
    auto state = std::make_unique<ktf::SeasonState>();
    ktf::UnreachableSource offline;
    ktf::SilentUi ui;
    ktf::SilentStatus status;
    ktf::FixedClock clock(QDate(2012, 3, 1));
    ktf::SeasonStore store(*state, settings, offline, ui, clock);
    ktf::ProgramSettings program;
    ktf::DataImport import(settings, store, program, ui);
    for (int i = 0;; ++i) {
        const bool a = i % 2 == 0;
        if (import.ImportData(args[a ? 3 : 4], status, {}) != ktf::ImportResult::Imported)
            return 1;
        std::printf("%c\n", a ? 'A' : 'B');
        std::fflush(stdout);
    }
}
