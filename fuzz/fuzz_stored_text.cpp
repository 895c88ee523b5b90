// The stored copy of a league as LoadStoredSeasonData reads it back from the
// settings store. The input is the plain stored record text; it is scrambled
// and written as the program writes it. A copy that reads completely is saved
// and read again to the same grid; a damaged one tells the user once.
#include "fuzz_support.h"

#include "core/clock.h"
#include "core/scramble.h"
#include "core/season_store.h"
#include "core/settings.h"


#include "tests/support/recording_ports.h"

using namespace ktf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::LeagueInput in;
    if (!fuzz::SplitLeague(data, size, in))
        return 0;
    const QTemporaryDir &dir = fuzz::ScratchDir();
    static SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    static SeasonState state;
    static const FixedClock clock(QDate(2012, 3, 1));
    static UnreachableSource source;
    static SilentStatus status;
    test::RecordingUi ui;
    SeasonStore store(state, settings, source, ui, clock);

    settings.WriteSetting(SecData, SeasonStore::StoredDataKey(in.league), ScrambleText(in.text));
    const bool read = store.LoadStoredSeasonData(status, in.league);
    if (in.text.isEmpty()) {
        FUZZ_CHECK(!read && ui.messages.isEmpty());
        return 0;
    }
    FUZZ_CHECK(ui.messages.size() == (read ? 0 : 1));
    if (!read)
        return 0;

    const MatchGrid loaded = state.Grid;
    store.SaveSeasonData(in.league);
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < kMatchSlots; ++s)
            *state.Grid.at(s, in.league, d) = MatchRecord();
    FUZZ_CHECK(store.LoadStoredSeasonData(status, in.league));
    FUZZ_CHECK(state.Grid == loaded);
    return 0;
}
