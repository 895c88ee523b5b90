// Helper process of the own results tests.
//   own_results_child churn INI   types results into the first fixture of
//                                 Regionalliga West's day 1 and applies them,
//                                 over and over, printing a line after each
//                                 apply, until killed
//   own_results_child download INI downloads Regionalliga West again and
//                                 again, the season alternately with Verl -
//                                 EZ on day 1 (data version 1) and moved to
//                                 day 2 (version 2), printing a line after
//                                 each download, until killed
#include "core/own_results_store.h"
#include "core/season_store.h"
#include "tests/support/scripted_source.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

int download(const QString &ini)
{
    const QByteArray seasons[] = {"1|0508111530|8|7||;|0508111530|1|2|2|2;2|1208111530|7|8|1|0",
                                  "1|0508111530|1|2|2|2;2|1208111530|7|8|1|0;|1408111930|8|7||"};
    ktf::SettingsStore settings(ini);
    auto state = std::make_unique<ktf::SeasonState>();
    ktf::test::ScriptedSource source;
    ktf::SilentUi ui;
    ktf::SilentStatus status;
    ktf::FixedClock clock(QDate(2011, 9, 1));
    ktf::SeasonStore store(*state, settings, source, ui, clock);
    for (int i = 0;; ++i) {
        source.answers = {seasons[i % 2]};
        source.versions = {i % 2 + 1};
        if (!store.LoadSeasonData(status, 4, true, 0) || !store.HoldsStoredCopy(4))
            return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    if (args[1] == QStringLiteral("download"))
        return download(args[2]);
    if (args[1] != QStringLiteral("churn"))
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
        ktf::DayRecords typed = ktf::DayRecordsOf(state->Grid, 4, 0);
        ktf::SetValue(typed[0], values[i % 4]);
        if (!book.SaveApplied(4, 0, typed))
            return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
