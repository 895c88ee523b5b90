// Helper process of the own results tests.
//   own_results_child churn INI   types results into the first fixture of
//                                 Regionalliga West's day 1 and applies them,
//                                 over and over, printing a line after each
//                                 apply, until killed
#include "core/own_results_store.h"
#include "core/season_store.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args[1] != QStringLiteral("churn"))
        return 2;
    ktf::SettingsStore settings(args[2]);
    auto state = std::make_unique<ktf::SeasonState>();
    ktf::UnreachableSource offline;
    ktf::SilentUi ui;
    ktf::SilentStatus status;
    ktf::FixedClock clock(QDate(2011, 9, 1));
    ktf::SeasonStore store(*state, settings, offline, ui, clock);
    if (!store.LoadStoredSeasonData(status, 4))
        return 1;
    ktf::OwnResultsBook book(*state, settings, store);
    const ktf::MatchValue values[] = {{true, 1, 3}, {false, -1, -1}, {true, 0, 0}, {true, 4, 1}};
    for (int i = 0;; ++i) {
        const ktf::DayRecords before = ktf::DayRecordsOf(state->Grid, 4, 0);
        ktf::SetValue(*state->Grid.at(0, 4, 0), values[i % 4]);
        if (!book.SaveApplied(4, 0, before))
            return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
