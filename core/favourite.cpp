/*
 * Stores and reads the favourite club's list position for each league, and maps positions onto the
 * team slots whose rows have a name.
 */
#include "favourite.h"

#include "league_model.h"
#include "settings.h"

namespace ktf {

QByteArray FavouriteKey(int league) { return "fav" + QByteArray::number(league); }

int ReadFavourite(const SettingsStore &settings, int league, int fallback)
{
    bool ok = false;
    // Surrounding blanks are ignored, and any other value that is not a whole number gives
    // `fallback`.
    const int value = settings.ReadSetting(SecHtml, FavouriteKey(league), "0").trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool WriteFavourite(SettingsStore &settings, int league, int position)
{
    return settings.WriteSetting(SecHtml, FavouriteKey(league), QByteArray::number(position));
}

int ClubCount(const LeagueTable &table, int league)
{
    int count = 0;
    for (int s = 0; s < kTeamSlots; ++s) {
        const TableRow *row = table.row(league, s);
        count += row && !row->Team.isEmpty();
    }
    return count;
}

int ClubSlotAt(const LeagueTable &table, int league, int position)
{
    for (int s = 0; s < kTeamSlots && position >= 0; ++s) {
        const TableRow *row = table.row(league, s);
        // The post-decrement counts down over the named clubs, so position 2 returns the slot of
        // the third named club.
        if (row && !row->Team.isEmpty() && position-- == 0)
            return s;
    }
    return -1;
}

int PreselectedFavourite(int storedPosition, int clubs)
{
    // For example, a stored 5 with 3 clubs gives 0, a stored -1 stays -1, and -2 with no clubs
    // gives -1.
    if (storedPosition >= -1 && storedPosition < clubs)
        return storedPosition;
    return clubs > 0 ? 0 : -1;
}

} // namespace ktf
