#pragma once
// The club last chosen per league, shared by the statistics window and the
// HTML export: section "HTML", key "fav" + league index, the club's position
// in the league's club list (0 = first club, -1 = none), default "0".
#include <QByteArray>

namespace ktf {

class LeagueTable;
class SettingsStore;

QByteArray FavouriteKey(int league); // "fav4"

// The stored position as a number; `fallback` when the value is not a whole number.
int ReadFavourite(const SettingsStore &settings, int league, int fallback = 0);
// True when the value is on disk.
bool WriteFavourite(SettingsStore &settings, int league, int position);

// The club list of a league is its clubs with a name, in slot order.
int ClubCount(const LeagueTable &table, int league);
// The team slot of the club at `position` of that list; -1 for none.
int ClubSlotAt(const LeagueTable &table, int league, int position);
// The position a window preselects for a stored one: the stored position when
// it fits the list (-1 for none), otherwise the first club, as when nothing is
// stored (-1 when the list is empty).
int PreselectedFavourite(int storedPosition, int clubs);

} // namespace ktf
