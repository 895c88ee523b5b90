// Benchmarks of the season store: parsing a full league's server text, saving
// it to the settings store and loading it back, with a no-op event pump.
#include "core/own_results_store.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/recording_ports.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ktf;

namespace {

constexpr int kLeague = 2; // 20 teams: 38 days of 10 matches, 380 records

// The server's record text of a complete double round robin of the league.
QByteArray fullSeasonText()
{
    MatchGrid grid;
    test::FillRoundRobin(grid, kLeague, 38);
    const QList<Text> teams = DefaultTeamList(kLeague);
    QList<QByteArray> records;
    for (int d = 0; d < 38; ++d) {
        for (int s = 0; s < 10; ++s) {
            const MatchRecord &r = grid.get(s, kLeague, d);
            const QByteArray k = r.KickOff; // dd.mm.yy hh:mm
            const QByteArray date = k.mid(0, 2) + k.mid(3, 2) + k.mid(6, 2) + k.mid(9, 2) + k.mid(12, 2);
            records.append(QByteArray::number(d + 1) + '|' + date + '|' +
                           QByteArray::number(teams.indexOf(r.HomeTeam)) + '|' +
                           QByteArray::number(teams.indexOf(r.AwayTeam)) + '|' +
                           QByteArray::number(r.HomeGoals) + '|' + QByteArray::number(r.AwayGoals));
        }
    }
    return records.join(';');
}

// A settings store holding all six leagues, as a user's store does.
struct Fixture {
    Fixture()
        : settings(dir.filePath(QStringLiteral("KTF1112.ini"))),
          store(state, settings, source, ui, clock)
    {
        for (int l = 0; l < kLeagueCount; ++l) {
            test::FillRoundRobin(state.Grid, l, 20);
            store.SaveSeasonData(l);
        }
    }
    QTemporaryDir dir;
    SettingsStore settings;
    SeasonState state;
    UnreachableSource source;
    SilentUi ui;
    SilentStatus status;
    FixedClock clock{QDate(2012, 1, 1)};
    SeasonStore store;
};

void BM_ParseSeasonData380(benchmark::State &st)
{
    Fixture f;
    const QByteArray text = fullSeasonText();
    for (auto _ : st)
        f.store.ParseSeasonData(text, f.status, kLeague);
    if (f.state.Grid.get(9, kLeague, 37).HomeTeam.isEmpty())
        st.SkipWithError("the text did not fill the last slot");
}
BENCHMARK(BM_ParseSeasonData380)->Unit(benchmark::kMicrosecond);

void BM_SaveSeasonData(benchmark::State &st)
{
    Fixture f;
    // A changed goal each time: an unchanged copy would not be written at all.
    MatchRecord &match = *f.state.Grid.at(0, kLeague, 0);
    for (auto _ : st) {
        match.HomeGoals = static_cast<qint16>(match.HomeGoals == 1 ? 2 : 1);
        f.store.SaveSeasonData(kLeague);
    }
}
BENCHMARK(BM_SaveSeasonData)->Unit(benchmark::kMicrosecond);

// Applying a typed result as the window does: under the lock, onto the
// league as stored now (read and decoded again), with its own-result record.
void BM_ApplyTypedResult(benchmark::State &st)
{
    Fixture f;
    OwnResultsBook book(f.state, f.settings, f.store);
    for (auto _ : st) {
        DayRecords typed = DayRecordsOf(f.state.Grid, kLeague, 0);
        typed[0].HomeGoals = static_cast<qint16>(typed[0].HomeGoals == 1 ? 2 : 1);
        if (!book.SaveApplied(kLeague, 0, typed))
            st.SkipWithError("not stored");
    }
}
BENCHMARK(BM_ApplyTypedResult)->Unit(benchmark::kMicrosecond);

void BM_LoadStoredSeasonData(benchmark::State &st)
{
    Fixture f;
    for (auto _ : st) {
        if (!f.store.LoadStoredSeasonData(f.status, kLeague))
            st.SkipWithError("stored copy not read");
    }
}
BENCHMARK(BM_LoadStoredSeasonData)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
