// The season record text of the data server, as ParseSeasonData reads it.
// Whatever the text, the league's records stay inside its own match slots,
// name only its clubs, and survive the stored form unchanged.
#include "fuzz_support.h"

#include "core/season_records.h"
#include "core/table_engine.h"

using namespace ktf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::LeagueInput in;
    if (!fuzz::SplitLeague(data, size, in))
        return 0;
    static fuzz::ParseOnlyStore parser;
    SeasonState &state = parser.state;
    parser.store.ParseSeasonData(in.text, parser.status, in.league);

    const int perDay = MatchesPerDay(in.league);
    const QList<Text> teams = DefaultTeamList(in.league);
    for (int d = 0; d < kMatchDays; ++d) {
        for (int s = 0; s < kMatchSlots; ++s) {
            const MatchRecord &r = state.Grid.get(s, in.league, d);
            if (s >= perDay) {
                FUZZ_CHECK(r == MatchRecord());
                continue;
            }
            if (r.HomeTeam.isEmpty()) {
                FUZZ_CHECK(r.AwayTeam.isEmpty() && !r.Played && r.HomeGoals == -1 &&
                           r.AwayGoals == -1 && r.KickOff.isEmpty());
                continue;
            }
            FUZZ_CHECK(teams.contains(r.HomeTeam) && teams.contains(r.AwayTeam));
            FUZZ_CHECK(!r.KickOff.contains(';') && !r.KickOff.contains('|'));
        }
    }

    // The stored form holds exactly what was parsed.
    MatchGrid copy;
    FUZZ_CHECK(ReadStoredRecordText(copy, in.league, StoredRecordText(state.Grid, in.league)));
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < kMatchSlots; ++s)
            FUZZ_CHECK(copy.get(s, in.league, d) == state.Grid.get(s, in.league, d));

    qint16 upto = -1;
    ComputeTable(state.MainTable, state.Grid, in.league, upto, parser.clock);
    FUZZ_CHECK(upto >= 1 && upto <= kMatchDays);
    return 0;
}
