/*
 * Decodes the stored copy of each league once, and keeps in `stored` only the copies that read
 * completely into the shared grid after passing through ScrambleText.
 */
#include "decoded_copies.h"

#include "scramble.h"
#include "season_records.h"
#include "season_store.h"
#include "settings.h"

namespace ktf {

DecodedCopies DecodeStoredCopies(const SettingsValues &values)
{
    DecodedCopies copies;
    const auto data = values.find(SettingsSection(SecData));
    // Without a data section, every league stays without a copy.
    if (data == values.end())
        return copies;
    for (int league = 0; league < kLeagueCount; ++league) {
        const auto copy = data->second.find(SeasonStore::StoredDataKey(league));
        if (copy != data->second.end() && !copy->second.isEmpty() &&
            ReadStoredRecordText(*copies.grid, league, ScrambleText(copy->second)))
            copies.stored[league] = copy->second;
    }
    return copies;
}

} // namespace ktf
