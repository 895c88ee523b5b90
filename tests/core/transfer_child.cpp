// Helper process of the data transfer tests.
//   transfer_child churn INI FILE_A FILE_B   imports A, B, A, B, ... into the
//                                            store, printing the file's letter
//                                            after each import, until killed
#include "core/data_transfer.h"
#include "core/season_store.h"
#include "core/settings.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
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
